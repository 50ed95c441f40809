#pragma once
// The last boss does not fight in person: after its talk (or at once when the talk was read) it creeps
// off to the right at 10 px a step and is gone past the view's right edge; its vehicle fights instead.
//   alarm 7  the fight starts (the theme), 12 steps after start_boss_fight
#include "bosses/boss_frame.h"

class k4_boss5 : public boss_frame {
  public:
    k4_boss5();
    void on_create() override;
    void on_step() override;
    void on_user(int n) override;

  protected:
};
