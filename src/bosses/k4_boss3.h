#pragma once
// The Factory's boss: a steel crow that perches at one side of its arena firing cannon balls across it,
// and after every hit swoops in an arc to the other side. Only explosions hurt it (the crane's barrels,
// dropped by the arena's boss button); each hit makes it fire faster. 5 hits beat it in either mode.
// Two swoop tweeners carry it: it takes x from one and y from the other at every end step.
//   alarm 0  the shot timer (every `frequency` seconds)   alarm 5  the swoop to the other side
//   alarm 1  the white flash ends                         alarm 8  the top of the arc
//   alarm 3  the take-off's bounce sound                  alarm 9  the arrival
//   alarm 4  the cannon ball leaves                       (alarms 6 and 7: the entry and the start)
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"
#include "enemies/swoopers.h"

class k4_boss3 : public boss_frame {
  public:
    k4_boss3();
    enum : int {
        al_shot = 0,
        al_flash = 1,
        al_take_off = 3,
        al_fire = 4,
        al_swoop = 5,
        al_top = 8,
        al_arrive = 9
    };
    enum class Pose { idle, jump, shoot, hurt };

    bool left = false;      // perched on the right, facing left (it shoots to the left)
    double frequency = 2.2; // seconds between shots; 0.45 less after every hit
    rt::Ref<swoop_tweener> xtweener, ytweener;
    Pose pose = Pose::idle;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(rt::Entity& other) override;
    void on_animation_end() override;
    void on_destroy() override;

    void show(Pose p, bool facing_left);

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    struct Set {
        rt::SpriteId left = rt::no_sprite, right = rt::no_sprite;
    };
    Set idle, jump, shoot, hurt_set;
    rt::Ref<rt::Entity> boundary_left, boundary_right; // the arena's markers: the swoop's two ends
    void swoop();
    void fire();
};

// Its corpse bursts into steel plates and cogs and leaves the key where its middle was.
class k4_boss3_dead : public k4_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
    std::string burst_sound() const override;
    void key_point(double& kx, double& ky) const override;
    void gib_point(double& gx, double& gy) override;
};

// One in three is a cog rather than a plate.
class k4_boss3_gibs : public boss_gib {
  public:
    void on_create() override;
};
