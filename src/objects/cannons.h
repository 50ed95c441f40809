#pragma once
// Fixed cannons, solid like walls, that fire cannon balls along one axis at a fixed period.
//   user event 0  fire_cannon   one shot (its own period, `cannon_start`, the boss buttons)
//   alarm 0       the next periodic shot;   alarm 1  a boss cannon withdraws into its wall
// `cannon_left` fires right, `cannon_right` left, `cannon_up` up and `cannon_down` down. A ball flies
// straight until it meets a collision tile, a wall, a one-way platform or a danger door and bursts (its
// user event 0, `burst_cannon_ball`); a fan's updraft bends it upward.
#include "runtime/names.h"
#include "shared/hazards.h"
#include "shared/walls.h"

#include <string>

struct RoomRules;

class cannon_base : public walls {
  public:
    enum : int { ev_fire_cannon = 0 };
    enum : int { al_fire = 0, al_boss_hide = 1 };
    // Level data.
    double delay = 0;             // seconds before the first shot (0.1 s is added at creation)
    double cannonball_speed = 20; // x stencyladjust px per frame
    double frequency = 2;         // seconds between shots
    bool boss_cannon = false;     // fired only by its boss buttons; withdraws after each shot
    double boss_cannon_number = 0;
    bool hide = false; // withdrawn into its wall (placed 32 px left of its room position)
    bool wait_for_trigger = false;
    bool break_cannon = false; // a wreck in possum mode (never on a `cannon_right`)

    void fire_cannon();

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

    // What sets the four kinds apart.
    struct Kind {
        double dx, dy;                      // the direction of its shot
        const rt::SpriteName* ball_sprite;  // the ball's image, which fixes the axis of its tile test
        double ball_x, ball_y;              // where the ball is made, from the cannon's position
        const rt::SpriteName* idle_sprite;  // at rest
        const rt::SpriteName* shoot_sprite; // the shot, played once
        bool RoomRules::*hard_keeps_period; // the room rule by which hard mode keeps the period
        bool breaks_in_possum;              // with `break_cannon`
        double hide_dx;                     // a boss cannon's withdrawal (0: never withdraws)
    };
    virtual const Kind& kind() const = 0;

  private:
    rt::SpriteId idle_ = rt::no_sprite, shoot_ = rt::no_sprite;
    void smoke_puffs();
    void withdraw();
};
RT_CODE_BASE(cannon_base, walls);

class cannon_left : public cannon_base {
  public:
    const Kind& kind() const override;
};
class cannon_right : public cannon_base {
  public:
    const Kind& kind() const override;
};
class cannon_up : public cannon_base {
  public:
    const Kind& kind() const override;
};
class cannon_down : public cannon_base {
  public:
    const Kind& kind() const override;
};

// The projectile: lethal to the hero, a hit to a boss.
class cannon_ball : public hazards {
  public:
    enum : int { ev_burst_cannon_ball = 0 };
    enum : int { al_smoke = 0 };
    bool fan_check = false;    // touched an updraft in the last frame
    bool on_fan = false;       // in an updraft
    bool fan_entered = false;  // has been in one (its entry speed is known)
    double original_speed = 0; // vertical speed when it entered the updraft
    bool ignore_fan = false;   // by the room's rule

    bool horizontal() const; // its image flies along x
    void burst_cannon_ball();

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;

  private:
    rt::SpriteId left_ = rt::no_sprite, right_ = rt::no_sprite;
    bool hits_tile() const;
    bool hits_solid() const;
};

// Fires every waiting side cannon once, at the first touch of a riding hero.
class cannon_start : public rt::Entity {
  public:
    bool done = false;
    void trigger();
};

// The wreck put in place of a cannon in possum mode.
class broken_cannon : public walls {};
