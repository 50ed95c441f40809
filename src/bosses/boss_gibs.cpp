/*
 * Moves the pieces thrown by a burst: they bounce off floors until a random time is up, then splat
 * on the next one. Each step tests floor and wall before moving, and splatted ends all further
 * movement. The two derived gibs add an image chosen by direction and a splash on touching a
 * hurt_area.
 */
#include "bosses/boss_gibs.h"

#include "enemies/enemy_toolkit.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/hurt_area.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

#include <cmath>

namespace {
const rt::SoundName plain_bounce_sound("bounce"), plain_splat_sound("splat"), splash_sound("splash");
const rt::SpriteName splash_puff("puff_drink_splash");
} // namespace

void boss_gib::on_create() {
    tiles = enemy::collision_layer();
    rt::Random& r = rt::world().random();
    gravity_speed = r.irandom_range(28, 48);
    // A draw of 75 gives 0.75 seconds; the range is 0.5 to 1.5.
    alarm[al_times_up] = rt::frames_of_seconds(r.irandom_range(50, 150) / 100.0);
}

const std::string& boss_gib::bounce_sound() const {
    return plain_bounce_sound;
}

const std::string& boss_gib::splat_sound() const {
    return plain_splat_sound;
}

void boss_gib::on_alarm(int n) {
    if (n == al_times_up) times_up = true;
}

void boss_gib::on_step() {
    if (splatted) return;
    const rt::Box b = box();
    // Only a descending gib tests for floor, so one that has just bounced is not caught again on
    // its way up. At vspeed 3.2 the test reaches 5 px down.
    if (vspeed > 0 && enemy::floor_below(tiles, b, std::ceil(vspeed) + 1)) {
        if (!times_up) {
            vspeed = rt::world().random().irandom_range(-64, -50) * speed_unit;
            play_effect(bounce_sound());
        } else {
            splat_gib();
            return;
        }
    }
    // A wall splats the gib at once, whether or not its time is up.
    if (hspeed != 0 && enemy::tile_ahead(tiles, b, hspeed)) {
        splat_gib();
        return;
    }
    enemy::fall(*this, 2, gravity_speed);
    if (turns()) image_angle += turning_speed * 0.0174;
    enemy::remove_if_out_of_room(*this);
}

void boss_gib::splat_gib() {
    if (splatted) return;
    splatted = true;
    enemy::splat(*this, splat_sound());
}

void boss_rise_fall_gib::on_create() {
    boss_gib::on_create();
    falling = rt::sprites().require(falling_look);
    rising = rt::sprites().require(rising_look);
}

// The base step may splat the gib, and its image must then be left alone. At a vspeed of exactly 0
// the previous image stays.
void boss_rise_fall_gib::on_step() {
    boss_gib::on_step();
    if (splatted) return;
    if (vspeed > 0) sprite_index = falling;
    if (vspeed < 0) sprite_index = rising;
}

// Contact can repeat on later steps, so splashed limits this to one sound and three puffs. The
// puffs share a starting point and differ only in sideways drift; the gib itself keeps moving.
void boss_splash_gib::on_collision(rt::Entity& other) {
    if (splashed || !other.is<hurt_area>()) return;
    splashed = true;
    play_effect(splash_sound);
    const double py = box().bottom - 8;
    for (const double dx : {0.0, -16.0, 16.0})
        spawn_puff_on_layer(x + 1, py, "Instances", splash_puff, PuffMove{dx, -16})->depth = 0;
}
