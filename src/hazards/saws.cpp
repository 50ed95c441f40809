#include "hazards/saws.h"

#include "hazards/pivot.h"
#include "shell/global.h"

namespace {
template <class T> void hazard_fields(rt::TypeBuilder<T>& t) {
    path::declare_fields(t);
    t.field("set_path", &path_mover::set_path, false);
    t.field("rotator_object", &path_mover::rotator_object, true);
    t.field("reverse", &path_mover::reverse, false);
    t.field("no_repeat", &path_mover::no_repeat, false);
    t.field("button_number", &path_hazard::button_number, 0.0); // declared, never read
}

} // namespace

RT_TYPE(saw, path_hazard) {
    t.sprite("saw");
    hazard_fields(t);
}
RT_TYPE(spiked_ball, path_hazard) {
    t.sprite("spiked_ball");
    hazard_fields(t);
    t.field("path_string", &path_mover::path_string, std::string("0")); // a ball's own default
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
    pivot::note_made(*this, *this);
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
    pivot::alarm(*this, n); // the swing's pause and its lock on the next reversal
}

// The pivot has written rotate_origin_actor, rotate_speed and rotator_object: measure the arm.
void path_hazard::on_user(int n) {
    if (n == ev_attach_to_rotator) pivot::attach(*this, *this);
}

void path_hazard::on_step() {
    if (!rotator_object) return;
    pivot::step(*this, *this); // round a rotator, or swung by a swing
    path::copy_tracker_speed(*this);
}

void path_hazard::on_end_step() {
    if (set_path) path::copy_tracker(*this);
}
