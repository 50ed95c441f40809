// The donut: rolls faster and faster until it meets a wall or another donut, rebounds in a small arc, stops
// dead where it comes down and, 48 frames after the hit, rolls off the other way from a standstill.
#include "enemies/hoppers.h"

#include "player/camera.h"
#include "runtime/names.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SpriteName donut_left("donut_left"), donut_right("donut_right"), donut_bounce("donut_bounce"),
    puff_sprite("puff");
const rt::SoundName thud_sound("thud");
} // namespace

RT_TYPE(dodgy_donut, hopper) {
    t.sprite("donut_left");
    t.field("face_left", &dodgy_donut::face_left, true);
    t.collides<dodgy_donut>();
}

void dodgy_donut::on_create() {
    hopper::on_create();
    look_left = rt::sprites().require(donut_left);
    look_right = rt::sprites().require(donut_right);
    bounce_look = rt::sprites().require(donut_bounce);
    gravity_speed = 48;
    charge_speed = 40 * speed_unit;
    sprite_index = face_left ? look_left : look_right;
}

void dodgy_donut::on_step() {
    if (y < start_y) enemy::fall(*this, 2, gravity_speed);
    if (y > start_y) {
        // It lands only at its start height, and stops dead there.
        y = start_y;
        vspeed = 0;
        if (bounce) {
            bounce = false;
            hspeed = 0;
        }
    }
    if (charging) {
        const rt::Box b = box();
        const auto wall = [&](double edge) {
            return enemy::solid(tiles, edge + hspeed, b.top) || enemy::solid(tiles, edge + hspeed, b.bottom);
        };
        if (wall(b.left))
            hit(true);
        else if (wall(b.right))
            hit(false);
    }
    if (charging && !stunned) {
        // The look donut_left rolls right, away from a wall on its left; donut_right rolls left.
        const double to = sprite_index == look_left ? charge_speed : -charge_speed;
        const double by = (global.hard_mode ? 0.4 : 0.2) * speed_unit;
        hspeed = hspeed < to ? std::min(hspeed + by, to) : std::max(hspeed - by, to);
    }
}

void dodgy_donut::hit(bool on_left) {
    charging = false;
    if (enemy::on_screen(*this)) {
        shake_camera(0.6);
        play_effect(thud_sound);
    }
    vspeed = -30 * speed_unit;
    hspeed = (on_left ? 14 : -14) * speed_unit;
    bounce = stunned = true;
    sprite_index = bounce_look;
    image_index = 0;
    spawn_puff(on_left ? x - 8 : x + sprite_width() - 8, y + sprite_height() / 2 - 8, depth - 1, puff_sprite);
    alarm[on_left ? al_roll_right : al_roll_left] = 48;
}

void dodgy_donut::on_alarm(int n) {
    if (n != al_roll_right && n != al_roll_left) return;
    stunned = false;
    sprite_index = n == al_roll_right ? look_left : look_right;
    charging = true;
}

void dodgy_donut::on_collision(rt::Entity& other) {
    if (!charging || !other.is<dodgy_donut>()) return;
    hit(other.x < x);
}
