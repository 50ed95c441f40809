#pragma once
// A boss's homing shot: it flies as launched, then from 84 steps after its creation turns toward the hero
// by at most 1.5 degrees a step at 1.5 px a step, and from then on may burst on the boss that fired it. It
// bursts on a solid tile (falling onto one, or one just ahead), on the hero, or once armed on its boss;
// six steps later it explodes, and that explosion is what hurts the boss. The shot itself harms nobody.
//   alarm 0  a smoke puff behind it     alarm 1  its lit look, 30 steps after its creation
//   alarm 2  homing and arming, 84 steps after its creation     alarm 3  the explosion, 6 after the burst
#include "runtime/world.h"

#include <string>

class homing_shot : public rt::Entity {
  public:
    enum : int { al_trail = 0, al_look = 1, al_arm = 2, al_blast = 3 };
    enum : int { ev_burst = 0 }; // run by the shot itself
    rt::Ref<rt::Entity> follow;  // the hero, taken at creation
    bool chase = false;          // turning toward the hero
    bool can_hit_boss = false;   // bursts on touching its boss
    bool dead = false;           // burst: still and white until the explosion
    bool flash_white = false;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;

  protected:
    // What sets one kind of shot apart.
    virtual bool is_its_boss(const rt::Entity& other) const = 0;
    virtual double first_trail() const { return 12; } // steps from its creation to the first puff
    virtual double trail_period() const = 0;          // steps between two puffs
    virtual const std::string& trail_sprite() const = 0;
    virtual const std::string& lit_sprite() const = 0;
};
RT_CODE_BASE(homing_shot, rt::Entity);
