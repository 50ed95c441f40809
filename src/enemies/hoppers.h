#pragma once
// The hoppers: ground enemies that move by jumping. The fries hops along a ledge without pause and turns
// at its ends; one kind sleeps until the hero comes near, and a falling huge crate squashes it.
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

    void on_create() override;
    void on_animation_end() override;

  protected:
    // Shows a look from frame 0; a hop look holds its last frame.
    void show(rt::SpriteId s);
    std::vector<rt::SpriteId> held_looks;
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
    bool turn_test(bool facing_left) const;
    bool boxed_in() const; // both turn tests hold: it hops on the spot
    rt::SpriteId sleep_look = rt::no_sprite, squashed_look = rt::no_sprite;
    rt::SpriteId idle_left = rt::no_sprite, idle_right = rt::no_sprite;
    rt::SpriteId hop_left = rt::no_sprite, hop_right = rt::no_sprite;
};

// A punk that jumps on the spot at a steady beat, thudding down where it started.
class pizza_punk : public hopper {
  public:
    enum : int {
        al_jump = 0,   // the jump call
        al_rise = 1,   // the jump look
        al_launch = 2, // it leaves the ground
        ev_jump = 0    // user event: the jump call
    };
    // Level data (`straight_up` too).
    bool splash = false;
    double delay = 0; // seconds before the first jump, after the first second

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    rt::SpriteId idle = rt::no_sprite, crouch = rt::no_sprite, jump = rt::no_sprite;
};
