#pragma once
// The crane's explosive barrel. It hangs from a crane's claw (the crane places it) until the crane lets
// go; then it falls, and on meeting the hero or a barrel-hit boss, or on reaching the room's bottom, it
// stops, turns white and explodes 6 frames later. The explosion, not the barrel, is what hurts.
//   user event 0  detonate_barrel   run by itself
//   user event 1  release_barrel    run by the crane that holds it (boss 6's, or the factory boss's)
//   alarm 0       the explosion, 6 frames after the detonation
// Written by the cranes: `x` every frame while it hangs, and its descent tween when loaded.
#include "runtime/world.h"

class boss6_barrel : public rt::Entity {
  public:
    enum : int { ev_detonate_barrel = 0, ev_release_barrel = 1 };
    enum : int { al_explode = 0 };
    bool can_fall = false; // released and not yet detonated
    bool flash_white = false;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

  private:
    std::vector<const rt::TypeInfo*> triggers; // the types whose touch sets it off
    void detonate_barrel();
};
