#pragma once
// A hook hanging from a vine, carried by a swing or a path. A hanging hero follows it exactly.
// This is its public header, read by earlier folders; its behaviour is built in src/hazards/.
#include "runtime/world.h"
#include "shared/path_mover.h"
#include "shared/rotatee.h"

// Its path fields are level data: with a usable path its `speed_tracker` is a tracker of its own (the hook
// never runs the path itself), else the hook; the hero reads the tracker's vertical speed.
class vine_hook : public rt::Entity, public path_mover, public rotatee {
  public:
    double rotate_actual_x = 0, rotate_actual_y = 0;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void set_rotator_object(bool on) override { rotator_object = on; }
    void set_rotate_actual(double left, double top) override {
        rotate_actual_x = left;
        rotate_actual_y = top;
    }
};
