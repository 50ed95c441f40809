#include "hazards/saws.h"

#include "shell/global.h"

#include <cmath>
#include <numbers>

namespace {
template <class T> void hazard_fields(rt::TypeBuilder<T>& t) {
    path::declare_fields(t);
    t.field("set_path", &path_mover::set_path, false);
    t.field("rotator_object", &path_mover::rotator_object, true);
    t.field("reverse", &path_mover::reverse, false);
    t.field("no_repeat", &path_mover::no_repeat, false);
    t.field("button_number", &path_hazard::button_number, 0.0); // declared, never read
}

const rt::LateType swing_type("swing");

constexpr double two_pi = 2 * std::numbers::pi;

double wrapped(double a) {
    return a - two_pi * std::floor(a / two_pi);
}
double centre_x(const rt::Entity& e) {
    return e.x + e.sprite_width() / 2;
}
double centre_y(const rt::Entity& e) {
    return e.y + e.sprite_height() / 2;
}
} // namespace

RT_TYPE(saw, path_hazard) {
    t.sprite("saw");
    hazard_fields(t);
}
RT_TYPE(spiked_ball, path_hazard) {
    t.sprite("spiked_ball");
    hazard_fields(t);
}

// The reference path, but `reverse` flips it, `no_repeat` runs it once, nothing starts a waiting one, and
// tracker_x_speed is copied in the end step.
PathOptions path_hazard::options() {
    PathOptions o;
    o.repeat = PathOptions::Repeat::LoopUnlessNoRepeat;
    o.reversal = true;
    o.standing_start = o.touch_start = false;
    o.copy_in_end_step = true;
    return o;
}

void path_hazard::on_create() {
    const PathOptions o = options();
    path::apply_hard_mode(*this, o);
    pause = false;
    can_change_direction = true;
    start_y = centre_y(*this);
    if (rotator_object) {
        // Ready for a pivot, which attaches it in the frame it made it; placed by a level it stays put,
        // trailed by a tracker that never moves.
        rotate_origin_actor.reset();
        rotate_speed = rotate_actual_x = rotate_actual_y = rotate_direction = rotate_distance = 0;
        target_speed = 0;
        move_count = 0;
        step_seconds = 0.01;
        rotator_object = set_path = false;
        path::attach_speed_tracker(*this, *this);
    } else if (set_path) {
        path::reset_state(*this, *this);
        if (path::usable(*this)) {
            path::attach_speed_tracker(*this, *this);
            if (!touch_to_start) {
                delay += 0.1;
                path::start_after(*this, o, delay);
            }
        }
        path::set_tracker_depth(*this, -2);
    } else {
        speed_tracker = this; // a static hazard without a tracker
    }
}

void path_hazard::on_alarm(int n) {
    if (n == al_run_path_step && set_path) path::run_step(*this, *this, options());
    if (n == al_end_pause) pause = false;
    if (n == al_allow_reversal) can_change_direction = true;
}

// The pivot has written rotate_origin_actor, rotate_speed and rotator_object: measure the arm.
void path_hazard::on_user(int n) {
    if (n != ev_attach_to_rotator) return;
    rt::Entity* pivot = rotate_origin_actor.get();
    if (!pivot) return;
    rotate_distance_x = centre_x(*this) - centre_x(*pivot);
    rotate_distance_y = centre_y(*this) - centre_y(*pivot);
    rotate_distance = std::hypot(rotate_distance_x, rotate_distance_y);
    rotate_direction = wrapped(std::atan2(rotate_distance_y, rotate_distance_x));
}

void path_hazard::on_step() {
    if (!rotator_object) return;
    if (rt::Entity* pivot = rotate_origin_actor.get()) place_on_pivot(*pivot);
    path::copy_tracker_speed(*this);
}

void path_hazard::on_end_step() {
    if (set_path) path::copy_tracker(*this);
}

// A rotator turns its pieces at a constant rate; a swing swings them as a pendulum, fast at the bottom and
// slow near its peak line (16 px below its top), reversing once past it.
void path_hazard::place_on_pivot(rt::Entity& pivot) {
    const double deg = std::numbers::pi / 180;
    if (const rt::TypeInfo* swing = swing_type.find(); swing && pivot.is(*swing)) {
        if (pause) return;
        if (target_speed == 0) target_speed = rotate_speed;
        const double peak = pivot.y + 16;
        const double h = centre_y(*this) - peak, h0 = start_y - peak;
        rotate_speed = target_speed * (0.1 + 0.9 * (h0 != 0 ? h / h0 : 1)) * 4;
        rotate_direction = wrapped(rotate_direction + rotate_speed * 0.01 * deg);
        if (h < 0 && can_change_direction) {
            can_change_direction = false;
            pause = true;
            target_speed = -target_speed;
            alarm[al_end_pause] = 6;
            alarm[al_allow_reversal] = 60;
            return;
        }
    } else {
        rotate_direction = wrapped(rotate_direction + rotate_speed * step_seconds * deg);
    }
    rotate_actual_x = centre_x(pivot) + rotate_distance * std::cos(rotate_direction) - sprite_width() / 2;
    rotate_actual_y = centre_y(pivot) + rotate_distance * std::sin(rotate_direction) - sprite_height() / 2;
    x = rotate_actual_x;
    y = rotate_actual_y;
}
