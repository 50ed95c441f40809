#pragma once
// The third game's boss corpses: this game's corpse template, stopping the third game's theme as they
// appear, bursting with the explosion sound, leaving the key at x + half the width - 16 and
// y + half the width - 16 (the width on both axes), and throwing their pieces from a random x up to 138 px
// right of the corpse at y + 120.
#include "bosses/boss_corpse_k4.h"

class k3_boss_corpse : public k4_boss_corpse {
  public:
    void on_create() override;

  protected:
    std::string burst_sound() const override;
    void key_point(double& kx, double& ky) const override;
    void gib_point(double& gx, double& gy) override;
};
RT_CODE_BASE(k3_boss_corpse, k4_boss_corpse);
