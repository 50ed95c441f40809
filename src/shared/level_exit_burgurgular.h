#pragma once
// The exit burglar: a goal that carries the hero out on its back, breaking through the brick wall. The
// hero walks to it like to a sibling and sets its alarm 0 36 frames after standing beside it.
//
// Events others run:
//   alarm 0       open_goal_dialog           its fixed twelve-paragraph conversation, once (possum mode:
//                                            straight to user event 0, no talk)
//   user event 0  begin_exit_ride            runs the hero's board_exit_burgurgular (user event 7)
//   alarm 1       hop_onto_exit_burgurgular  set to 18 by the hero's board_exit_burgurgular
//   user event 3  break_exit_wall            the hero, once its right edge passes exitburg_wall_x
// This is its public header, read by earlier folders; its behaviour is built in src/level/.
#include "runtime/entity.h"

#include <string>

namespace exits {
constexpr int burg_alarm_open_goal_dialog = 0;
constexpr int burg_alarm_hop = 1;
constexpr int burg_ev_begin_exit_ride = 0;
constexpr int burg_ev_break_exit_wall = 3;
} // namespace exits

class exit_burgurgular : public rt::Entity {
  public:
    bool left = true;
    double exitburg_wall_x = 0;
    bool attached = false;
    bool step_played = false;
    bool dialog_complete = false;

    // Pictures the hero switches (board_exit_burgurgular shows idle-right; the ride shows the jump).
    void show_idle_right();
    void show_walk_right();
    void show_jump();
    bool showing_walk_right() const;

    void open_goal_dialog();
    void begin_exit_ride();
    void hop_onto_exit_burgurgular();
    void break_exit_wall();

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_step() override;
    void on_end_step() override;
};
