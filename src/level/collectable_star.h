#pragma once
// The level's one star: touching it makes the hero carry it (the hero's `star_collected`). A star whose
// level is already in `stars_list` is drawn half transparent outside timer mode, and acts the same.
#include "runtime/world.h"

class collectable_star : public rt::Entity {
  public:
    bool got = false;
    bool up = false;
    double hover_distance = 8;
    rt::TweenId tween = 0;
    int level_number = 0;
    double key_number = 0; // level data; only the unlock event reads it
    bool unlocked = false;

    void on_create() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_user(int n) override; // 0: unlock event (nothing runs it)
};
