#pragma once
// The barrel cranes: a crane above an arena with a barrel on its claw. A drop lets the barrel fall and
// loads the next one 120 frames later; a drop asked for while it loads, or with nothing on the claw, does
// nothing. The factory boss's crane stands still and loads at its creation; boss 6's crane travels to and
// fro between the arena's boundaries, loads when its fight starts, and retracts at its defeat.
//   user event 0  retract_crane       boss 6's crane: run by boss 6 at its defeat
//   user event 1  load_crane_barrel   at the factory crane's creation, boss 6's fight start, and alarm 5
//   user event 2  drop_crane_barrel   run by the arena's boss button (code 103, or code 6)
#include "bosses/boss6_barrel.h"

class barrel_crane : public rt::Entity {
  public:
    enum : int { ev_retract_crane = 0, ev_load_crane_barrel = 1, ev_drop_crane_barrel = 2 };
    enum : int {
        al_claw_closed = 1, // the claw grips the arriving barrel
        al_ready = 2,       // loaded: a drop may come
        al_removed = 3,     // boss 6's crane: gone 60 frames into its retreat
        al_load = 5         // the next barrel, 120 frames after a drop
    };
    rt::Ref<boss6_barrel> barrel; // the barrel on its claw
    bool stopped = false;         // loading, or dropped and waiting to load

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_alarm(int n) override;

  protected:
    rt::SpriteId closed = rt::no_sprite, open = rt::no_sprite;
    double barrel_x() const;
    virtual bool ignores_commands() const { return false; }
    virtual void on_ready() {} // loaded, 24 frames after the load
    virtual void retract_crane() {}
    void load_crane_barrel();
    void drop_crane_barrel();
};
RT_CODE_BASE(barrel_crane, rt::Entity);

class k4_boss3_crane : public barrel_crane {
  public:
    void on_create() override;
};

class boss6_crane : public barrel_crane {
  public:
    double move_speed = 9; // speed units
    double left_margin = 0, right_margin = 0;
    bool right = false; // travelling right
    bool stop = false;  // retracting: it ignores every command

    void on_create() override;
    void on_step() override;

  protected:
    bool ignores_commands() const override { return stop; }
    void on_ready() override;
    void retract_crane() override;
};
