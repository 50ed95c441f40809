#pragma once
// What the hero hangs from: a hook (on a chain, possibly moving on a path string) and the climbing strips.
// This is its public header, read by earlier folders; its behaviour is built in src/objects/.
#include "runtime/world.h"

#include <string>
#include <vector>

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
    bool rotator_object = false;
    double tracker_x_speed = 0;
    std::vector<rt::Ref<rt::Entity>> chain_list; // its links up to the ceiling, nearest first

    enum : int { al_behind_hero = 2 };
    void on_create() override;
    void on_alarm(int n) override;
    void on_end_step() override;
};

// One 32-px link of a hook's chain, placed by its hook.
class hook_chain : public rt::Entity {
  public:
    // The path fields a hook carries, never read.
    std::string path_string = "empty";
    double move_speed = 0;
    double delay = 0;
    bool touch_to_start = false;
    bool ease = false;
    bool set_path = true;
};

// A climbable strip. In the second game's possum mode (whose hero cannot climb) it removes itself.
class climbing_thing : public rt::Entity {
  public:
    bool hide = false; // level data: invisible but still climbable
    void on_create() override;
};
