#pragma once
// A floating crate: a platform that bobs on water by its bobbing offset and holds still while the hero
// stands on it, returning to its rest a pixel per frame afterwards. The chair prop bobs the same way.
#include "runtime/world.h"
#include "shared/platforms.h"

// Swings between 0 and 4 px below its start: a move of 24 frames every 30, down then up.
class bobber : public rt::Entity {
  public:
    enum : int { al_bob = 0 };
    bool down = true; // the next swing goes down
    void on_create() override;
    void on_alarm(int n) override;
};
RT_CODE_BASE(bobber, rt::Entity);

class float_crate_offset : public bobber {};

// Where a floater rests: its start height plus its bobbing offset; by the room's rule
// `crates_ride_boss13_water` the arena water's surface less 14 instead of the start (the start when the room
// has no such water).
double floating_rest_y(double start_y, const rt::Ref<rt::Entity>& offset);
class floating_chair_l : public bobber {};

class float_crate : public platforms {
  public:
    // Level data it carries and does not read.
    bool has_spring = false, non_stick = false, can_make_noise = false, stay_above_start_y = false;
    double start_y = 0;
    bool sink = false;         // the hero stands on it
    bool water_moving = false; // its water carries it to the target at once
    rt::Ref<rt::Entity> offset;
    double target_y = 0;
    bool rotator_object = false, set_path = false;
    double tracker_x_speed = 0;
    void on_create() override;
    void on_step() override;
};
