#pragma once
// The shooters: food enemies that stay where they are placed and shoot from there. The hotdog jumps and
// launches a sausage that hops along in high bounces; the corn shoots a popcorn that pops after its first
// bounce into four popped corns, which bounce once more and vanish in puffs of air. The chocolate waits for
// the hero to come close and shoots its block straight up out of itself.
#include "enemies/enemy_toolkit.h"

// A shot that hops along, bouncing at every landing, until it splats against something ahead.
class bouncing_shot : public enemy_danger {
  public:
    double gravity_speed = 32; // speed units: the cap of its fall
    bool dead = false;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void splat();

  protected:
    // Before the bounces (the sausage's conveyor) and between the splat tests and gravity (its speed).
    virtual void before_bounces() {}
    virtual void set_speed_across() {}
    virtual void bounced() {}
    virtual double fall_cap() const { return gravity_speed; }
};
RT_CODE_BASE(bouncing_shot, enemy_danger);

class hotdog_sausage : public bouncing_shot {
  public:
    bool conveyor_right_check = false; // touched a right-running conveyor since the last step
    bool on_conveyor_right = false;
    bool speedup = false, slowdown = false; // set on entering such a zone, for good

    void on_create() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void before_bounces() override;
    void set_speed_across() override;

  private:
    rt::SpriteId left_look = rt::no_sprite;
};

// The popcorn and the pieces it pops into: the first bounce arms the pop, 18 frames later.
class popcorn_base : public bouncing_shot {
  public:
    enum : int { al_pop = 0 };
    int bounce_count = 0;
    int bounce_threshold = 1;
    bool detonate = false;

    void on_create() override;

  protected:
    void bounced() override;
    double fall_cap() const override { return gravity_speed * 0.75; }
};
RT_CODE_BASE(popcorn_base, bouncing_shot);

class popcorn : public popcorn_base {
  public:
    void on_alarm(int n) override;
};

class popped_corn : public popcorn_base {
  public:
    void on_alarm(int n) override;
};

class horrid_hotdog : public enemy_danger {
  public:
    enum : int {
        al_shot = 0, // the shot falls due, every `frequency` seconds
        al_sound = 1 // the shot's sound, 6 frames into the jump
    };
    double frequency = 4; // level data: seconds between shots
    bool left = true;     // level data: shoots to the left

    void on_create() override;
    void on_alarm(int n) override;
    void on_animation_end() override;

  private:
    rt::SpriteId normal = rt::no_sprite, jump_left = rt::no_sprite, jump_right = rt::no_sprite;
    rt::SpriteId shoot_left = rt::no_sprite, shoot_right = rt::no_sprite;
    rt::SpriteId sausage_l = rt::no_sprite, sausage_r = rt::no_sprite;
};

class corn : public enemy_danger {
  public:
    enum : int {
        al_shot = 0,   // the attack falls due, every `frequency` seconds after the first
        al_release = 1 // the popcorn leaves, 6 frames into the attack
    };
    double frequency = 4; // level data
    bool left = true;     // level data: faces and shoots to the left
    double delay = 0;     // level data: seconds added before the first shot

    void on_create() override;
    void on_alarm(int n) override;
    void on_animation_end() override;

  private:
    rt::SpriteId idle_left = rt::no_sprite, idle_right = rt::no_sprite;
    rt::SpriteId attack_left = rt::no_sprite, attack_right = rt::no_sprite;
};

// The chocolate's block and back piece have no behaviour: the block is moved by its chocolate's tweens and
// rises out from between the chocolate and the back piece.
class chocolate_block : public enemy_danger {};
class cheeky_chocolate_back : public rt::Entity {};

class cheeky_chocolate : public enemy_danger {
  public:
    enum : int {
        al_sink = 0,  // the block sinks home
        al_home = 1,  // the block is home
        al_ready = 2, // it may shoot again
        ev_shoot = 0  // user event: the shot; only its own step runs it
    };
    bool shooting = false;
    bool on_screen = false;   // refreshed at the start of every step
    rt::Ref<rt::Entity> dude; // the hero, taken in its first step
    rt::Ref<chocolate_block> block;
    rt::Ref<cheeky_chocolate_back> back;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_animation_end() override;

  private:
    bool first_step = true;
    rt::SpriteId normal = rt::no_sprite, shoot = rt::no_sprite;
};
