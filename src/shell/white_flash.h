#pragma once
// A white flash over the view that fades by 0.04 a step and removes itself at 0.
#include "runtime/entity.h"

class white_flash : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
};
