#pragma once
// The first game's second boss: a horned blob that hops from side to side of its arena, turning at the
// side markers. The arena's cannons, fired by their boss buttons, beat it: a cannon ball that touches it
// bursts and costs it a hit, and every hit makes its hops longer. Four hits in either mode; it spins, falls
// back to its floor line and becomes its springy corpse, which drops the key.
//   alarm 1  the flash ends     alarms 2, 3 the hop and the end of a turn (the hopper's)
//   alarm 4  gravity returns after a hit    alarm 5  the death spin
#include "bosses/boss_hopper.h"

class boss2 : public boss_hopper {
  public:
    enum : int { al_gravity_back = 4, al_spin = 5 };
    boss2();
    bool can_make_noise = false; // the fight's first landing is silent
    struct Pictures {
        rt::SpriteId stand_left, stand_right, hurt_left, hurt_right, spin;
    };
    Pictures pics{};

    void on_create() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    bool landing_is_silent() override;
    double right_turn_margin() const override { return 32; }
    rt::SpriteId image_after_turn() const override { return face_left ? pics.stand_left : pics.stand_right; }
    bool gravity_held() const override { return no_gravity; }
    bool dead_on_floor() override;
    bool plays_once(rt::SpriteId s) const override { return s == pics.spin; }
    void hopper_alarm(int n) override;
};
