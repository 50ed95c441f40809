#pragma once
// A star thrown by the hero as it flies off at the end of a level. It slows by 0.4 px a frame, switches to
// its fading image after 42 frames and goes when that image has played.
#include "runtime/entity.h"

class exit_star : public rt::Entity {
  public:
    bool fading = false;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_animation_end() override;
};
