#pragma once
#include "objects/balloons.h"

// A big bubble rises slowly; the hero touching it while it shows its normal image is caught in it (the
// hero's own contact, in big_bubble.cpp), which removes it. Untaken, it bursts on the first ceiling or
// solid above it.
class big_bubble : public balloon_base {
  public:
    enum : int { al_path_step = 0, al_remove = 1 };
    bool floating() const { return shows_normal(); } // it can catch the hero
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};

class big_bubble_generator : public rt::Entity {
  public:
    enum : int { ev_release = 0 };
    enum : int { al_release = 0, al_small_bubble = 2 };
    double frequency = 8;
    double delay = 0;
    bool on_trigger = false;
    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};
