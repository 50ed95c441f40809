#pragma once
// The second game's second boss: a foreman on a walking mustard press who paces his arena and, every
// 300 steps while walking, pauses and squirts a mustard ball the way he faces. Only a bee hurts him. A
// boss button lowers the hive by the tree; a ball that hits the hive lets out three bees, which hover
// and then home in on him: the first to reach him costs a hit and every bee goes. Three hits (five in
// hard mode) beat him: he lands one last time as his springy corpse, with the key.
//   alarm 1  the flash ends; alarm 0 the walker's ground grace; 6 and 7 the entry and the start
//   alarm 8  the next shot, every 300 steps from creation; alarm 9 the ball, 10 the shot's end
#include "bosses/boss_frame.h"

class boss7 : public boss_frame {
  public:
    enum : int { al_shot = 8, al_squirt = 9, al_shot_done = 10 };
    boss7();
    bool shooting = false;
    bool invincible = false;
    double cannonball_speed = 20; // speed units
    struct Pictures {
        rt::SpriteId idle_left = rt::no_sprite, idle_right = rt::no_sprite;
        rt::SpriteId shoot_left = rt::no_sprite, shoot_right = rt::no_sprite;
        rt::SpriteId turn_to_right = rt::no_sprite, turn_to_left = rt::no_sprite;
        rt::SpriteId hurt_left = rt::no_sprite, hurt_right = rt::no_sprite;
        rt::SpriteId dead_left = rt::no_sprite, dead_right = rt::no_sprite;
    };
    Pictures pics;

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void on_animation_end() override;

  protected:
    bool hit_guarded() const override { return invincible; }
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void on_recover() override;
    void boss_alarm(int n) override;

  private:
    void walk();
    bool turning() const;
    rt::SpriteId walk_picture() const;
    void squirt();
};

// The hive hung by the tree: a boss button lowers it 96 px for two seconds; a ball that hits it lets out
// three bees toward the tree's other side.
//   alarm 0  back up (the return starts); alarm 1 up again; alarm 2 the hit's end; alarm 3 the flash ends
class boss7_hive : public rt::Entity {
  public:
    enum : int { ev_drop_hive = 0, al_return = 0, al_back = 1, al_hit_done = 2, al_flash = 3 };
    double start_y = 0;
    bool dropped = false;
    bool hit = false;
    double center = 0;
    bool flash_white = false;
    rt::SpriteId right_side = rt::no_sprite;

    void on_create() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;
};

// A bee: it fans out from the hive, hovers, and from its 36th step closes in on the boss by a sixteenth
// of the distance each step. With no boss to chase, or once out of the room, it is removed.
//   alarm 0  it takes the boss as its target
class boss7_bee : public rt::Entity {
  public:
    enum : int { al_target = 0 };
    rt::Ref<boss7> target;
    bool homing = false; // past its hover
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
};

// The corpse: two thuds, then a spring pad for the rest of the room that squirts a ball at each bounce
// and makes the settled foreman hop. Its origin is its bottom centre.
//   alarm 0  the second thud; alarm 1 the spring settles
class boss7_dead : public rt::Entity {
  public:
    enum : int { al_second_thud = 0, al_spring_done = 1 };
    bool springing = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    rt::SpriteId dead_left = rt::no_sprite;
};

// The foreman thrown off the corpse: he tumbles and bounces for 90 steps, then settles on his floor;
// a bounce on the corpse makes him hop once more.
//   alarm 0  time is up; user event 0 hop_foreman
class boss7_gibs : public rt::Entity {
  public:
    enum : int { ev_hop_foreman = 0, al_times_up = 0 };
    double start_y = 0;
    double turning_speed = 0;
    bool times_up = false;
    bool dead = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    rt::SpriteId bounce = rt::no_sprite, settled = rt::no_sprite;
};

// The tree the hive hangs by: only its x and width are read.
class meadow_tree : public rt::Entity {};
