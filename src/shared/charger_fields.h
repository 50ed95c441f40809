#pragma once
// The state every charging enemy carries (sundae, maureen, cheese) and that the final boss's ride reuses.
// Speeds are stored in px per frame (already multiplied by the speed unit). The behaviour that reads and
// writes these fields is in src/enemies/charger.*; springs and flippers write the speeds of a charger
// that is a `sick_sundae`, and the hero's hurtbox reads its `dead`.
#include "runtime/world.h"

// A charger's eight looks by role; the logic tests the current look (a run look gives the charge its
// direction, the idle look after a bounce the side of the wall).
struct charger_looks {
    rt::SpriteId wander_left = rt::no_sprite, wander_right = rt::no_sprite;
    rt::SpriteId idle_left = rt::no_sprite, idle_right = rt::no_sprite;
    rt::SpriteId run_left = rt::no_sprite, run_right = rt::no_sprite;
    rt::SpriteId dead_left = rt::no_sprite, dead_right = rt::no_sprite;
};

struct charger_fields {
    // Level data.
    bool wait = false;        // stands idle until it notices the hero
    bool can_give_up = false; // a charge may end when the hero stays out of reach
    bool face_left = false;   // wandering left; turns rewrite it

    rt::Layer* collision_tile_map_id = nullptr;
    charger_looks looks;
    bool wander = true;
    bool charging = false;
    bool stunned = false;
    bool slow_down = false; // skidding after a turn
    bool bounce = false;    // in the air after a wall bounce
    bool dead = false;      // flung off; falls through everything
    bool going_left = false;
    rt::Ref<> dude; // the hero, taken at the first on-screen check
    bool on_screen = false;
    rt::Ref<> exclamation;
    bool in_quicksand = false;
    bool quicksand_check = false; // touched a quicksand strip in the last collision phase
    double quicksand_y = 0;       // its own y at that touch
    double walk_speed = 0, charge_speed = 0, gravity_speed = 0;
    double x_distance = 0;
    int give_up = 0;
    int bounce_count = 0; // kept; wall bounces are not counted
    bool on_ground = false, ground_check = false;
    bool blocked_left = false, blocked_right = false;
    bool blocked_left_check = false, blocked_right_check = false;
};

struct charger_kind;

// A charger entity of a category (`hazards` for the sundae and the maureen): its handlers run the charger
// template (src/enemies/charger.*) with the member's `kind()`.
template <class Category> class charger_body : public Category, public charger_fields {
  public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;

  protected:
    // How this member differs from the template's defaults.
    virtual const charger_kind& kind() const = 0;
};
