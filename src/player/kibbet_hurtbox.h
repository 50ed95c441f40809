#pragma once
// The hero's hazard sensor. The hero keeps it at (x, y - 2) in every end step; every frame in which it
// overlaps a member of `hazards` it kills the hero (a defeated `sick_sundae` excepted), first setting the
// hero's `left_was_hit` to whether the hazard lies left of the hero.
#include "runtime/world.h"

class kibbet;

class kibbet_hurtbox : public rt::Entity {
  public:
    rt::Ref<kibbet> owner;

    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;
};
