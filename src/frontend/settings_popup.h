#pragma once
// The phone title's settings popup: the button in the top-right corner, the dim it opens, and the panel
// with its close button, sound and music toggles and a hidden tap target that opens every level and
// unlocks possum mode for the rest of the run.
#include "frontend/menu_common.h"
#include "frontend/pause_menu.h"
#include "runtime/world.h"

namespace settings {
// User event 6 of settings_menu_inner: the panel leaves.
constexpr int ev_close = 6;
// Taps on the hidden target that open every level and that unlock possum mode.
constexpr int secret_levels_taps = 7;
constexpr int secret_possum_taps = 12;
} // namespace settings

class settings_button : public rt::Entity {
  public:
    bool hide = true; // hidden for the first 30 frames and while the popup is open
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_draw(rt::Canvas& c) override; // in the room, so the start's cover closes over it
};

class settings_menu : public menu_dim {
  public:
    void on_create() override;
};

class settings_close_button : public pause_menu_button {
  public:
    void on_create() override;
};

// The hidden target: no picture, only a box to tap.
class settings_secret : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};

class settings_menu_inner : public rt::Entity {
  public:
    bool button_pressed = false;
    int secret_count = 0;
    bool in_position = true;
    rt::Ref<settings_close_button> close_button;
    rt::Ref<sound_button> sound;
    rt::Ref<music_button> music;
    rt::Ref<settings_secret> secret;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;

  private:
    void place_buttons();
    void leave();
    void tap_secret();
};
