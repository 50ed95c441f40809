#pragma once
// What the first game's hopping bosses share: on its floor line the boss lands (with a thud and puffs), 6
// steps later it hops toward its facing, and its arena's side markers turn it, in the air too. Gravity
// pulls it while it is off the ground in the fight. Each boss gives its own images, its turn's margin and
// what its defeat does on the floor line.
//   alarm 2  the hop, 6 steps after a landing     alarm 3  the end of a turn
#include "bosses/boss_frame.h"

class boss_hopper : public boss_frame {
  public:
    enum : int { al_hop = 2, al_turned = 3 };
    explicit boss_hopper(const BossSettings& s) : boss_frame(s) {}
    double boundary_left = 0, boundary_right = 0;
    rt::SpriteId hop_left = rt::no_sprite, hop_right = rt::no_sprite, turn_image = rt::no_sprite;

    void on_create() override; // call from the boss's own first
    void on_step() override;

  protected:
    void boss_alarm(int n) override;
    // Hooks of the hoppers.
    virtual bool landing_is_silent() { return false; }     // asked once per landing
    virtual double right_turn_margin() const { return 0; } // px before the right marker it turns
    virtual rt::SpriteId image_after_turn() const = 0;     // shown as it walks off after a turn
    virtual bool gravity_held() const { return false; }    // no pull while set
    // The defeated boss is back on its floor line; true when that ends its step (it is gone).
    virtual bool dead_on_floor() = 0;
    virtual bool plays_once(rt::SpriteId /*s*/) const { return false; } // images that hold their last frame
    virtual void hopper_alarm(int /*n*/) {}
    // Ground-level puffs of its landings: left and up, straight up from the middle, right and up.
    void hop_puffs() const;

  private:
    void land();
    void turn_at_markers();
};
RT_CODE_BASE(boss_hopper, boss_frame);
