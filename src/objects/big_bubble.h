#pragma once
// A big bubble rises slowly; the hero touching it while it shows its floating image `big_bubble` is
// caught in it (the hero's own contact), which removes the bubble. It first plays its appearing image.
#include "runtime/world.h"

#include <string>

class big_bubble : public rt::Entity {
  public:
    // Level data (a path mover).
    std::string path_string = "empty";
    double move_speed = 0;
    double delay = 0;
    bool ease = false;
    bool touch_to_start = false;
    bool set_path = true;

    bool floating() const; // shows the floating image: it can catch the hero
    void on_animation_end() override;
};
