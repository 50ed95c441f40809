#pragma once
// The image companion of the alternate heroes: the hero keeps it on itself (x, y - 2) with its own image,
// frame and depth, and the Grunce rules tilt it with the hop. Asleep it snores Zs; sliding down a wall it
// kicks up dirt.
#include "runtime/world.h"

#include <vector>

class grunce_sprite : public rt::Entity {
  public:
    std::vector<rt::Ref<rt::Entity>> snooze_z_list; // the Zs it made
    bool snore = false;

    void on_create() override;
    void on_alarm(int n) override;
};
