#pragma once
// Categories: types without behaviour of their own that collisions and queries test. Concrete types
// derive from them, so a test against a category meets every member.
#include "runtime/entity.h"

// Solid to the hero and to everything that collides with ground.
class walls : public rt::Entity {};
// One-way ground, landed on from above.
class platforms : public rt::Entity {};
// Touching one kills the hero, costs a boss a hit and kills a charging enemy. A spent one (an explosion
// still fading out when the boss it struck is beaten) no longer kills the hero.
class hazards : public rt::Entity {
  public:
    bool spent = false;
};
// A liquid surface things splash into.
class hurt_area : public rt::Entity {};
// The pushable crate kinds.
class crates : public rt::Entity {};
// A strip whose top is its y; things sink into it by their own rules. At its creation it lays its
// companion `quicksand_area_hurt` along itself (built with the level objects).
class quicksand_area : public rt::Entity {
  public:
    int hurt = 0; // the companion's id
    void on_create() override;
};

// Markers that carry only a position.
class start_point : public rt::Entity {};
