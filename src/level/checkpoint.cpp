/*
 * Records the first touch of a checkpoint in global state, where a restarted level finds it, and
 * raises the flag. The checkpoint creates its flag in the lowered or the raised place and holds a
 * reference to it; the flag does its own rising when sent user event 0.
 */
#include "level/checkpoint.h"

#include "player/hero.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName checkpoint_flag_go_sprite("checkpoint_flag_go");
const rt::SoundName woosh_sound("woosh");
} // namespace

RT_TYPE(checkpoint_flag, rt::Entity) {
    t.sprite("checkpoint_flag");
}
RT_TYPE(checkpoint, rt::Entity) {
    t.sprite("checkpoint");
    t.collides("kibbet");
}

void checkpoint_flag::on_user(int n) {
    if (n == 0) rt::world().tweens().y_to(*this, raise_to_y, 30, rt::Ease::OutBounce);
}

void checkpoint::on_create() {
    // Restarted behind the checkpoint: its flag already stands raised.
    const bool passed = global.checkpoint_passed;
    auto* f = rt::world().create_on_layer<checkpoint_flag>(x + 20, y + (passed ? 18 : 60), "Instances");
    if (passed) f->sprite_index = rt::sprites().require(checkpoint_flag_go_sprite);
    // Set before a touch can send event 0, whose tween reads it.
    f->raise_to_y = y + 20;
    flag = f;
    // Timer mode and hard mode have no checkpoint.
    if (global.timer_mode || global.hard_mode) {
        f->destroy();
        destroy();
    }
}

void checkpoint::on_collision(rt::Entity& other) {
    if (!other.is(hero_type()) || global.checkpoint_passed || global.gameover || !hero_in_play(other)) return;
    global.checkpoint_passed = true;
    global.checkpoint_camera = global.camera_boundary_number;
    rumble("Item");
    // Sets star_collected but does not clear it, so a star recorded earlier stays recorded.
    if (hero_has_star(other)) global.star_collected = true;
    checkpoint_flag* f = flag.get();
    if (f) f->sprite_index = rt::sprites().require(checkpoint_flag_go_sprite);
    play_effect(woosh_sound);
    if (f) f->user_event(0);
}
