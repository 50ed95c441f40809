#pragma once
// The ground wander of the crab and the mouse: now and then a one-tile step to a random side, never more
// than two tiles from the start. Both also hop and fall at a `mouse_fall` marker and vanish at a
// `mouse_end` marker or above the room's top edge.
#include "runtime/world.h"

#include <string>

class wanderer : public rt::Entity {
  public:
    bool fly = false; // frightened (the crab) or running away (the mouse)
    bool moving = false;
    int distance = 0; // wander steps right of its start, -2..2
    bool right = false;
    bool fall = false;
    rt::TweenId tween = 0;

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;

  protected:
    virtual double step_period() const = 0; // frames between tries
    virtual void show_walk() = 0;           // the walk image of the side in `right`
    virtual void end_step_move() = 0;       // alarm 2
    void stop_wander();
};
RT_CODE_BASE(wanderer, rt::Entity);
