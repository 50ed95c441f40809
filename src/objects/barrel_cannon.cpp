/*
 * Turns a barrel, moves it along its path and catches the hero who touches its sensor. Creation
 * spawns the sensor, a light and an arrow as separate entities; the step hands the barrel's angle
 * to the last two, and the end step hands its position to all three. The contact function at the
 * bottom locks the hero in, starts the entry tweens and sets alarms on the hero that time the
 * rest. Paths start by themselves after a delay or, with `touch_to_start`, through a user event
 * raised by that contact.
 */
#include "shared/barrel_cannon.h"

#include "hazards/path_runner.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shell/global.h"

#include "shell/shell.h"
#include <algorithm>

namespace {
const rt::SoundName enter_cannon_sound("enter_cannon");
} // namespace

RT_TYPE(barrel_cannon, rt::Entity) {
    t.sprite("barrel_cannon");
    t.field("turn_speed", &barrel_cannon::turn_speed, 0.0);
    t.field("starting_angle", &barrel_cannon::starting_angle, 0.0);
    t.field("flip_on_enter", &barrel_cannon::flip_on_enter, false);
    t.field("flip_distance", &barrel_cannon::flip_distance, 180.0);
    path::declare_fields(t);
    t.field("ease", &barrel_cannon::ease, true);
    t.field("p_rotate", &barrel_cannon::p_rotate, false);
    t.field("p_rotate_delay", &barrel_cannon::p_rotate_delay, 0.8);
    t.field("p_rotate_angle", &barrel_cannon::p_rotate_angle, 90.0);
}
RT_TYPE(cannon_sensor, rt::Entity) {
    t.sprite("cannon_sensor");
}
RT_TYPE(barrel_cannon_light, rt::Entity) {
    t.sprite("barrel_cannon_light");
}
RT_TYPE(barrel_cannon_arrow, rt::Entity) {
    t.sprite("barrel_cannon_arrow");
}

namespace {
// Its own tracker (nothing on it is carried sideways), steps on alarm 1, started by the hero's entry.
PathOptions barrel_path() {
    PathOptions o;
    o.count_width = 2;
    o.hard_factor = 0.75;
    o.repeat = PathOptions::Repeat::Loop;
    o.tracker = false;
    o.standing_start = false;
    o.touch_start = false;
    // The path's steps arrive on this alarm, so `on_alarm` has to answer the same number with
    // `run_step`.
    o.alarm = barrel_cannon::al_run_path_step;
    return o;
}
} // namespace

void barrel_cannon::on_create() {
    can_turn = true;
    // Only a barrel that does not spin takes its starting angle, negated: 90 gives an
    // `image_angle` of -90.
    if (turn_speed == 0) image_angle = -starting_angle;
    // The reference set-up, but the depth stays as placed.
    const PathOptions o = barrel_path();
    path::apply_hard_mode(*this, o);
    path::reset_state(*this, *this);
    delay += 0.1;
    set_path = true;
    if (path::usable(*this) && !touch_to_start) path::start_after(*this, o, std::max(0.1, delay));
    // The contact function finds the barrel through this back pointer, so it has to be set along
    // with the sensor.
    sensor = rt::world().create<cannon_sensor>(x, y, depth);
    sensor->cannon = this;
    light = rt::world().create<barrel_cannon_light>(x, y, depth - 1);
    arrow = rt::world().create<barrel_cannon_arrow>(x, y, depth - 2);
    if (p_rotate) alarm[al_periodic_turn] = rt::frames_of_seconds(p_rotate_delay);
}

void barrel_cannon::on_step() {
    // A `turn_speed` of 100 adds 1.74 to the angle each step.
    if (can_turn) image_angle += turn_speed * 0.0174;
    for (rt::Entity* e : {light.get(), arrow.get()})
        if (e) e->image_angle = image_angle;
}

void barrel_cannon::on_end_step() {
    // The cast gives the braced list a single element type; the light and the arrow are already
    // held as plain entities.
    for (rt::Entity* e : {static_cast<rt::Entity*>(sensor.get()), light.get(), arrow.get()})
        if (e) {
            e->x = x;
            e->y = y;
        }
}

void barrel_cannon::on_user(int n) {
    if (n == ev_enable_barrel_turn) {
        can_turn = true;
    } else if (n == ev_start_barrel_cannon) {
        path::start(*this, *this, barrel_path());
    }
}

void barrel_cannon::on_alarm(int n) {
    if (n == al_run_path_step) {
        path::run_step(*this, *this, barrel_path());
        return;
    }
    if (n == al_periodic_turn) {
        // It keeps turning by its step while the hero is inside.
        rt::world().tweens().angle_to(*this, image_angle + p_rotate_angle, 24, rt::Ease::InOutCubic);
        // The wait is counted from the start of the turn, so it includes the 24 frames of turning.
        // With a shorter wait the next target would be taken from an angle still in motion.
        alarm[al_periodic_turn] = rt::frames_of_seconds(p_rotate_delay);
        return;
    }
    if (n != al_squash_barrel_cannon) return;
    // These are the values `squash` eases towards, so the way back to full size begins where the
    // squash ended.
    image_xscale = 1.3;
    image_yscale = 0.8;
    rt::world().tweens().scale_to(*this, 1, 1, 6, rt::Ease::InOutQuad);
    if (flip_on_enter) {
        image_angle -= flip_distance;
        rt::world().tweens().angle_to(*this, -starting_angle, 24, rt::Ease::InOutCubic);
    }
}

void barrel_cannon::squash() {
    image_xscale = image_yscale = 1;
    rt::world().tweens().scale_to(*this, 1.3, 0.8, 6, rt::Ease::InOutQuad);
}

// --- the hero's contact: flying into the sensor ---------------------------------------------------------

namespace {
void touch_cannon_sensor(kibbet& k, rt::Entity& other) {
    if (k.dead || global.gameover || k.exiting) return;
    // Noted before the next test, so it is also set while the hero is already inside or on the way
    // out.
    k.cannon_sensor_check = true;
    auto* sensor = other.as<cannon_sensor>();
    // `leaving_cannon` keeps a hero who still overlaps the sensor on the way out from being caught
    // again.
    if (!sensor || k.in_cannon || k.leaving_cannon || sensor->occupied) return;
    barrel_cannon* cannon = sensor->cannon.get();
    k.in_cannon = true;
    k.no_shoot = true;
    k.current_cannon = cannon;
    if (cannon && cannon->touch_to_start) cannon->user_event(barrel_cannon::ev_start_barrel_cannon);
    k.alarm[kibbet::al_cannon_allow_shot] = cannon && cannon->flip_on_enter ? 12.6 : 12;
    k.cannonball = false;
    sensor->occupied = true;
    k.current_cannon_sensor = sensor;
    play_effect(enter_cannon_sound);
    k.gravity_on = false;
    k.hspeed = 0;
    k.vspeed = 0;
    // With gravity off and both speeds at zero, only this tween moves the hero. The follow alarm
    // is set to the same 9 frames, the length of the ride to the sensor.
    k.tween = rt::world().tweens().move_to(k, sensor->x, sensor->y, 9, rt::Ease::InOutQuad);
    k.alarm[kibbet::al_cannon_follow] = 9;
    // A sensor without a barrel still catches the hero; there is just nothing to flip or squash.
    if (!cannon) return;
    if (cannon->flip_on_enter)
        rt::world().tweens().angle_to(*cannon, cannon->image_angle - cannon->flip_distance, 12,
                                      rt::Ease::InOutCubic);
    cannon->squash();
    k.alarm[kibbet::al_cannon_squash_back] = 6;
}
const kibbet_contact contact_cannon_sensor = kibbet_contact::with<cannon_sensor>(&touch_cannon_sensor);
} // namespace
