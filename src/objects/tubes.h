#pragma once
// Tube nodes carry the hero through a pipe network at 10 px per frame. The hero moves onto each node it
// reaches and sets the node's alarm; the node then acts on the hero:
//   alarm 0  enter_tube     the hero is inside (`in_tube`), 6 frames after it touched the entry node
//   alarm 1  steer_in_tube  sends the hero on along the node's way (reversed with `tube_reverse`)
// A straight kind is named after its way; a corner kind A_B is entered going A and left going B, and
// reversed leaves against A. `tube_exit` marks where the hero leaves the network.
#include "runtime/world.h"

class tube : public rt::Entity {
  public:
    enum : int { al_enter_tube = 0, al_steer_in_tube = 1 };
    // The node's way: the direction it sends the hero forward (dx, dy), and the reverse direction.
    struct Way {
        int fx = 0, fy = 0;
        int rx = 0, ry = 0;
    };
    virtual Way way() const { return {}; }
    // Straight kinds reverse a hero that enters from their far side; corners never reverse.
    virtual bool straight() const { return false; }

    void on_alarm(int n) override;
};

class tube_right : public tube {
  public:
    Way way() const override { return {1, 0, -1, 0}; }
    bool straight() const override { return true; }
};
class tube_left : public tube {
  public:
    Way way() const override { return {-1, 0, 1, 0}; }
    bool straight() const override { return true; }
};
class tube_up : public tube {
  public:
    Way way() const override { return {0, -1, 0, 1}; }
    bool straight() const override { return true; }
};
class tube_down : public tube {
  public:
    Way way() const override { return {0, 1, 0, -1}; }
    bool straight() const override { return true; }
};
class tube_right_down : public tube {
  public:
    Way way() const override { return {0, 1, -1, 0}; }
};
class tube_left_down : public tube {
  public:
    Way way() const override { return {0, 1, 1, 0}; }
};
class tube_left_up : public tube {
  public:
    Way way() const override { return {0, -1, 1, 0}; }
};
class tube_right_up : public tube {
  public:
    Way way() const override { return {0, -1, -1, 0}; }
};
class tube_down_right : public tube {
  public:
    Way way() const override { return {1, 0, 0, -1}; }
};
class tube_down_left : public tube {
  public:
    Way way() const override { return {-1, 0, 0, -1}; }
};
class tube_up_left : public tube {
  public:
    Way way() const override { return {-1, 0, 0, 1}; }
};
class tube_up_right : public tube {
  public:
    Way way() const override { return {1, 0, 0, 1}; }
};

class tube_exit : public rt::Entity {};

// Pixels per frame through a tube (not scaled).
inline constexpr double tube_speed = 10;
