#pragma once
// The third game's first boss: a hot-dog cart that sits at one side of its arena and every four seconds
// leaps and fires a big sausage across it. It never walks. The boss buttons of its arena (code 11) drop
// big crates from the crate generators; a crate that lands on it costs a hit. After a hit it slides out on
// its own side and comes back in from the other, its hurt lasting 108 steps; the barriers slide, the
// platforms shift toward it and the buttons of the other set rise. Three hits in both modes; the corpse
// bursts and leaves the key.
//   alarm 0  the shot, every 240 steps from the fight's start   alarm 1  the flash ends
//   alarm 4  the shot's sound                                    alarm 5  it leaves, 60 steps after a hit
//   alarm 8  it comes in from the other side                     alarm 9  `hurt` ends, the buttons rise
#include "bosses/boss_corpse_k3.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"
#include "shared/hazards.h"
#include "shared/walls.h"

class boss11 : public boss_frame {
  public:
    enum : int { al_shot = 0, al_shot_sound = 4, al_leave = 5, al_come_in = 8, al_settled = 9 };
    boss11();
    bool left = false;                        // sits at the right spot, facing and firing left
    double frequency = 4;                     // seconds between two shots
    double marker_left = 0, marker_right = 0; // where it hides on each side
    struct Pictures {
        rt::SpriteId idle_left, idle_right, leap_left, leap_right, shoot_left, shoot_right, hurt_left,
            hurt_right, sausage_left, sausage_right;
    };
    Pictures pics{};

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void on_animation_end() override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    rt::SpriteId idle() const { return left ? pics.idle_left : pics.idle_right; }
    void fire_sausage();
};

// Its shot: flies straight until a solid tile stops it, shakes, and 6 steps later drops out of the view.
// A member of `hazards`.
//   user event 0  burst_big_sausage      alarm 0  the drop      alarm 1  removed, 36 steps into the drop
class big_sausage : public hazards {
  public:
    enum : int { ev_burst_big_sausage = 0, al_drop = 0, al_gone = 1 };
    bool dead = false;
    rt::Layer* tiles = nullptr;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};

// Drops one non-stick big crate where it stands, 18 steps after its arena's buttons fire.
//   alarm 0  drop_boss11_crate
class boss11_crate_generator : public rt::Entity {
  public:
    void on_alarm(int n) override;
};

// A zone that catches missed crates: the crate is smashed and the buttons of the other set rise again.
class boss11_crate_destroy : public rt::Entity {
  public:
    void on_collision(rt::Entity& other) override;
};

// A sliding arena piece, a wall; `left` picks its set. The boss and the code-11 buttons slide it.
class boss11_barrier : public walls {
  public:
    bool left = false;
};

class boss11_gibs : public boss_gib {};

class boss11_dead : public k3_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
};

// The boss buttons whose `left` differs from `boss_left` and that are sunk rise 32 px over 24 steps with
// their raised image, and re-arm 24 steps later.
void raise_boss11_buttons(bool boss_left);
