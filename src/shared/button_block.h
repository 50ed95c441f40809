#pragma once
// A solid block opened by its button group (user event 0, `fire_button_block`, after the caller set
// `go_delay` in seconds). Where its room's rule `button_blocks_stay_open` says so (shared/rooms.h) an opened
// block stays, showing `button_block_open`, which the walls test treats as passable; user event 1
// (`reset_button_block`) closes it again. This is its public header, read by earlier folders; its behaviour
// is built in src/hazards/.
#include "runtime/world.h"
#include "shared/walls.h"

class button_block : public walls {
  public:
    // Run by the button groups (floor, timer and boss buttons, the sky exit) and, the closing, by bosses.
    enum : int { ev_fire_button_block = 0, ev_reset_button_block = 1 };
    double button_number = 0;      // level data
    bool boss_hole_sensor = false; // level data: bosses fall through such a block once it is open
    double go_delay = 0; // seconds: written by floor, timer and boss buttons, the big button and the sky exit
    bool go = false;     // fired and not reset
    bool reset = false;  // closing
    rt::Ref<rt::Entity> turn_block;
    // Its images, found at its creation: closed, hidden (opening), open (where blocks stay open) and turning
    // (closing).
    rt::SpriteId closed_id = rt::no_sprite, hidden_id = rt::no_sprite, open_id = rt::no_sprite,
                 turning_id = rt::no_sprite;

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};
