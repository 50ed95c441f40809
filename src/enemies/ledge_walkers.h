#pragma once
// The ledge walkers: food enemies that patrol a ledge, turning back at its ends and at walls without ever
// falling. The bully only walks; the bucket stops every few seconds and throws two chicken legs; the
// mustard stops and squirts a mustard ball. Any walker can carry a spring on its head.
#include "enemies/enemy_toolkit.h"

class spring;

class ledge_walker : public enemy_danger {
  public:
    enum : int {
        al_shot = 0,   // the shot falls due (bucket, mustard), every `frequency` seconds
        al_throw = 1,  // the charge is over: the shoot picture
        al_release = 2 // the projectile leaves
    };
    // Level data.
    bool face_left = false; // read at creation; afterwards the side it faces
    bool has_spring = false;
    double walk_speed = 8;        // speed units; the kind's factor is applied at creation
    double cannonball_speed = 20; // the mustard ball's speed (bucket and mustard declare it)
    // Own state.
    rt::Ref<::spring> spring; // the spring on its head, or none
    bool shoot = false;       // a shot is under way
    double frequency = 0;     // seconds between shots (0: it never shoots)
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_animation_end() override;

  protected:
    struct Pictures {
        rt::SpriteId walk_left = rt::no_sprite, walk_right = rt::no_sprite;
        rt::SpriteId charge_left = rt::no_sprite, charge_right = rt::no_sprite;
        rt::SpriteId shoot_left = rt::no_sprite, shoot_right = rt::no_sprite;
    };
    Pictures pics;
    // The kind's walk factor and shot period, hard mode and room exceptions included.
    virtual double speed_factor() const = 0;
    virtual double shot_period() const { return 0; }
    // The picture change of a turn; the bully's keeps its frame.
    virtual void show_turn();
    // Whether a shot that falls due now is skipped.
    virtual bool shot_blocked() const { return false; }
    virtual void release() {}
    void show(rt::SpriteId s, bool restart);
    rt::SpriteId walk_picture() const { return face_left ? pics.walk_left : pics.walk_right; }
    // One step of the ledge walk: the turn at a ledge end or a wall, and the speed toward the side faced.
    void walk();
};
RT_CODE_BASE(ledge_walker, enemy_danger);

class burger_bully : public ledge_walker {
  public:
    void on_create() override;

  protected:
    double speed_factor() const override;
};

class bad_bucket : public ledge_walker {
  public:
    void on_create() override;

  protected:
    double speed_factor() const override;
    double shot_period() const override;
    void show_turn() override;
    void release() override;
};

class musty_mustard : public ledge_walker {
  public:
    rt::SpriteId turn_left_right = rt::no_sprite, turn_right_left = rt::no_sprite;
    void on_create() override;
    void on_animation_end() override;

  protected:
    double speed_factor() const override;
    double shot_period() const override;
    void show_turn() override;
    bool shot_blocked() const override;
    void release() override;
};

// A thrown leg: arcs up and splats where it lands, on a tile ahead or on a wall.
class chicken_leg : public enemy_danger {
  public:
    double gravity_speed = 48; // speed units: the cap of its fall
    bool dead = false;
    rt::Layer* tiles = nullptr;
    void on_create() override;
    void on_step() override;
    void splat();

  protected:
    // Its fall in this step: slower in space.
    virtual void fall();
    rt::SpriteId left_leg = rt::no_sprite; // its picture decides its side
};

// A squirted ball: flies straight, no gravity, until it bursts on a tile, a wall or a platform ahead.
class mustard_ball : public enemy_danger {
  public:
    enum : int {
        al_trail = 0, // a puff behind it, every 12 frames
        ev_burst = 0  // user event: the burst (others may run it)
    };
    rt::Layer* tiles = nullptr;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_animation_end() override;
    bool flying_left() const;

  private:
    rt::SpriteId start_left = rt::no_sprite, start_right = rt::no_sprite;
    rt::SpriteId fly_left = rt::no_sprite, fly_right = rt::no_sprite;
};
