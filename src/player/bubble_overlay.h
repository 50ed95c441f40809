#pragma once
// The big bubble drawn around a captured hero. The hero keeps it centred on itself; it bursts the capture
// (the hero's pop_bubble) when a solid tile lies just above it or when it touches a crate, a danger door,
// a flipper, a spring or a wall.
#include "runtime/world.h"

class kibbet;

class bubble_overlay : public rt::Entity {
  public:
    rt::Ref<kibbet> owner;

    void on_step() override;
    void on_collision(rt::Entity& other) override;

  private:
    void pop();
};
