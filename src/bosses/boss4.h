#pragma once
// The first game's fourth and last boss: a glass of fizzy drink that hops between its arena's markers and
// every 108 steps turns to face the hero when he is more than 64 px behind it. The floor spikes of its
// arena, raised by their boss buttons, beat it: each touch costs a hit and knocks it up. Four hits (five in
// hard mode); back on its floor line it flashes white and 6 steps later shatters into twenty drops and
// twenty shards, leaving the key where it stood. Before the fight its turns change only its facing.
//   alarm 1  the flash ends       alarms 2, 3 the hop and the end of a turn (the hopper's)
//   alarm 4  the turn toward the hero, every 108 steps    alarm 5  hopping on, 6 steps after that turn
//   alarm 8  the shatter, 6 steps after it is back on its floor line dead
#include "bosses/boss_hopper.h"

class boss4 : public boss_hopper {
  public:
    enum : int { al_face_hero = 4, al_turned_to_hero = 5, al_shatter = 8 };
    boss4();
    bool dead_on_ground = false;
    struct Pictures {
        rt::SpriteId hurt_left, hurt_right;
    };
    Pictures pics{};

    void on_create() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    rt::SpriteId image_after_turn() const override { return face_left ? hop_left : hop_right; }
    bool gravity_held() const override { return dead_on_ground; }
    bool dead_on_floor() override;
    void hopper_alarm(int n) override;

  private:
    void shatter();
};
