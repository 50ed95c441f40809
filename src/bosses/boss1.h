#pragma once
// The first game's first boss: a burglar who paces his arena floor, turning at walls, and falls into the
// holes that the arena's boss buttons open. The hazards in the pit below throw him back up hurt; the holes
// close under him and he lands. Three hits (five in hard mode) beat him: he lands dead, drops a rising key,
// and leaves his springy corpse and his glasses, hat and both shoes flying.
//   alarm 1  the flash ends; alarms 0, 2 to 5 the walker's (the frame's), 6 and 7 the entry and the start
#include "bosses/boss_frame.h"

class boss1 : public boss_frame {
  public:
    boss1();
    struct Pictures {
        rt::SpriteId hurt_left = rt::no_sprite, hurt_right = rt::no_sprite;
        rt::SpriteId dead_left = rt::no_sprite, dead_right = rt::no_sprite;
        rt::SpriteId glasses_left = rt::no_sprite, hat_left = rt::no_sprite, shoe_left = rt::no_sprite;
    };
    Pictures pics;

    void on_create() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void on_recover() override;

  private:
    void die();
};

// What flies off the defeated burglar: it falls, starts blinking 36 steps after its creation and is gone
// once below the view. The hat and the shoes are glasses in every way but their looks.
//   alarm 0  the blinking starts       alarm 1  one blink, every 3 steps
class boss1_glasses : public rt::Entity {
  public:
    enum : int { al_start_blink = 0, al_blink = 1 };
    bool blinking = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};
class boss1_hat : public boss1_glasses {};
class boss1_shoe : public boss1_glasses {};
