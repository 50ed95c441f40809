#pragma once
// One-way platforms that move: along a path string (`lr_platform`, `ud_platform`, `raft`) or on a
// rotator's or swing's arm (`rotator_platform`). What a rider reads of them lives in `moving_platform`
// (`set_path`, `rotator_object`, `tracker_x_speed`, the rotator place); their motion (path runner, speed
// tracker, rotators) is built with the hazards.
#include "shared/path_mover.h"
#include "shared/platforms.h"

class moving_platform : public platforms, public path_mover {
  public:
    // Carried by a rotator or swing: its place on the circle this frame.
    double rotate_actual_x = 0, rotate_actual_y = 0;
};
RT_CODE_BASE(moving_platform, platforms);

// Alarm 0 plays the next path step; a waiting one is started by the rider (touch_to_start false, alarm 0 =
// delay x 60).
class lr_platform : public moving_platform {
  public:
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
};
class ud_platform : public moving_platform {
  public:
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
};
// A floating platform kind that moves and starts as an `lr_platform` does.
class raft : public lr_platform {};
// `rotator_platform`, carried on a pivot's arm, is declared with the rotators (hazards/rotator.h).
