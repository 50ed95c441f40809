#pragma once
// The speaker's face beside the dialog panel, and the blinking page arrow. Both are created and removed
// by the dialog box and drawn in the GUI pass where the box places them.
#include "runtime/world.h"

#include <string>

class portrait : public rt::Entity {
  public:
    std::string sprite_name = "Default"; // plain image to return to after a blink
    std::string shown;                   // name of the image shown now

    // Shows a named image from frame 0 (a placeholder when the table lacks it).
    void show(const std::string& name);

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;
};

class down_arrow : public rt::Entity {
  public:
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;
};

// Drawn beside the screeching sibling while it barfs.
class baby6_barf : public rt::Entity {};
