#pragma once
// A breakable wall: user event 0 (`crumble_brick_wall`) bursts it into bricks that fly off to the right
// and removes it.
#include "runtime/world.h"
#include "shared/walls.h"

class brick_wall : public walls {
  public:
    enum : int { ev_crumble_brick_wall = 0 };
    void on_user(int n) override;
};

// An unseen solid beside a brick wall, the wall's own size; the exit burglar's wall break removes it with
// the wall.
class brick_wall_mask : public walls {
  public:
    void on_create() override { visible = false; }
};

class brick_wall_brick : public rt::Entity {
  public:
    int turning_speed = 0; // its spin
    void on_create() override;
    void on_step() override;
};
