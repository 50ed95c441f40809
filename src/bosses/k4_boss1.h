#pragma once
// The Garden's boss: a charger that winds up, runs across its arena and hurts itself on the arena's side
// boundaries. Every run that reaches a boundary costs it one health and throws it back; the turn after
// each hit makes the next run faster. Five runs defeat it; its corpse bursts into gibs and leaves the key.
//   alarm 1  the flash ends           alarm 2  wind-up dust, every 12 steps    alarm 4  turn -> idle
//   alarm 5  the stun ends: the turn  alarm 8  the run starts after the wind-up
//   alarm 9  stink puffs              alarm 10 boundaries count again after a hit
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"

class k4_boss1 : public boss_frame {
  public:
    enum : int { al_dust = 2, al_idle = 4, al_unstun = 5, al_run = 8, al_stink = 9, al_bounce_guard = 10 };
    k4_boss1();

    double boundary_left = 0, boundary_right = 0;
    bool go_left = false, go_right = false;
    bool charging = false;
    double burnout_speed = 0;
    bool stunned = false;
    bool stunned_bounce = false;
    bool puffs = true;
    bool step_a_played = false, step_b_played = false;
    bool hit_at_right = false; // the last hit was at the right boundary

    struct Pictures {
        rt::SpriteId idle_left, idle_right, windup_left, windup_right, run_left, run_right;
        rt::SpriteId hurt_left, hurt_right, turn_left, turn_right, dead_left, dead_right;
    };
    Pictures pics{};

    void on_create() override;
    void on_step() override;
    void on_end_step() override;

  protected:
    void boss_alarm(int n) override;
    void on_fight_start() override { on_ground = true; }

  private:
    void boundary_hit(bool right);
    void die();
    void wind_up();
    bool showing_windup() const;
    bool showing_turn() const;
};

class k4_boss1_dead : public k4_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
    std::string burst_sound() const override;
    void key_point(double& kx, double& ky) const override;
    void gib_point(double& gx, double& gy) override;
};

// A piece of its hide: it shows its falling image from the first step it falls.
class k4_boss1_gibs : public boss_gib {
  public:
    bool falling_shown = false;
    rt::SpriteId fall_id = rt::no_sprite;
    void on_create() override;
    void on_step() override;
};
