/*
 * Grows drops under a generator and ends them in a splash at a marker or on a mouse. The
 * generator's alarms hand over to one another, from chance to wobble to release, and `drop` holds
 * the hanging drop in between. After the release the drop looks after itself.
 */
#include "objects/drips.h"

#include "hazards/path_runner.h"
#include "level/mouse.h"
#include "objects/level_effects.h"
#include "runtime/frame_count.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName drop_sound("drop");
const rt::SoundName mouse_sound("mouse");
const rt::SpriteName drop_sprite("drop");
const rt::SpriteName drop_wobble_sprite("drop_wobble");
const rt::SpriteName slime_puff_sprite("puff_slime");
} // namespace

RT_TYPE(drip_generator, rt::Entity) {
    t.sprite("drip_generator");
}
RT_TYPE(drop, rt::Entity) {
    t.sprite("drop");
    t.collides<drip_end>();
    t.collides<mouse>();
}
RT_TYPE(drip_end, rt::Entity) {
    t.sprite("drip_end");
}

void drip_generator::on_create() {
    // Adds 0 to 1 second, so with the default delay the first chance comes after 2.4 to 3.4
    // seconds.
    start_delay = rt::world().random().irandom_range(0, 100) * 0.01;
    alarm[al_chance] = rt::frames_of_seconds(delay + start_delay);
}

void drip_generator::on_alarm(int n) {
    auto& w = rt::world();
    ::drop* d = drop.get();
    if (n == al_chance) {
        if (w.random().irandom_range(0, 1) == 1 && !d) {
            d = w.create<::drop>(x + 4, y - 16, depth);
            // The 138 frames match the two alarms, 120 and then 18, so the drop finishes its 14 px
            // just as it is released.
            w.tweens().y_by(*d, 14, 138, rt::Ease::Linear);
            drop = d;
            alarm[al_wobble] = 120;
        }
        // Rearmed whether or not a drop was made, or the generator would stop at its first miss.
        alarm[al_chance] = rt::frames_of_seconds(delay);
    } else if (n == al_wobble && d) {
        d->sprite_index = rt::sprites().require(drop_wobble_sprite);
        alarm[al_release] = 18;
    } else if (n == al_release && d) {
        d->sprite_index = rt::sprites().require(drop_sprite);
        d->vspeed = 24 * global.stencyladjust;
        // Forgetting the falling drop lets the next chance grow another before this one lands.
        drop.reset();
    }
}

void drop::on_step() {
    // Nothing but a marker or a mouse ends a drop; one that has left the room goes.
    if (bbox_top() > rt::world().room_height()) destroy();
}

void drop::on_collision(rt::Entity& other) {
    // A drop that has already splashed in this frame may still meet another marker or mouse; the
    // alive test keeps it from splashing twice.
    if (!alive() || vspeed <= 0) return; // still hanging
    if (other.is<drip_end>()) {
        splash(false);
    } else if (auto* m = other.as<mouse>()) {
        if (!path::in_view(x, y)) return; // off screen it falls past
        m->mutant = true;
        splash(true);
    }
}

void drop::splash(bool on_mouse) {
    const double px = x + 1, py = bbox_bottom() + 1 - 8;
    const double moves[3][2] = {{0, -16}, {-16, -16}, {16, -16}};
    for (const auto& m : moves)
        spawn_puff_on_layer(px, py, "Instances", slime_puff_sprite,
                            PuffMove{m[0], m[1], 18, rt::Ease::OutBack})
            ->depth = 0;
    // The mouse case needs no view test here, since on_collision has already made it.
    if (on_mouse) {
        play_effect(drop_sound);
        play_effect(mouse_sound);
    } else if (path::in_view(x, y)) {
        play_effect(drop_sound);
    }
    destroy();
}
