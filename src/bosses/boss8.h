#pragma once
// The second game's third boss: a walking heart that paces its arena from wall to wall and every 30 steps,
// while walking, lets a heart balloon rise (one in sixteen a small heart that only rises). The key placed
// at the fight's start opens the hole in its floor, pops every heart and leaves it only small ones; when
// it walks over the open hole it hangs, drops onto the pit's hazards and is thrown back up; the hole closes
// under it, it lands, and a new key appears near the first. Three hits (five in hard mode) beat it: it
// lands one last time as its corpse, which bursts 60 steps later into ten pieces and the key to the exit.
//   alarm 1  the flash ends; alarms 0, 2 to 5 the walker's (the frame's), 6 and 7 the entry and the start
//   alarm 8  the next heart, every 30 steps from its creation
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"

class boss8 : public boss_frame {
  public:
    enum : int { al_heart = 8 };
    boss8();
    bool no_shoot = false; // written by the key of the key hole: only small hearts until it lands hurt
    struct Pictures {
        rt::SpriteId idle = rt::no_sprite, dead_left = rt::no_sprite, dead_right = rt::no_sprite;
    };
    Pictures pics;

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void on_recover() override;
    void boss_alarm(int n) override;

  private:
    void release_heart();
    void place_key(double kx) const;
};

// The corpse: white for 6 steps, and 60 steps after its creation ten pieces and a hovering key numbered 0.
class boss8_dead : public k2_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
};

// A piece of the burst heart: the falling image while it moves down, the rising one while it moves up.
class boss8_gibs : public boss_rise_fall_gib {
  public:
    boss8_gibs();
};
