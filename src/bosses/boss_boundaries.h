#pragma once
// The arena's boundary markers: level data only, never drawn. The bosses read their positions (and their
// 32 x 32 size) at their creation.
#include "runtime/world.h"

class boss_boundary : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};
RT_CODE_BASE(boss_boundary, rt::Entity);

class boss_boundary_left : public boss_boundary {};
class boss_boundary_right : public boss_boundary {};
class boss_boundary_top : public boss_boundary {};
class boss_boundary_bottom : public boss_boundary {};
