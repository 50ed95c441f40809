#pragma once
// A piece carried round a pivot (a rotator or a swing): a platform, a chain link, a saw, a spiked ball, a
// vine hook. The pivot writes `rotate_origin_actor`, `rotate_speed` and the carried flag and runs the
// piece's user event 4 (`attach_to_rotator`); from then on the piece places itself every frame. A piece's
// class derives from its category and from `rotatee`, and says where its rider-facing fields live.
#include "runtime/world.h"

class rotatee {
  public:
    // rotate_origin_actor and rotate_speed are written by the pivot that made the piece (rotator, swing).
    virtual ~rotatee() = default;

    rt::Ref<rt::Entity> rotate_origin_actor; // the pivot; none until it attaches the piece
    double rotate_speed = 0;                 // hundredths of a degree per frame
    double rotate_distance = 0;              // px from the pivot's centre to the piece's
    double rotate_direction = 0;             // radians in [0, 2 pi): 0 right, pi / 2 straight down
    double rotate_distance_x = 0, rotate_distance_y = 0;
    double step_seconds = 0.01; // rotate_speed x step_seconds is the step in degrees
    // The swing's pendulum.
    bool pause = false;
    bool can_change_direction = true;
    double start_y = 0; // the piece's centre y where it was made: its hanging place
    double target_speed = 0;

    // The piece's own fields that riders read: carried by a pivot, and its left and top this frame.
    virtual void set_rotator_object(bool on) = 0;
    virtual void set_rotate_actual(double left, double top) = 0;
};

// A piece that keeps these fields itself (a chain link); path movers keep `rotator_object` with their path
// fields and say so by their own overrides.
class rotatee_piece : public rotatee {
  public:
    bool rotator_object = false;
    double rotate_actual_x = 0, rotate_actual_y = 0;

    void set_rotator_object(bool on) override { rotator_object = on; }
    void set_rotate_actual(double left, double top) override {
        rotate_actual_x = left;
        rotate_actual_y = top;
    }
};
