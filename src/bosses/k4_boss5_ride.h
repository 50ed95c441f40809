#pragma once
// The last boss's vehicle. It waits until the hero comes within 650 px of it on screen, skids off and from
// then on moves sideways exactly as fast as he does, launching a bomb every 180 steps while it stands on
// the ground. Springs throw it; walls and tiles at its sides do not stop it. When it lands in lava the
// fight is over: every sound stops, it sizzles, smokes and sinks until ground holds it, and stays.
// Touching it kills the hero until it has reached the lava.
//   alarm 0  on-screen check, every 6 steps until the chase starts
//   alarm 1  end of the skid, 60 steps into the chase
//   alarm 2  bomb timer, 120 steps after its creation, then every 180
//   alarm 3  lava smoke, every 12 steps once in lava
//   alarm 4  skid dust, every 6 steps
//   alarm 5  the bomb leaves, 42 steps after the wind-up
// It carries a charger's fields and takes the chargers' gravity, landing and quicksand touch; `charging`
// never ends, `in_quicksand` never clears and `dead` is never set (springs test it: the ordinary spring
// writes -100 into `vspeed`, the boss's own -110).
#include "runtime/world.h"
#include "shared/charger_fields.h"

class k4_boss5_ride : public rt::Entity, public charger_fields {
  public:
    enum : int { al_check = 0, al_skid_end = 1, al_bomb = 2, al_smoke = 3, al_dust = 4, al_launch = 5 };
    bool skid = false; // the first 60 steps of the chase

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;

  private:
    void start_chase();
    void sink();
    rt::SpriteId idle = rt::no_sprite, shoot = rt::no_sprite, defeated = rt::no_sprite;
};
