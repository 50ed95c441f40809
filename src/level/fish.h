#pragma once
// The fish: drifts to a stop, darts off in a random direction, flees from the hero, and bounces off the
// "Collisions" tiles.
#include "runtime/world.h"

#include <string>

class fish : public rt::Entity {
  public:
    // Its image set: idle and swim for each side.
    std::string idle_left, swim_left, idle_right, swim_right;

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_animation_end() override;

  private:
    void choose_image();
};
