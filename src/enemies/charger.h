#pragma once
// The charger template: a ground enemy that strolls along a floor, turning at ledges and tile walls,
// notices the hero when he comes near, shouts, hops and then runs at full tilt, skidding round when he
// gets behind it and bouncing off walls with a thud. It dies on hazards (other than sundaes) and huge
// crates, flung up and falling through everything, and sinks in quicksand for good.
//
// A member derives from `charger_body<Category>` (shared/charger_fields.h), whose handlers run the
// functions below with the member's `charger_kind`; its registration declares the level data and
// collisions with `charger::declare(t)`. Another entity may derive from `charger_fields` alone and run
// the functions itself.
// The parts of the step are public so that other chargers (the final boss's ride) can take some of them.
#include "enemies/enemy_toolkit.h"
#include "runtime/names.h"
#include "runtime/types.h"
#include "shared/charger_fields.h"

// What sets a member apart from the reference member, the sundae.
struct charger_kind {
    // The looks by role, resolved into `charger_fields::looks` at creation.
    const rt::SpriteName *wander_left, *wander_right, *idle_left, *idle_right, *run_left, *run_right,
        *dead_left, *dead_right;
    const rt::SoundName* notice_sound;
    bool starts_idle = false; // the first look is idle-left even while it wanders
    // Runs away from the hero: the notice faces away, the exclamation follows it, the turn check flees
    // instead of chasing and never gives up, the stun lasts 6 after a left wall and 12 after a right one,
    // the run resumes away from the wall, and the periodic notice check stops once it runs.
    bool flees = false;
    bool hearts = true; // gives off rising hearts while charging
};

namespace charger {

enum : int {
    al_check = 0,      // on-screen and notice check, every 6 frames
    al_run_right = 1,  // 18 after a notice that faces right: the run-right look
    al_drop_mark = 2,  // 24 after a notice: the exclamation goes
    al_run_left = 3,   // 18 after a notice that faces left: the run-left look
    al_turn_check = 4, // every 24 frames: turn, or count toward giving up
    al_skid_end = 5,   // 42 after a turn (a fleeing turn to the left: 12)
    al_heart = 6,      // every 18 frames: a heart while charging
    al_stun_end = 7    // 12 after a wall bounce
};

// The level data (`wait`, `can_give_up`, `face_left`) and the collisions the deaths and the quicksand need.
template <class T> void declare(rt::TypeBuilder<T>& t);

void create(rt::Entity& e, charger_fields& f, const charger_kind& k);
void step(rt::Entity& e, charger_fields& f, const charger_kind& k);
void end_step(rt::Entity& e, charger_fields& f, const charger_kind& k);
void alarm(rt::Entity& e, charger_fields& f, const charger_kind& k, int n);
void collision(rt::Entity& e, charger_fields& f, const charger_kind& k, rt::Entity& other);

// --- parts of the step ----------------------------------------------------------------------------------

// The speeds of a charger (px per frame): walk 4, charge 18 (27 in hard mode), fall cap 48 speed units.
void set_speeds(charger_fields& f);
// Refreshes `on_screen` (origin strictly inside the view) and takes the hero at the first check on screen.
// Returns the hero when he was already known and still exists, else null.
rt::Entity* look_around(const rt::Entity& e, charger_fields& f);
// |hero x - centre|, stored in `x_distance`.
double measure(const rt::Entity& e, charger_fields& f, const rt::Entity& hero);
// Gravity: a steady sink of 3 speed units in quicksand, else 2 acceleration units a frame up to
// `gravity_speed` (0.9 up to half of it in a "Space" level).
void fall(rt::Entity& e, const charger_fields& f);
// A solid tile at the bottom-left or 1 px left of the bottom-right corner, ceil(vspeed) below: the fall
// stops there, the body first stepped down until it stands on the tile (never further than that speed).
// Sets `ground_check`; returns whether it landed.
bool land_on_tiles(rt::Entity& e, charger_fields& f);
// A `walls` instance (not an opened button block) in the way of the vertical speed: the body steps up to
// it and stops, which counts as ground even while rising. Sets `ground_check`; returns whether it landed.
bool land_on_walls(rt::Entity& e, charger_fields& f);
// The touch of a quicksand strip: recorded with its own y, acted on by the next step.
void touch_quicksand(const rt::Entity& e, charger_fields& f);
// A `walls` instance other than an opened button block at the box moved by (dx, dy).
rt::Entity* wall_at(const rt::Entity& e, double dx, double dy);

} // namespace charger

// The rising heart a sundae gives off while it charges: 42 px up in 18 frames, gone 36 after its creation.
class heart : public rt::Entity {
  public:
    enum : int { al_remove = 0 };
    void on_create() override;
    void on_alarm(int n) override;
};

// --- template definitions -------------------------------------------------------------------------------

namespace charger {
void declare_collisions(std::vector<rt::TypeInfo* const*>& out);
} // namespace charger

template <class T> void charger::declare(rt::TypeBuilder<T>& t) {
    t.field("wait", &charger_fields::wait, false);
    t.field("can_give_up", &charger_fields::can_give_up, false);
    t.field("face_left", &charger_fields::face_left, false);
    std::vector<rt::TypeInfo* const*> others;
    declare_collisions(others);
    for (rt::TypeInfo* const* o : others)
        t.collides(o);
}
