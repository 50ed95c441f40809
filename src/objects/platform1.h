#pragma once
// Plain one-way platforms. `platform1_left` is never carried: it clears rotator_object, set_path and
// tracker_x_speed at its creation.
#include "shared/moving_platform.h"

class platform1 : public moving_platform {};
class platform1_left : public moving_platform {
  public:
    void on_create() override;
};
class platform1_right : public moving_platform {};
