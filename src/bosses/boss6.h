#pragma once
// The second game's first boss: a charger that winds up for 60 steps, runs at the side of its arena it
// faces, crashes into it and hops back, and 60 steps after the crash faces the other side and winds up
// again. It throws nothing: the arena's crane drops a barrel on it when the hero fires a boss button, and
// the barrel's explosion costs it a hit. Three hits (five in hard mode) beat it; its corpse hangs where it
// was, flashes, and 60 steps later bursts into ten pieces and the key.
//   alarm 0  dust, every 12 steps      alarm 1  the flash ends        alarm 2  the run, 60 after a wind-up
//   alarm 3  the hit's 60 steps end    alarm 4  `stunned_bounce` ends, 18 steps after a crash or a hit
//   alarm 5  the stun ends and it faces the other way, 60 steps after a crash
//   alarms 6 and 7  the entry and the start (the frame's)
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"

class boss6 : public boss_frame {
  public:
    enum : int { al_dust = 0, al_run = 2, al_hurt_end = 3, al_bounce_end = 4, al_unstun = 5 };
    boss6();
    double boundary_left = 0, boundary_right = 0;
    bool charging = false, go_left = false, go_right = false;
    bool stunned = false, stunned_bounce = false;
    double burnout_speed = 0; // drives the wind-up's animation: 100 at its start, down to 0
    struct Pictures {
        rt::SpriteId idle, run_left, run_right, windup_left, windup_right, hurt;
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
    void crash(bool right);
    bool winding_up() const { return sprite_index == pics.windup_left || sprite_index == pics.windup_right; }
};

class boss6_dead : public k2_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
};

class boss6_gibs : public boss_gib {};
