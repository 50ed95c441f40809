#pragma once
// A hook hanging from a vine, carried by a swing or a path. A hanging hero follows it exactly.
#include "runtime/world.h"

class vine_hook : public rt::Entity {
  public:
    // The hook itself, or its speed tracker when it moves on a path string.
    rt::Ref<rt::Entity> speed_tracker;
    double tracker_x_speed = 0;
    bool set_path = false;
    bool rotator_object = true;

    void on_create() override;
};
