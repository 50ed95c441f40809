#pragma once
// The pushable crates. Every crate falls, rests on tiles, solids, platforms and other crates, rides
// moving and rotating platforms, sinks in quicksand, floats on rising water and is pushed by the hero,
// who writes its `hspeed` (the physics are in src/objects/crate_kinds.cpp). Every crate is also one-way
// ground for the hero.
#include "runtime/world.h"
#include "shared/crates.h"

class crate_base : public crates {
  public:
    enum : int { al_smoke = 2, al_fuse_flash = 3, al_fuse_unflash = 4, al_quicksand_puffs = 5 };
    // Level data.
    bool has_spring = false;         // a spring rides on its top (a big spring on a huge crate)
    bool non_stick = false;          // cannot be stood on while in the air
    bool can_make_noise = false;     // thuds when it lands
    bool stay_above_start_y = false; // riding, never lower than where it started
    bool not_in_grunce_mode = false; // does not exist in possum mode
    bool boss14_barrel = false;      // shows and smashes as a barrel
    bool floater = false;            // rides rising water
    bool no_push = false;            // can be stood on even in the air or non-stick
    bool ignore_quicksand = false;
    bool ignore_platform = false; // falls through platforms and rides none
    bool dont_restore = false;    // an exploded one is not replaced

    // State.
    rt::Layer* collision_tile_map_id = nullptr;
    double start_x = 0, start_y = 0;
    double gravity_speed = 0;
    bool on_ground = true;    // stood on something in its last step
    bool on_platform = false; // rides a platform (kept 6 frames past the last contact)
    bool on_tile = false;
    double ground_y = 0;
    bool blocked_left = false, blocked_right = false; // cannot move further that way
    rt::Ref<rt::Entity> current_platform;
    double platform_pos_x = 0;
    int platform_release_delay = 0;
    bool hit_stop = false;
    bool quicksand = false;
    double quicksand_y = 0;
    bool stop_floater = false;
    bool splash = false;
    rt::Ref<rt::Entity> spring;
    // The exploding crate's fuse, in frames.
    bool exploding_crate = false;
    bool detonate = false;
    double startfuse = 480, fuse = 480;
    bool smoke = false;
    // What riders read of a platform: a crate gives them no speed of its own.
    bool set_path = false, rotator_object = false;
    double tracker_x_speed = 0;
    int platform_threshold = 0;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;

  protected:
    virtual void burn_fuse() {}
    void physics();
    void after_physics();
    // Steps a pixel at a time by (dx, dy) signs until the next pixel would meet a member of t.
    void approach(int dx, int dy, const rt::TypeInfo& t, const rt::World::Skip& skip = nullptr);
    bool solid_at(double px, double py) const;
};
RT_CODE_BASE(crate_base, crates);

class crate : public crate_base {};
class big_crate : public crate_base {
  public:
    void on_destroy() override; // smash_big_crate
    bool shows_barrel() const;
};
class huge_crate : public crate_base {};
// Starts its fuse once moved off its start and blasts about 7 s later; a generator brings it back.
class exploding_crate : public crate_base {
  public:
    void on_alarm(int n) override;
    void on_destroy() override; // four slow pieces (a barrel explodes too)
    void blast();

  protected:
    void burn_fuse() override;
};

// Stops crates that touch it (they ride no platform again).
class crate_stop : public rt::Entity {};
