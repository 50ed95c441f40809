#pragma once
// The hoppers: ground enemies that move by jumping. The fries hops along a ledge without pause and turns
// at its ends; one kind sleeps until the hero comes near, and a falling huge crate squashes it. The ice
// cream hops or throws its scoop up and catches it; the loaf leads three slices a few hops one way and
// back. The punk and the old ice block jump on the spot; the donut rolls from wall to wall.
#include "enemies/enemy_toolkit.h"

#include <vector>

// What every hopper keeps: the ground it patrols and the state of its hop.
class hopper : public enemy_danger {
  public:
    rt::Layer* tiles = nullptr;
    double gravity_speed = 48; // speed units: the cap of its fall
    bool on_ground = true;
    bool on_platform = false; // nothing sets it in these kinds
    bool ground_check = false;
    double start_y = 0, start_bbox_bottom = 0;
    bool hopping = false;
    bool straight_up = false;
    bool left = false;
    bool dead = false;
    static constexpr double hop_across = 11.6; // speed units: the sideways speed of a patrol hop

    void on_create() override;
    void on_animation_end() override;

  protected:
    // Shows a look from frame 0; a hop look holds its last frame.
    void show_look(rt::SpriteId s);
    std::vector<rt::SpriteId> held_looks;
    // The ledge's end ahead of a patroller facing that way: the tile `below` px under its patrol height at
    // the edge of its 32-px column is empty, or the tile 2 px beyond its box and `up` px above the patrol
    // height is solid.
    bool ledge_end(bool facing_left, double below, double up) const;
    // Turns a patroller round at its ledge's end: the hop drops straight down. One boxed in on both sides
    // would turn back and forth, landing again every frame and never hopping: it keeps its facing.
    void turn_at_ledge_end(double below, double up);
    // The patrol hop: up at `up` speed units in `look`, sideways the way it faces when `across`.
    void patrol_hop(double up, rt::SpriteId look, bool across = true);
};
RT_CODE_BASE(hopper, enemy_danger);

class freaky_fries : public hopper {
  public:
    enum : int {
        al_hop = 0,        // the next hop (a landing re-arms it)
        al_snooze = 1,     // a Z while asleep, every 42 frames
        al_wake_check = 2, // every 6 frames while sleeping: is the hero near?
        al_exclamation = 3,
        al_squash_end = 4,
        ev_hop = 0 // user event: the patrol hop
    };
    // Level data.
    bool sleeping = false;
    bool conveyor = false; // hops straight up instead of sideways
    // Own state.
    bool squashed = false;
    bool charging = false; // awake after sleeping
    rt::Ref<rt::Entity> exclamation;
    bool snore = false; // the next Z snores
    std::vector<rt::Ref<rt::Entity>> snooze_z_list;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;

  private:
    bool boxed_in() const; // both turn tests hold: it hops on the spot
    rt::SpriteId sleep_look = rt::no_sprite, squashed_look = rt::no_sprite;
    rt::SpriteId idle_left = rt::no_sprite, idle_right = rt::no_sprite;
    rt::SpriteId hop_left = rt::no_sprite, hop_right = rt::no_sprite;
};

// What jumps on the spot shares: the crouch, the launch and the landing where it started, with its thud
// (or splash), rumble and puffs.
class spot_jumper : public hopper {
  public:
    enum : int {
        al_rise = 1,   // the jump look
        al_launch = 2, // it leaves the ground
        ev_jump = 0    // user event: the jump call
    };
    bool splash = false; // level data: lands in a splash

    void on_step() override;
    void on_alarm(int n) override;

  protected:
    double launch_speed = 80; // speed units, upward
    rt::SpriteId jump_look = rt::no_sprite;
    // The look and the next jump once it has landed from a jump.
    virtual void landed() = 0;
    virtual void in_air() {}
};
RT_CODE_BASE(spot_jumper, hopper);

// A punk that jumps on the spot at a steady beat, thudding down where it started.
class pizza_punk : public spot_jumper {
  public:
    enum : int { al_jump = 0 }; // the jump call, 30 frames after each landing
    // Level data (`straight_up` and `splash` too).
    double delay = 0; // seconds before the first jump, after the first second

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    void landed() override;

  private:
    rt::SpriteId idle = rt::no_sprite, crouch = rt::no_sprite;
};

// The old ice block jumps only when asked, and only from the ground: the hero's every jump asks it.
class iceblock_old : public spot_jumper {
  public:
    enum : int { al_idle = 0 }; // the idle look, 12 frames after a landing
    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    void landed() override;
    void in_air() override;

  private:
    rt::SpriteId idle_left = rt::no_sprite, idle_right = rt::no_sprite, jump_left = rt::no_sprite,
                 jump_right = rt::no_sprite, fall_left = rt::no_sprite, fall_right = rt::no_sprite,
                 land_left = rt::no_sprite, land_right = rt::no_sprite;
};

// The scoop the ice cream throws up and catches; the ice cream moves and removes it.
class idiot_icecream_scoop : public enemy_danger {};

// Hops along its ledge; after each landing a coin decides between the next hop and a throw of its scoop.
class idiot_icecream : public hopper {
  public:
    enum : int {
        al_hop = 0,
        al_idle = 1,   // the idle look after a landing or a catch
        al_charge = 2, // the wind-up of a throw
        al_throw = 3,
        al_scoop_down = 4,
        al_catch = 5,
        ev_hop = 0 // user event: the patrol hop
    };
    bool sleeping = false; // level data, never read
    bool shooting = true;  // a throw is under way: no landing, no sideways speed
    rt::Ref<idiot_icecream_scoop> scoop;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    rt::SpriteId idle_l = rt::no_sprite, idle_r = rt::no_sprite, charge_l = rt::no_sprite,
                 charge_r = rt::no_sprite, shoot_l = rt::no_sprite, shoot_r = rt::no_sprite,
                 hop_l = rt::no_sprite, hop_r = rt::no_sprite, land_l = rt::no_sprite, land_r = rt::no_sprite;
};

// The outline drawn behind a loaf or a slice; its owner places it every frame.
class lazy_loaf_outline : public rt::Entity {};

class lazy_loaf_slice;

// A loaf or one of its slices: they wait, hop together a few times one way, turn and hop back.
class bread : public hopper {
  public:
    enum : int {
        al_crouch = 0, // the crouch before a hop
        al_stand = 1,  // go, and the stand look
        al_turn = 2,   // the row turns round (the loaf sets it on all four)
        al_hop = 3,
        ev_hop = 0 // user event: the patrol hop
    };
    double max_hops = 2; // level data (the slices get the loaf's)
    bool sleeping = false;
    std::vector<rt::Ref<lazy_loaf_slice>> slice_list;
    rt::Ref<lazy_loaf_outline> outline;
    int number = 1;   // 1 for the loaf, 2 to 4 for the slices
    double delay = 0; // seconds: a slice's start delay
    bool go = false, stop = false;
    int hops = 0; // hops to the left minus hops to the right
    double target_x = 0;
    bool shooting = false; // never set

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    // The loaf stops the row at its hop count or at a ledge or wall ahead.
    virtual void watch_ahead() {}
    virtual void stopped() {}

  private:
    rt::SpriteId stand_l = rt::no_sprite, stand_r = rt::no_sprite, crouch_l = rt::no_sprite,
                 crouch_r = rt::no_sprite, outline_look = rt::no_sprite, crouch_outline = rt::no_sprite;
};
RT_CODE_BASE(bread, hopper);

class lazy_loaf_slice : public bread {};

class lazy_loaf : public bread {
  public:
    void on_create() override;

  protected:
    void watch_ahead() override;
    void stopped() override;
};

// Rolls from wall to wall, faster and faster, and bounces back from each wall and from other donuts.
class dodgy_donut : public hopper {
  public:
    enum : int {
        al_roll_right = 0, // it rolls off again away from a wall on its left
        al_roll_left = 1   // ... on its right
    };
    bool face_left = true;   // level data
    double charge_speed = 0; // px per frame: its top rolling speed
    bool charging = true, stunned = false, bounce = false;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;

  private:
    void hit(bool on_left);
    rt::SpriteId look_left = rt::no_sprite, look_right = rt::no_sprite, bounce_look = rt::no_sprite;
};
