#pragma once
// A category: touching one kills the hero, costs a boss a hit and kills a charging enemy. A spent one
// (an explosion still fading out when the boss it struck is beaten) no longer kills the hero.
#include "runtime/entity.h"

class hazards : public rt::Entity {
  public:
    bool spent = false;
};
