#pragma once
// The Yard's boss: a glass jug that hops across its arena, turns at the turn markers and, at every turn,
// throws a big egg. An egg that rolls back into it (while it is not throwing) costs it a hit and breaks.
// 4 hits beat it (6 in hard mode); its corpse shatters into glass and drink and leaves the key.
//   alarm 0   the idle image after a turn        alarm 6   210 frames after a throw: hopping again
//   alarm 2   the white flash ends               alarm 8   ready to talk, 42 frames after the entry
//   (alarm 7 starts the fight, as in every boss)
//   alarm 3   the throw image                    alarm 9   a hit is over
//   alarm 4   the take-off                       alarm 10  the next hop
//   alarm 5   the egg leaves
//   user event 2  prepare a throw (run by itself at a turn)
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"

class k4_boss2 : public boss_frame {
  public:
    k4_boss2();
    enum : int {
        al_idle = 0,
        al_flash = 2,
        al_throw_image = 3,
        al_take_off = 4,
        al_throw = 5,
        al_hop_again = 6,
        al_entry = 8,
        al_recover = 9,
        al_hop = 10
    };
    enum : int { ev_prepare_throw = 2 };
    enum class Pose { idle, jump, land, throw_, hurt };

    bool shoot = false;          // a throw is under way
    bool about_to_shoot = false; // a throw is being prepared
    bool no_thud = true;         // the fight's first landing is silent
    Pose pose = Pose::idle;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_animation_end() override;

    // The image of a pose for the present facing and damage.
    rt::SpriteId image_of(Pose p) const;
    void show(Pose p);

  protected:
    bool hit_guarded() const override { return pose == Pose::throw_; }
    void hurt_reaction() override;
    void defeat() override;

  private:
    struct Set {
        rt::SpriteId left = rt::no_sprite, right = rt::no_sprite;
    };
    Set idle, jump, land, throw_, hurt_set, damaged_idle, damaged_jump, damaged_land, damaged_throw;
    void fight_step();
    void land_thud();
    void throw_egg();
    void turn(bool to_left);
};

// Its corpse shatters into glass and drink; the key stays where its middle was.
class k4_boss2_dead : public k4_boss_corpse {
  public:
    double starting_y = 0; // the boss's floor line, given by the boss
  protected:
    const rt::TypeInfo& gib_type() const override;
    std::string burst_sound() const override;
    void key_point(double& kx, double& ky) const override;
    void gib_point(double& gx, double& gy) override;
    void burst_extras() override;
};

class k4_boss2_gibs : public boss_gib {};
