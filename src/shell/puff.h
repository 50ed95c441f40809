#pragma once
// A puff of dust or smoke. The creator sets its image, depth and outward tween; the puff removes itself
// when its animation reaches its last frame.
#include "runtime/entity.h"

class puff : public rt::Entity {
  public:
    void on_step() override;
};
