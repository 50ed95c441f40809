#pragma once
// A small rising bubble: starts at -6 k (creators may set another vertical speed), speeds up to -20 k and
// removes itself 100 px outside the view.
#include "runtime/entity.h"

class bubble : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
};
