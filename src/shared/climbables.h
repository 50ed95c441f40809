#pragma once
// What the hero hangs from: a hook (on a chain, possibly moving on a path string) and the climbing strips.
// This is its public header, read by earlier folders; its behaviour is built in src/objects/.
#include "runtime/world.h"

#include <string>

class hook : public rt::Entity {
  public:
    // Level data (a path mover).
    std::string path_string = "empty";
    double move_speed = 0;
    double delay = 0;
    bool touch_to_start = false;
    bool ease = false;
    bool set_path = true;
    bool no_chain = false;
    bool no_repeat = false;
    // The hook itself, or its speed tracker when it moves on a path string: a hanging hero follows the
    // tracker's vertical speed.
    rt::Ref<rt::Entity> speed_tracker;

    void on_create() override;
};

// A climbable strip. In the second game's possum mode (whose hero cannot climb) it removes itself.
class climbing_thing : public rt::Entity {
  public:
    enum : int { al_find_neighbours = 0 };
    bool hide = false; // level data: invisible but still climbable
    bool has_friend_left = false, has_friend_right = false;
    void on_create() override;
    void on_alarm(int n) override;

  private:
    std::string look_; // its world's image, whose end images add "_left" and "_right"
};
