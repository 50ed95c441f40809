#pragma once
// On-screen prompts tied to the start of a life: the steering split of the touch build and the keyboard
// hint of the desktop build.
#include "runtime/world.h"

class kibbet;

// Shows where the left part of the screen splits into steering left and right (phone build). The hero
// places it in screen pixels every end step and picks its image.
class direction_hint_display : public rt::Entity {
  public:
    bool hide = false;
    rt::Ref<kibbet> player;

    void on_create() override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;
};

// The desktop build's keyboard prompt in the view's bottom-right corner until the emergence.
class keyboard_hint : public rt::Entity {
  public:
    bool go = false;

    void on_create() override;
    void on_alarm(int n) override;
    void on_end_step() override;
    void on_draw(rt::Canvas& c) override;
};
