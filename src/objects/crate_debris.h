#pragma once
// The pieces a smashed big crate throws: each falls to its own speed cap and is removed below the view.
#include "runtime/world.h"

class crate_debris : public rt::Entity {
  public:
    double gravity_speed = 0; // its own fall-speed cap, px per frame
    void on_create() override;
    void on_step() override;
};

// Four pieces from the crate's corners (barrel pieces for a barrel), thrown up and out.
void smash_into_debris(const rt::Entity& crate, bool barrel);
