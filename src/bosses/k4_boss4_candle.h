#pragma once
// The sky boss's homing candle: it rises for 84 steps, then turns toward the hero at 1.5 degrees a step.
// It bursts on a solid tile, on the hero or, once armed, on the boss that launched it; six steps later it
// explodes, and that explosion is what hurts the boss. The candle itself harms nobody.
//   alarm 0  a smoke puff behind it, 12 steps after its creation and then every 6
//   alarm 1  the candle look, 30 steps after its creation
//   alarm 2  homing and arming, 84 steps after its creation
//   alarm 3  the explosion, 6 steps after the burst
#include "bosses/homing_shot.h"

class k4_boss4_candle : public homing_shot {
  public:
    // Taken out without exploding (the boss is beaten): a puff of smoke.
    void fizzle();

  protected:
    bool is_its_boss(const rt::Entity& other) const override;
    double trail_period() const override { return 6; }
    const std::string& trail_sprite() const override;
    const std::string& lit_sprite() const override;
};
