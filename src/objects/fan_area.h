#pragma once
// The updraft of a fan, made 250 px above it. It fades in by 0.025 every 6 frames up to 0.3; the hero is
// lifted only from alpha 0.15 on. User event 1 fades it out (0.05 every 6 frames) and removes it.
#include "runtime/entity.h"

class fan_area : public rt::Entity {
  public:
    enum : int { ev_fade_out = 1 };
    bool silent = false; // level data
    bool fade = false;

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};
