#pragma once
// The third game's second boss: a cloud of a bomber that hovers at a fixed height, follows the hero from
// side to side and every few seconds stops to drop a bomb, then laughs. A bomb bursts on the ground or on
// a cactus; its explosion thrusts the cacti it touches 256 px up, and a rising cactus that meets the boss
// costs it a hit. At its last health point it patrols angrily at 1.5 times its speed, dropping a bomb
// every 48 steps. Four hits in both modes; the corpse bursts, the key goes down to y 1536 and the cacti
// sink.
//   alarm 0  `stopped` ends, 120 steps after a drop        alarm 1  the flash ends
//   alarm 2  the wind-up                                   alarm 3  the drop, 48 steps after it
//   alarm 4  the laugh, 36 steps after a drop              alarm 5  the normal image, 48 after the laugh
//   alarm 8  `hurt` ends, 60 steps after a hit              alarm 9  the angry smoke, every 18 steps
#include "bosses/boss_corpse_k3.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"

class boss12 : public boss_frame {
  public:
    enum : int {
        al_unstop = 0,
        al_wind_up = 2,
        al_drop = 3,
        al_laugh = 4,
        al_normal = 5,
        al_hurt_end = 8,
        al_smoke = 9
    };
    boss12();
    double boundary_left = 0, boundary_right = 0;
    bool stopped = false;
    bool left = false; // the angry patrol goes left
    struct Pictures {
        rt::SpriteId normal, drop_bomb, surprised, laugh, hurt, angry;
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
    void move();
    void drop_bomb();
};

// Falls straight down at 16 speed units and bursts on the ground or on a cactus; 6 steps later its
// explosion comes.
//   alarm 0  the explosion
class boss12_bomb : public rt::Entity {
  public:
    enum : int { al_explode = 0 };
    bool dead = false;
    rt::Layer* tiles = nullptr;
    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void on_alarm(int n) override;
    void burst();
};

// The bomb's blast: thrusts the cacti it touches; at its last frame it leaves six smoke puffs.
class boss12_explosion : public rt::Entity {
  public:
    void on_animation_end() override;
};

// Thrust 256 px up by an explosion; a rising cactus that meets the boss stops under it. It comes back to
// its place and can be thrust again 19.2 steps after its return began. The corpse sinks it.
//   user event 0  thrust_cactus
//   alarm 0  the return from the top     alarm 1  re-armed     alarm 2  the white ends     alarm 3  sunk
class boss12_cactus : public rt::Entity {
  public:
    enum : int { ev_thrust_cactus = 0, al_return = 0, al_rearm = 1, al_unflash = 2, al_sink = 3 };
    double origin_y = 0, target_y = 0;
    bool go = false, fall = false;
    bool hide = false, hidden = false;
    bool flash_white = false;
    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void on_user(int n) override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
    // Stopped under the boss it met: back to its place at once.
    void stop_under(const rt::Entity& boss);
};

class boss12_gibs : public boss_gib {};

class boss12_dead : public k3_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
    void key_made(key& k) override;
    void burst_extras() override;
};
