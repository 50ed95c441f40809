/*
 * Lets hearts rise until a ceiling, the hero, a user event or the room's top ends them. A touch
 * and a ceiling both go through start_pop, which flashes the big heart white and leaves its
 * removal to an alarm, while the user event bursts it at once. `springing` marks a heart that is
 * already popping: it cannot start again, yet it still lifts the hero. The small heart has no pop
 * and simply vanishes.
 */
#include "bosses/boss8_heart.h"

#include "enemies/enemy_toolkit.h"
#include "hazards/path_runner.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SpriteName heart_appear("boss8_heart_appear"), heart_normal("boss8_heart"),
    heart_appear_hole("boss8_heart_appear2"), heart_normal_hole("boss8_heart2");
const rt::SpriteName puff_small_sprite("puff_small");
const rt::SoundName balloon_pop_sound("balloon_pop");

constexpr double pop_steps = 6;

// Gone once wholly above the room's top: only what a boss released.
void remove_above_room(rt::Entity& e, bool released) {
    if (released && e.box().bottom < 0) e.destroy();
}
} // namespace

RT_TYPE(boss8_heart, balloon_base) {
    t.sprite("boss8_heart_appear");
    path::declare_fields(t);
}
RT_TYPE(boss8_small_heart, rt::Entity) {
    t.sprite("boss8_small_heart");
}

bool heart_meets_ceiling(const rt::Entity& heart) {
    rt::World& w = rt::world();
    // Wall objects are tested first, with the heart moved one step ahead, then the collision tiles
    // at its two top corners.
    if (w.place(heart, 0, heart.vspeed, rt::type_of<walls>())) return true;
    rt::Layer* tiles = enemy::collision_layer();
    const rt::Box b = heart.box();
    // Rounding up shortens an upward move: a vspeed of -2.5 probes 2 px above the box, not 3.
    const double probe_y = b.top + std::ceil(heart.vspeed);
    return enemy::solid(tiles, b.left, probe_y) || enemy::solid(tiles, b.right - 1, probe_y);
}

void boss8_heart::on_create() {
    if (room_rules().boss8_key_hole)
        init_images(heart_appear_hole, heart_normal_hole);
    else
        init_images(heart_appear, heart_normal);
    sprite_index = appear_image;
    image_index = 0;
}

void boss8_heart::start_pop() {
    // on_step calls this on every step under a ceiling. Without the guard the alarm would be set
    // back to 6 each time and would not run out.
    if (springing) return;
    springing = true;
    flash_white = true;
    alarm[al_pop] = pop_steps;
}

void boss8_heart::touched() {
    if (springing) return;
    rumble("Balloon");
    play_effect(balloon_pop_sound);
    start_pop();
}

void boss8_heart::on_step() {
    settle_appearing();
    // Under a ceiling it pops without a sound and without a touch of the hero.
    if (heart_meets_ceiling(*this)) start_pop();
    remove_above_room(*this, released);
}

void boss8_heart::pop_puffs() {
    burst_puffs(puff_small_sprite, 16);
}

void boss8_heart::on_alarm(int n) {
    if (n == al_path_step) {
        run_path_step();
    } else if (n == al_pop) {
        pop_puffs();
        destroy();
    }
}

void boss8_heart::on_user(int n) {
    // Skips the flash, and may come during one: the heart is then gone before its alarm is due.
    if (n != ev_pop_boss8_heart) return;
    pop_puffs();
    destroy();
}

void boss8_small_heart::on_step() {
    if (heart_meets_ceiling(*this)) {
        destroy();
        return;
    }
    remove_above_room(*this, released);
}

// --- the hero's contact --------------------------------------------------------------------------------

namespace {
void touch_heart(kibbet& k, rt::Entity& other) {
    auto& h = *other.as<boss8_heart>();
    // A heart that is still appearing has no effect on the hero.
    if (k.dead || k.exiting || !h.shows_normal()) return;
    // Every step of contact lifts the hero, higher when riding.
    k.vspeed = (k.riding ? -96 : -56) * speed_unit;
    // The lift above goes on through the 6 steps of the pop, but the double jump is given back
    // once per heart, at the first contact; touched() then sets `springing`.
    if (h.springing) return;
    k.springing = true;
    k.can_double_jump = true;
    h.touched();
}
const kibbet_contact contact_heart = kibbet_contact::with<boss8_heart>(&touch_heart);
} // namespace
