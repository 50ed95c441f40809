#pragma once
// The sky boss's homing candle: it rises for 84 steps, then turns toward the hero at 1.5 degrees a step.
// It bursts on a solid tile, on the hero or, once armed, on the boss that launched it; six steps later it
// explodes, and that explosion is what hurts the boss. The candle itself harms nobody.
//   alarm 0  a smoke puff behind it, 12 steps after its creation and then every 6
//   alarm 1  the candle look, 30 steps after its creation
//   alarm 2  homing and arming, 84 steps after its creation
//   alarm 3  the explosion, 6 steps after the burst
#include "runtime/world.h"

class kibbet;

class k4_boss4_candle : public rt::Entity {
  public:
    enum : int { al_trail = 0, al_look = 1, al_arm = 2, al_blast = 3 };
    enum : int { ev_burst = 0 }; // run by the candle itself
    rt::Ref<kibbet> follow;      // the hero, taken at creation
    bool chase = false;          // turning toward the hero
    bool can_hit_boss = false;   // bursts on touching the boss
    bool dead = false;           // burst: still and white until the explosion
    bool flash_white = false;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;
    // Taken out without exploding (the boss is beaten): a puff of smoke.
    void fizzle();
};
