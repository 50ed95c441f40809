#pragma once
// A charging enemy. Once defeated (`dead`) it no longer hurts the hero.
#include "level/categories.h"

class sick_sundae : public hazards {
  public:
    bool face_left = false; // level data
    bool dead = false;
};
