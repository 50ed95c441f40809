#pragma once
// The pieces a smashed big crate throws: each falls to its own speed cap and is removed below the view.
#include "runtime/world.h"

class crate_debris : public rt::Entity {
  public:
    double gravity_speed = 0; // its own fall-speed cap, px per frame
    void on_create() override;
    void on_step() override;
};

enum class DebrisLook { crate, barrel, exploding };
// Four pieces from the crate's corners, thrown up and out: slowly when it breaks, fast in a blast.
void throw_debris(const rt::Entity& crate, DebrisLook look, bool blast);
