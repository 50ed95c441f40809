#pragma once
// Button-linked doors, solid to the hero's sideways motion. Fired by their timer button, a door jumps
// 128 px open in 12 frames (the upside door downward), holds for 36 frames from the firing and slides back
// at move_speed x stencyladjust px per frame, landing with a thud. Its deadly edge is a hazard part it
// carries along.
#include "runtime/world.h"
#include "shared/hazards.h"

// The two kinds are separate types: a test against one never meets the other.
class danger_door_base : public rt::Entity {
  public:
    // Run by the timer buttons of its number.
    enum : int { ev_fire_door = 0 };
    double move_speed = 4;    // level data, x stencyladjust
    double button_number = 0; // level data
    bool ignore_hard_mode = false;
    double start_y = 0;   // the rest position
    bool go = false;      // lifted and holding
    bool in_place = true; // resting
    bool on_screen = false;
    rt::Ref<rt::Entity> hurt_part;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_destroy() override;

  protected:
    // +1 for a door that opens upward and falls back down, -1 for the upside door.
    virtual double fall_sign() const = 0;
    virtual const rt::TypeInfo& hurt_type() const = 0;
};
RT_CODE_BASE(danger_door_base, rt::Entity);

class danger_door : public danger_door_base {
  protected:
    double fall_sign() const override { return 1; }
    const rt::TypeInfo& hurt_type() const override;
};
class upside_danger_door : public danger_door_base {
  protected:
    double fall_sign() const override { return -1; }
    const rt::TypeInfo& hurt_type() const override;
};

// The deadly edges of the doors.
class danger_door_hurt : public hazards {};
class upside_danger_door_hurt : public hazards {};
