#pragma once
// A breakable wall: user event 0 (`crumble_brick_wall`) bursts it into bricks that fly off to the right
// and removes it.
#include "runtime/world.h"
#include "shared/categories.h"

class brick_wall : public walls {
  public:
    enum : int { ev_crumble_brick_wall = 0 };
    void on_user(int n) override;
};

class brick_wall_brick : public rt::Entity {
  public:
    int turning_speed = 0; // its spin
    void on_create() override;
    void on_step() override;
};
