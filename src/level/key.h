#pragma once
// A key: its first use (user event 0, `use_key`, run by the hero on contact) opens every `locked_block`
// whose `lock_number` equals `key_number`, the i-th after 0.4 + 0.2 * i seconds, then removes the key.
// Alarm 1 (`start_key_hover`) turns the hover back on after a boss has moved the key into place.
#include "runtime/world.h"

class key : public rt::Entity {
  public:
    double key_number = 0; // level data
    bool unlocked = false;
    bool hover_movement = true;
    bool up = false;
    double hover_distance = 8;
    rt::TweenId tween = 0;

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};

// Opens every `locked_block` of `number`, the i-th after 0.4 + 0.2 * i seconds. Returns how many.
int open_locked_blocks(double number);
