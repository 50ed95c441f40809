#pragma once
// The first game's second boss: a horned blob that hops from side to side of its arena, turning at the
// side markers. The arena's cannons, fired by their boss buttons, beat it: a cannon ball that touches it
// bursts and costs it a hit, and every hit makes its hops longer. Four hits in either mode; it spins, falls
// back to its floor line and becomes its springy corpse, which drops the key.
//   alarm 1  the flash ends     alarm 2  the hop, 6 steps after a landing
//   alarm 3  the end of a turn  alarm 4  gravity returns after a hit    alarm 5  the death spin
#include "bosses/boss_frame.h"

class boss2 : public boss_frame {
  public:
    enum : int { al_hop = 2, al_turned = 3, al_gravity_back = 4, al_spin = 5 };
    boss2();
    bool can_make_noise = false; // the fight's first landing is silent
    double boundary_left = 0, boundary_right = 0;
    struct Pictures {
        rt::SpriteId stand_left, stand_right, turn, hop_left, hop_right, hurt_left, hurt_right, spin;
    };
    Pictures pics{};

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    void land();
    void turn_at_markers();
    void become_corpse();
    void hold_last_frame();
};
