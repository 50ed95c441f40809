#pragma once
// The checkpoint: the hero's first touch records that a restart of this level begins here, the camera
// zone then in force, and whether the star was carried past it. Its flag shows whether it was passed.
#include "runtime/world.h"

class checkpoint_flag : public rt::Entity {
  public:
    // User event 0 (raise_checkpoint_flag): rises to the checkpoint's y + 20 with a bounce.
    double raise_to_y = 0;
    void on_user(int n) override;
};

class checkpoint : public rt::Entity {
  public:
    rt::Ref<checkpoint_flag> flag;

    void on_create() override;
    void on_collision(rt::Entity& other) override;
};
