#pragma once
// One-way platforms that move: along a path string (`lr_platform`, `ud_platform`, `raft`) or on a
// rotator's or swing's arm (`rotator_platform`). What a rider reads of them lives in `moving_platform`;
// their motion (path runner, speed tracker, rotators) is built with the hazards.
#include "shared/categories.h"

#include <string>

class moving_platform : public platforms {
  public:
    // Level data of the path runner.
    std::string path_string = "empty";
    double move_speed = 0; // seconds per tile
    double delay = 0;      // seconds before the first step
    bool ease = false;
    bool touch_to_start = false;
    bool set_path = true; // moved by a path string: a rider is carried by its speed tracker
    // Carried by a rotator or swing: its place on the circle this frame.
    bool rotator_object = false;
    double rotate_actual_x = 0, rotate_actual_y = 0;
    // Its horizontal speed of this frame, copied from its speed tracker.
    double tracker_x_speed = 0;
};
RT_CODE_BASE(moving_platform, platforms);

// Alarm 0 plays the next path step; a waiting one is started by the rider (touch_to_start false, alarm 0 =
// delay x 60).
class lr_platform : public moving_platform {};
class ud_platform : public moving_platform {};
// A floating platform kind that riders treat like an `lr_platform`.
class raft : public moving_platform {};
class rotator_platform : public moving_platform {};
