#pragma once
// The sky boss: it hovers, drifting diagonally inside the box of its four arena markers and bouncing off
// its sides, and launches one homing candle at a time. Only what belongs to `hazards` hurts it, and in
// its arena that is its own candle's explosion: four hits beat it, in either mode. Its corpse hangs in the
// air, flashes and bursts into ten pieces 60 steps later, leaving the key.
//   alarm 1  the hit's flash ends       alarm 2  the idle image after a turn
//   alarm 3  the shot timer             alarm 4  the launch, 12 steps into the wind-up
//   alarm 5  `shooting` ends, 132 steps after the launch
//   alarm 7  the fight starts           alarm 9  `hurt` ends, 60 steps after a hit
//   alarm 10 the jets puff, every 12 steps
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"

class k4_boss4 : public boss_frame {
  public:
    enum : int {
        al_turned = 2,
        al_shot_timer = 3,
        al_launch = 4,
        al_shooting_end = 5,
        al_hurt_end = 9,
        al_jets = 10
    };
    k4_boss4();
    double boundary_left = 0, boundary_right = 0, boundary_top = 0, boundary_bottom = 0;
    bool shooting = false;

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    void drift();
    void update_image();
    void puff_jets();
    struct Looks {
        rt::SpriteId idle_left, idle_right, shoot_left, shoot_right, hurt_left, hurt_right, turn;
    };
    Looks looks{};
    rt::SpriteId faced(rt::SpriteId left, rt::SpriteId right) const { return face_left ? left : right; }
};

class k4_boss4_dead : public k4_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
    std::string burst_sound() const override;
    void key_point(double& kx, double& ky) const override;
    void gib_point(double& gx, double& gy) override;
};

// A piece of the burst boss, shown as one of its parts.
class k4_boss4_gibs : public boss_gib {
  public:
    void on_create() override;
};
