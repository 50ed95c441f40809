#pragma once
// A charging enemy. Once defeated (`dead`) it no longer hurts the hero.
// This is its public header, read by earlier folders; its behaviour is built in src/enemies/.
#include "shared/categories.h"

class sick_sundae : public hazards {
  public:
    bool face_left = false; // level data
    bool dead = false;
};
