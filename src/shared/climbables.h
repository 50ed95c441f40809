#pragma once
// What the hero hangs from: a hook (on a chain, possibly moving on a path string) and the climbing strips.
// This is its public header, read by earlier folders; its behaviour is built in src/objects/.
#include "runtime/world.h"
#include "shared/path_mover.h"

#include <string>
#include <vector>

// A path mover (`no_chain` and `no_repeat` are its own level data): its speed tracker, or the hook itself
// without a path, gives a hanging hero the hook's vertical speed.
class hook : public rt::Entity, public path_mover {
  public:
    bool no_chain = false;
    std::vector<rt::Ref<rt::Entity>> chain_list; // its links up to the ceiling, nearest first

    enum : int { al_run_path_step = 0, al_behind_hero = 2 };
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(rt::Entity& other) override;
};

// One 32-px link of a hook's chain, placed by its hook; it carries a hook's path fields and never moves
// by itself.
class hook_chain : public rt::Entity, public path_mover {};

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
