#pragma once
// The first game's third boss: a carton of fries that walks its arena floor, turning at walls, and every
// 84 steps turns to face the hero when he is more than 64 px behind it. The crusher above the arena, set
// dropping by its boss buttons, beats it: each landing on it costs a hit and throws out two fries. Five
// hits (six in hard mode); then ten more fries, and its corpse with a spring in front, which drops the key.
// Before the fight its turns change only its facing and image: it stays where it was placed.
//   alarm 0  the ground grace, every 0.6 steps    alarm 1  the flash ends
//   alarm 2  the turn toward the hero, every 84   alarm 3  walking again 6 steps after a turn
//   alarm 4  walking again 4.8 steps after a turn at a tile       alarm 5  the recovery, 60 after a hit
//   alarm 8  the corpse, 12 steps after the last hit
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"
#include "shared/hazards.h"

class boss3 : public boss_frame {
  public:
    enum : int {
        al_amnesty = 0,
        al_face_hero = 2,
        al_turned = 3,
        al_tile_turned = 4,
        al_recover = 5,
        al_corpse = 8
    };
    boss3();
    struct Pictures {
        rt::SpriteId stand_left, stand_right, turn, hurt_left, hurt_right;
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
    void turn_around(double steps_to_walk);
    void walk_on();
    void throw_fries(int count);
};

// The crusher that hangs above the arena on its pole: a drop ordered by the boss buttons falls 224 px and
// rests 120 steps, or stops on the boss 128 px above it and goes back at once. Its hurt part, the one
// member of `hazards` among its pieces, lands the hit.
//   user event 0  drop_crusher          alarm 0  back up, 120 steps after a landing on the floor
//   alarm 1       ready again, 19.2 steps after the way back starts
class boss3_crusher : public rt::Entity {
  public:
    enum : int { ev_drop_crusher = 0, al_rise = 0, al_ready = 1 };
    double origin_y = 0, target_y = 0;
    bool fall = false, go = false;
    rt::Ref<rt::Entity> pole, hurt;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;

  private:
    void go_back();
};

class boss3_pole : public rt::Entity {};
// The crusher's crushing face: no behaviour of its own, deadly to the hero and a hit to the boss.
class boss3_crusher_hurt : public hazards {};

// The corpse: its back on the layer behind, a spring in front of it, and the key 42 steps later.
//   alarm 0  the key
class boss3_dead : public rt::Entity {
  public:
    enum : int { al_drop_key = 0 };
    void on_create() override;
    void on_alarm(int n) override;
};
class boss3_dead_back : public rt::Entity {};

// A fry thrown out of the carton: one of six looks; it flies without turning.
class boss3_fry : public boss_gib {
  public:
    enum : int { ev_splat_gib = 0 };
    void on_create() override;
    void on_user(int n) override;

  protected:
    bool turns() const override { return false; }
};
