/*
 * Runs the cycle of landing, waiting, hopping and turning for a boss tied to one floor line,
 * starting_y. on_step snaps the boss to that line and calls land(), which sets al_hop; that alarm
 * launches it, and the gravity in on_step brings it down to the next landing. Turns at the side
 * markers run beside this cycle and end in al_turned. ground_check carries the floor contact from
 * the top of a step to the landing test and is then cleared.
 */
#include "bosses/boss_hopper.h"
#include "player/camera.h"

#include "bosses/boss_boundaries.h"
#include "hazards/mechanism_fx.h"
#include "runtime/names.h"
#include "shared/speed_units.h"
#include "shell/shell.h"

#include <algorithm>

namespace {
const rt::SoundName big_thud_sound("big_thud");
constexpr double gravity_cap = 48; // px per step
} // namespace

void boss_hopper::on_create() {
    boss_frame::on_create();
    // Starting off the ground makes the first floor contact of the fight count as a landing, and
    // land() then sets the first hop.
    on_ground = false;
    rt::World& w = rt::world();
    if (const auto* m = w.first<boss_boundary_left>()) boundary_left = m->x + m->sprite_width();
    if (const auto* m = w.first<boss_boundary_right>()) boundary_right = m->x;
}

void boss_hopper::hop_puffs() const {
    const double py = box().bottom + 1 - 8, w = sprite_width();
    fx::puff(x, py, -32, -32);
    fx::puff(x + w / 2 - 8, py, 0, -32);
    fx::puff(x + w - 8, py, 32, -32);
}

void boss_hopper::land() {
    on_ground = true;
    hurt = false;
    hspeed = vspeed = 0;
    if (!landing_is_silent()) {
        play_effect(big_thud_sound);
        shake_camera(0.8);
        sided_rumble("Big Thud");
        hop_puffs();
    }
    sprite_index = face_left ? hop_left : hop_right;
    image_index = 0;
    alarm[al_hop] = 6;
}

// Facing is part of each test, so a marker the box still overlaps does not turn the boss again.
// hspeed is left alone here; al_turned gives it the new direction.
void boss_hopper::turn_at_markers() {
    const rt::Box b = box();
    if (face_left && b.left <= boundary_left) {
        face_left = false;
        sprite_index = turn_image;
        alarm[al_turned] = 4.8;
    } else if (!face_left && b.right + right_turn_margin() >= boundary_right) {
        face_left = true;
        sprite_index = turn_image;
        alarm[al_turned] = 4.8;
    }
}

void boss_hopper::on_step() {
    if (y >= starting_y) {
        if (dead) {
            if (dead_on_floor()) return;
        } else {
            y = starting_y;
            ground_check = true;
        }
    }
    if (go) {
        // A hop starts with y still on the floor line, so vspeed >= 0 keeps that moment from
        // passing for a landing, which would zero the speed and cancel the hop.
        if (ground_check && vspeed >= 0 && !on_ground && y > starting_y - 5)
            land();
        else if (!ground_check)
            on_ground = false;
        ground_check = false;
        turn_at_markers();
    }
    if (!on_ground && go && !gravity_held())
        vspeed = std::min(vspeed + 2 * speed_unit * step_unit, gravity_cap);
    frame_step();
    // The hop images (and any the boss names) play once and hold their last frame.
    const bool once = sprite_index == hop_left || sprite_index == hop_right || plays_once(sprite_index);
    // Set afresh each step, so an image that follows a held one plays again.
    image_speed = 1;
    if (once && image_index >= image_number() - 1) {
        image_index = image_number() - 1;
        image_speed = 0;
    }
}

void boss_hopper::boss_alarm(int n) {
    switch (n) {
    case al_hop:
        on_ground = false;
        vspeed = -90 * speed_unit;
        hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
        break;
    case al_turned:
        sprite_index = image_after_turn();
        hspeed = (face_left ? -walk_speed : walk_speed) * speed_unit;
        break;
    default:
        hopper_alarm(n);
        break;
    }
}
