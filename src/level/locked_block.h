#pragma once
// A solid block opened by its key: user event 0 (`fire_button_block`, after the key set `go_delay` in
// seconds) opens it after `go_delay` + `extra_delay` seconds in a short turning animation, after which it
// is removed (by its room's rule `boss8_key_hole` it stays as an open hole, image `button_block_open`, which
// the walls test treats as passable). User event 1 (`reset_lock`) closes an opened block again.
#include "runtime/world.h"
#include "shared/walls.h"

class block_turn;

class locked_block : public walls {
  public:
    double lock_number = 0;        // level data
    double extra_delay = 0;        // level data, seconds
    bool boss_hole_sensor = false; // level data
    double go_delay = 0;           // seconds, written by the key
    bool go = false;
    bool reset = false;
    rt::Ref<rt::Entity> turn_block;

    void on_alarm(int n) override;
    void on_user(int n) override;
};
