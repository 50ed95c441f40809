#include "bosses/k4_boss2_egg.h"

#include "bosses/k4_boss2.h"
#include "enemies/enemy_toolkit.h"
#include "player/hero.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/crates.h"
#include "shared/platforms.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/shell.h"

namespace {
const rt::SoundName bounce_sound_name("bounce"), splat_sound("splat");
const rt::LateType boundary_left_type("boss_boundary_left"), boundary_right_type("boss_boundary_right");
constexpr double roll_speed = 16;    // speed units
constexpr double floor_bounce = -80; // speed units
constexpr double thing_bounce = -60; // speed units

// While the fight runs the hero dies when his hurtbox meets an egg.
void touch_big_egg(kibbet& k, rt::Entity& egg) {
    if (!hurtbox_meets(k, egg) || !big_eggs_are_dangerous()) return;
    kill_hero_by(k, egg);
}
const kibbet_contact contact_big_egg = kibbet_contact::with<big_egg>(&touch_big_egg);
} // namespace

RT_TYPE(big_egg, rt::Entity) {
    t.sprite("big_egg");
}

bool big_eggs_are_dangerous() {
    for (k4_boss2* b : rt::world().all<k4_boss2>())
        if (!b->dead) return true;
    return false;
}

void big_egg::on_create() {
    tiles = enemy::collision_layer();
    // Without the markers the room's sides serve.
    const rt::Entity* l = rt::world().all(*boundary_left_type).first();
    const rt::Entity* r = rt::world().all(*boundary_right_type).first();
    boundary_left = (l ? l->x.value() : 0) + 24;
    boundary_right = (r ? r->x.value() : rt::world().room_width()) - (sprite_width() - 8);
}

void big_egg::bounce_sound() const {
    if (enemy::on_screen(*this)) play_effect(bounce_sound_name);
}

void big_egg::on_step() {
    if (enemy::tile_bounce(*this, tiles, floor_bounce) && enemy::on_screen(*this)) {
        play_effect(bounce_sound_name);
        enemy::sided_rumble("Small Thud", *this);
    }
    // Walls, crates and one-way platforms are landed on, never bounced off from below.
    if (vspeed > 0 && (place_meeting<walls>(0, vspeed) || place_meeting<crates>(0, vspeed) ||
                       place_meeting<platforms>(0, vspeed))) {
        vspeed = thing_bounce * speed_unit;
        bounce_sound();
    }
    if (go_left && x < boundary_left) {
        go_left = false;
        x = boundary_left;
    } else if (!go_left && x > boundary_right) {
        go_left = true;
        x = boundary_right;
    }
    hspeed = (go_left ? -roll_speed : roll_speed) * speed_unit;
    enemy::fall(*this, 2, gravity_speed);
}

void big_egg::on_destroy() {
    if (dead) return;
    dead = true;
    enemy::splat(*this, splat_sound); // its removal is already under way: only the puffs and the sound
}
