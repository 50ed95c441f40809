#pragma once
// Timer blocks: fired by their timer button, a block switches on (a reverse block off) for a countdown
// that ticks faster and faster, then switches back. While on it is solid ground; a reverse block that is
// on is deadly too, except in possum mode.
#include "runtime/world.h"
#include "shared/walls.h"

class timer_block : public rt::Entity {
  public:
    // Run by the timer buttons of its number.
    enum : int { ev_fire_timer_block = 0 };
    bool reverse = false;     // level data: on at rest, and a firing switches it off
    double button_number = 0; // level data
    bool go = false;          // counting down
    double timer = 0;         // seconds to the next tick
    bool tock = false;        // the last tick sounded `tick`
    bool make_sound = false;  // this block's ticks are heard (set by the timer button)
    rt::Ref<rt::Entity> solid_part, deadly_part;
    // Its images (on, off, and the flash of a tick), found at its creation.
    rt::SpriteId on_id = rt::no_sprite, off_id = rt::no_sprite, flash_id = rt::no_sprite;

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_destroy() override;

  private:
    void switch_on();
    void switch_off();
};

// The solid part of a block that is on.
class timer_block_solid : public walls {};
