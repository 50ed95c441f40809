#pragma once
// The boss spikes that boss buttons fire: the floor kind rises out of the floor, the wall kinds slide out
// of their walls; each warns first (shaking, puffs, steam), strikes, and goes back. Deadly to the hero and
// to the bosses that take hits from hazards.
//   user event 0  fire_boss_spikes (codes 4 and 5 of the boss buttons); once until back
//   alarm 0  the strike, after the warning    alarm 1  wall kinds: back     alarm 2  re-armed
//   alarm 3  floor kind: back, 24 steps after it reached its top
#include "runtime/world.h"
#include "shared/hazards.h"

class boss_spikes : public hazards {
  public:
    enum : int { ev_fire_boss_spikes = 0 };
    enum : int { al_strike = 0, al_back = 1, al_rearm = 2, al_floor_back = 3 };
    double button_number = 0; // level data
    bool go = false;          // fired and not yet back
    bool fall = false;        // the floor kind is rising
    double origin_x = 0, origin_y = 0, target_y = 0;
    double delay = 0.8; // seconds of warning
    rt::SpriteId normal_id = rt::no_sprite, shake_id = rt::no_sprite;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    // The kind's images and its way out.
    virtual bool floor_kind() const { return false; }
    virtual double slide() const {
        return 0;
    } // wall kinds: +48 into the arena from the left, -48 from the right
    virtual void warning_puffs() const {}
};

class boss4_spikes : public boss_spikes {
  public:
    void on_create() override;

  protected:
    bool floor_kind() const override { return true; }
    void warning_puffs() const override;
};

class boss5_spike_left : public boss_spikes {
  public:
    void on_create() override;

  protected:
    double slide() const override { return 48; }
    void warning_puffs() const override;
};

class boss5_spike_right : public boss_spikes {
  public:
    void on_create() override;

  protected:
    double slide() const override { return -48; }
    void warning_puffs() const override;
};

// The sprout a defeated boss leaves: 120 steps later it grows, and when grown it becomes a tall spring
// mushroom one depth behind.
//   alarm 0  starts growing
class grow_shroom : public rt::Entity {
  public:
    enum : int { al_grow = 0 };
    rt::SpriteId growing_id = rt::no_sprite;
    void on_create() override;
    void on_alarm(int n) override;
    void on_animation_end() override;
};
