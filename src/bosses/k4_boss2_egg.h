#pragma once
// The big egg the Yard's boss throws: it rolls at a steady speed between the arena's side markers and
// bounces on the floor, walls, crates and one-way platforms for as long as it lasts. Only the boss breaks
// one (by being hit with it). It kills the hero while the boss fights on; once the boss is beaten the
// eggs left rolling are harmless, so none stands between the hero and the key.
// Written by the thrower: `go_left` and its first speeds; destroyed by the boss it hits.
#include "runtime/world.h"

class big_egg : public rt::Entity {
  public:
    bool go_left = true;
    bool dead = false;         // broken (its splat has run)
    double boundary_left = 0;  // px: the x it turns back at on the left
    double boundary_right = 0; // px: the x it turns back at on the right
    double gravity_speed = 48; // its fall cap, speed units

    void on_create() override;
    void on_step() override;
    void on_destroy() override;

  private:
    rt::Layer* tiles = nullptr;
    void bounce_sound() const;
};

// Whether the fight the eggs belong to still runs: a boss that throws them is in the room and not dead.
bool big_eggs_are_dangerous();
