#pragma once
// Turn markers of a hopping boss's floor: a boss that touches one while facing away from its side turns
// to face that side. They draw nothing; the boss reads their position and width.
#include "runtime/world.h"

class boss9_turn : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
    // The x of the marker's middle.
    double centre_x() const { return x + sprite_width() / 2; }
};
RT_CODE_BASE(boss9_turn, rt::Entity);

class boss9_turn_left : public boss9_turn {};
class boss9_turn_right : public boss9_turn {};
