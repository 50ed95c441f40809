#pragma once
// The first game's fifth boss: a charger that winds up for 60 steps, dashes at the side of its arena it
// faces, crashes into it and hops back, and 60 steps after the crash faces the other side and winds up
// again. The wall spikes of its arena, slid out by their boss buttons, beat it: each touch costs a hit and
// knocks it away from them. Three hits (five in hard mode): it flies off spinning and lands as its corpse,
// from which a grow shroom rises; it leaves no key. A dash starts only on the ground, neither stunned nor
// hurt; otherwise its wind-up ends and the next one begins once it can, so a hit late in a wind-up never
// leaves it frozen.
//   alarm 0  the ground grace         alarm 1  the flash ends        alarm 2  dust, every 3 steps
//   alarm 3  `hurt` ends, 120 steps after a hit                       alarm 4  the dash, 60 after a wind-up
//   alarm 5  `stunned_bounce` ends, 18 steps after a crash or knock-back
//   alarm 8  the stun ends and it faces the other way, 60 steps after a crash or knock-back
#include "bosses/boss_frame.h"

class boss5 : public boss_frame {
  public:
    enum : int { al_dust = 2, al_hurt_end = 3, al_dash = 4, al_bounce_end = 5, al_unstun = 8 };
    boss5();
    double boundary_left = 0, boundary_right = 0;
    bool charging = false, go_left = false, go_right = false;
    bool stunned = false, stunned_bounce = false;
    bool face_left_after_stun = false; // the side it faces when the stun ends
    double hazard_x = 0;               // the x of the hazard that hit it last
    struct Pictures {
        rt::SpriteId run_left, run_right, windup_left, windup_right, stunned, hurt;
    };
    Pictures pics{};

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    void crash(bool right);
    void knock_back(bool to_right);
    void stun(double away);
};

// The defeated boss flying off: it spins, falls, and on the height 778 becomes its corpse.
class boss5_dead_spin : public rt::Entity {
  public:
    void on_step() override;
};

// The corpse: it splats, and a grow shroom rises beside it.
//   alarm 0  the mushroom timer      alarm 1  the done image, 60 steps after the shroom
class boss5_dead : public rt::Entity {
  public:
    enum : int { al_mushroom = 0, al_done = 1 };
    rt::SpriteId splat_id = rt::no_sprite, shake_id = rt::no_sprite, done_id = rt::no_sprite;
    void on_create() override;
    void on_alarm(int n) override;
    void on_animation_end() override;
};

// A fading image of the boss running left (nothing in the game makes one): from opacity 0.7 to nothing in
// 30 steps, gone after 36.
//   alarm 0  removed
class boss5_ghost_left : public rt::Entity {
  public:
    void on_create() override;
    void on_alarm(int n) override;
};
