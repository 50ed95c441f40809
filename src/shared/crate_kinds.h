#pragma once
// The pushable crates. Every crate is also one-way ground for the hero. Their physics (gravity, being
// stopped by tiles, solids and platforms, braking toward 0) is built with the level objects; the fields
// below are the ones riders and pushers read and write.
#include "shared/categories.h"

class crate_base : public crates {
  public:
    // Level data.
    bool non_stick = false;    // cannot be stood on while in the air
    bool no_push = false;      // cannot be pushed
    bool has_spring = false;   // a spring rides 32 px above it
    bool dont_restore = false; // an exploded one is not replaced
    // State read by the hero.
    bool floater = false;   // rides rising water
    bool on_ground = false; // stood on tiles, a solid, a platform or another crate in its last step
    bool blocked_left = false, blocked_right = false; // a solid or platform stopped its last move that way
};
RT_CODE_BASE(crate_base, crates);

class crate : public crate_base {};
class big_crate : public crate_base {};
class huge_crate : public crate_base {};
class exploding_crate : public crate_base {};
