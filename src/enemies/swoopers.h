#pragma once
// The swoopers: airborne enemies carried on fixed arcs by a pair of tweeners, one moved across and one up
// and down with different lengths and easings, so that the path is a curve. The floss swoops in shallow
// arcs and drops bombs; the flying pizza punk swoops in deep dips; the ice block leaps in high arcs from
// one resting spot to the next. The pizza fish swims in random bursts instead, bouncing off the ground.
#include "enemies/enemy_toolkit.h"

// A moving point with no behaviour of its own: its position is what its creator's tweens make it. Tweens
// started on it take their distance and length from its own fields.
class swoop_tweener : public rt::Entity {
  public:
    double distance = 200; // px
    double time = 1;       // seconds
    rt::TweenId tween = 0; // the move tween last started on it
};

class swooper : public enemy_danger {
  public:
    rt::Ref<swoop_tweener> x_tweener, y_tweener;
    double start_y = 0;
    double distance = 200;
    bool left = false; // level data: the side of the next swoop
    bool dead = false;

    void on_create() override;
    void on_step() override;

  protected:
    // Moves a tweener by (dx, dy) over `frames`; the new tween replaces the running one.
    void swing(swoop_tweener& t, double dx, double dy, double frames, rt::Ease curve);
};
RT_CODE_BASE(swooper, enemy_danger);

class floss : public swooper {
  public:
    enum : int {
        al_swoop = 0,  // the swoop: up and across
        al_down = 1,   // back down to the swoop's height
        al_turn = 2,   // the next swoop goes the other way
        al_decide = 3, // a bomb, three times in four
        al_drop = 4,   // the bomb leaves
        al_plain = 5   // the plain look again
    };
    void on_create() override;
    void on_alarm(int n) override;

  private:
    rt::SpriteId plain = rt::no_sprite, drop_look = rt::no_sprite, surprised = rt::no_sprite;
};

class floss_bomb : public enemy_danger {
  public:
    enum : int { al_blast = 1 };
    bool dead = false;
    rt::Layer* tiles = nullptr;
    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void on_alarm(int n) override;

  private:
    void stop();
    bool stopped = false;
    rt::SpriteId exploding = rt::no_sprite;
};

class flying_pizza_punk : public swooper {
  public:
    enum : int {
        al_dip = 0, // the dip: down and across
        al_up = 1,  // back up
        al_turn = 2 // the next dip goes the other way; falls due with al_dip and runs after it
    };
    bool no_swoop = false; // level data: stay still

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    rt::SpriteId dead_look = rt::no_sprite;
};

// Leaps 200 px up and 200 px across, lands, rests and leaps back, 150 frames a cycle.
class iceblock : public swooper {
  public:
    enum : int {
        al_leap = 0,     // up and across
        al_down = 1,     // down again
        al_land = 2,     // the landing
        al_take_off = 4, // the take-off look, 6 frames before the leap
        ev_jump_call = 0 // user event: the hero runs it on every jump; an ice block ignores it
    };
    bool no_swoop = false; // level data: stay still
    double time = 1.2;     // seconds: the leap across

    void on_create() override;
    void on_alarm(int n) override;
    void on_animation_end() override;

  private:
    rt::SpriteId jump_left = rt::no_sprite, jump_right = rt::no_sprite, land_left = rt::no_sprite,
                 land_right = rt::no_sprite, idle_left = rt::no_sprite, idle_right = rt::no_sprite;
};

// Coasts, slowing, and sets out again in a random direction once it has nearly stopped; solid ground,
// walls, platforms and the chase's blockers throw it back.
class pizza_fish : public enemy_danger {
  public:
    enum : int { al_burst = 0 };
    rt::Layer* tiles = nullptr;
    double cool_angle = 0; // the angle its look is drawn at

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    rt::SpriteId swim_left = rt::no_sprite, swim_right = rt::no_sprite;
    const rt::TypeInfo* blocker = nullptr; // the chase's blocker type, where the game has one
};
