#pragma once
// The boss button: the hero (or a crate) presses it; when every button of its group is held, the group
// fires: the group's button blocks open, the boss fans switch, the code's weapon is set going, the buttons
// fired before come back up and this one sinks. Bosses sink every button at their defeat and disable them
// while they fall into a hole.
//   user event 0  raise_boss_buttons (run by the firing button, and by alarm 5 for code 103)
//   alarm 4       re-armed, 24 steps after a raise
//   alarm 5       code 103: rises again, 60 steps after the firing
//   alarm 6       code 103: moves to its other side, 24 steps after the firing
#include "runtime/world.h"

#include <vector>

class boss_button : public rt::Entity {
  public:
    enum : int { ev_raise_boss_buttons = 0, al_rearm = 4, al_raise_self = 5, al_switch_side = 6 };
    // Level data.
    bool hide = false; // out of play (starts sunk when set); written by bosses through sink_boss_buttons
    double button_number = 0;
    double boss = 1; // the code: what the group's firing sets going
    // State.
    bool disable = false; // written by walker bosses falling into a hole and landing
    bool dude_check = false;
    bool button_is_pressed = false;
    bool unlocked = false;
    bool all_buttons_are_down = false;
    bool last = false;
    std::vector<rt::Ref<boss_button>> button_list;
    std::vector<rt::Ref<rt::Entity>> lock_list;
    std::vector<rt::Ref<rt::Entity>> fan_list;
    bool left = false; // level data: its side's set (boss 11's arena), or code 103's side
    double leftx = 0, rightx = 0;
    double up_y = 0; // y when raised
    rt::SpriteId up_id = rt::no_sprite, down_id = rt::no_sprite;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    // The defeated boss's command: down to 32 px below its raised place over 18 steps, out of play, with
    // any pending raise, side switch or re-arming called off (so it stays down, and never sinks twice).
    void sink();
    int code() const;

  private:
    bool touched() const;
    void press();
    void weapon();
    void fire();
    void raise_boss_buttons();
    void switch_boss_button_side();
};
