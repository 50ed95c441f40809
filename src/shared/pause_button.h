#pragma once
// Phone build: the on-screen pause button over a level. The stage controller creates it and keeps it at
// 56 px from the view's right edge and 12 px from its top. It takes no touch for its first 30 frames;
// after that a tap on it, while the game is not paused and no dialog is open, pauses the game.
// The hero sets `hide` for good when it reaches the goal.
// This is its public header, read by earlier folders; its behaviour is built in src/frontend/.
#include "runtime/entity.h"

class pause_button : public rt::Entity {
  public:
    bool hide = false;  // set by the hero at the goal
    bool shown = false; // true 30 frames after creation

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
};
