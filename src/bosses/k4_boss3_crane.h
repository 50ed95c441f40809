#pragma once
// The factory boss's crane: it stands still above the arena with a barrel on its claw. A drop lets the
// barrel fall and loads the next one 120 frames later; a drop asked for while it loads, or with nothing
// on the claw, does nothing.
//   user event 1  load_crane_barrel   at its creation and by its alarm 5
//   user event 2  drop_crane_barrel   run by the arena's boss button (code 103)
#include "bosses/boss6_barrel.h"

class k4_boss3_crane : public rt::Entity {
  public:
    enum : int { ev_load_crane_barrel = 1, ev_drop_crane_barrel = 2 };
    enum : int {
        al_claw_closed = 1, // the claw grips the arriving barrel
        al_ready = 2,       // loaded: a drop may come
        al_load = 5         // the next barrel, 120 frames after a drop
    };
    rt::Ref<boss6_barrel> barrel; // the barrel on its claw
    bool stopped = false;         // loading, or dropped and waiting to load

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_alarm(int n) override;

  private:
    rt::SpriteId closed = rt::no_sprite, open = rt::no_sprite;
    double barrel_x() const;
    void load_crane_barrel();
    void drop_crane_barrel();
};
