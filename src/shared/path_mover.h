#pragma once
// The fields of everything that moves along a path string: the level data a room sets and the runner's
// state. A mover's class derives from its category and from `path_mover`; the runner itself (reading the
// path, the steps, the speed tracker, the starts) is in hazards/path_runner.h.
#include "runtime/tween.h"
#include "runtime/world.h"

#include <string>
#include <vector>

class path_mover {
  public:
    // Level data.
    std::string path_string = "empty"; // steps such as "U5|P0|D5|P0"; "empty" is no path
    double move_speed = 0;             // seconds per tile; 0 never moves
    double delay = 0;                  // seconds before the first step (creation adds 0.1)
    bool touch_to_start = false;       // waits for the hero or for start_mover
    bool ease = false;                 // in-out-quad moves, else linear
    bool set_path = true;              // moved by a path: a rider is carried by its speed tracker
    bool reverse = false;              // where a mover reads it: U and D, L and R swap
    bool no_repeat = false;            // where a mover reads it: run the path once

    // Runner state.
    int move_count = 0; // the next step, from 0
    std::string current_move = "empty";
    std::string current_direction = "empty";
    std::string previous_direction = "empty";
    std::string current_distance_string = "empty";
    double current_distance = 0;
    double target_x = 0, target_y = 0; // offset of the last move step
    rt::TweenId tween = 0;             // the last move
    rt::Ref<rt::Entity> speed_tracker; // the tracker, or the mover itself when it has none
    double tracker_x_speed = 0;        // the tracker's horizontal speed, copied for riders
    bool rotator_object = false;       // carried by a rotator or swing instead

    // The path split into its steps, kept until path_string changes.
    std::vector<std::string> step_list;
    std::string step_list_of = "empty";
};
