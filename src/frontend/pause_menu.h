#pragma once
// The pause menu laid over a frozen level: the dim `pause_menu`, its panel `pause_menu_inner` and the
// panel's buttons. The stage controller opens it once the level is frozen and removes all of these types
// when the menu is closed (stage_logic's close_pause_menu). The menu holds what the level needs of it:
// the drop-in, Resume, Home, Restart and the three toggles; richer navigation lives with the front end.
#include "runtime/world.h"

#include <string>
#include <vector>

namespace pausemenu {
// User events of pause_menu_inner.
constexpr int ev_refresh_selection = 0;
constexpr int ev_choose = 1;
constexpr int ev_leave = 6;
// Indices of list_buttons, in selection order.
constexpr int home = 0;
constexpr int restart = 1;
constexpr int resume = 2;
constexpr int rumble = 3; // vibration toggle; the touch-hint toggle on the phone build
constexpr int sound = 4;
constexpr int music = 5;

// The world map of a last level played: MapPit from 41, MapSky from 31, MapFactory from 21, MapYard from 11,
// else MapGarden.
std::string map_of_level(double last_stage_played);
// Themes whose gain the menu lowers while it is up, and the nine themes the toggles and Resume set.
const std::vector<std::string>& lowered_themes();
const std::vector<std::string>& all_themes();
} // namespace pausemenu

// The dim over the frozen screen; it creates the panel.
class pause_menu : public rt::Entity {
  public:
    double dim_alpha = 0; // 0..0.86
    rt::Ref<class pause_menu_inner> inner;

    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;
};

// The panel: it drops in, takes the choices and runs their timed actions.
class pause_menu_inner : public rt::Entity {
  public:
    std::vector<rt::Ref<rt::Entity>> list_buttons;
    int list_selected = pausemenu::resume;
    bool can_press_buttons = false;
    bool in_position = false;
    bool button_pressed = false;
    int level_number = 0;
    double xc = 0;

    // The choice of a button by index (user event 1 runs it for list_selected); Back leaves like Resume.
    void choose(int index);
    void leave();

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;

  private:
    void place_buttons();
    void refresh_pictures();
    rt::Entity* button_at(int index) const;
};

// A button of the panel: `selected` is set by the selection; the picture shows normal, "down", "on", "off".
class pause_menu_button : public rt::Entity {
  public:
    bool selected = false;
    bool down = false; // just pressed
    bool on = true;    // toggles: the setting is on
    bool toggle = false;
    std::string picture; // base sprite name
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;
};
RT_CODE_BASE(pause_menu_button, rt::Entity);

class home_button : public pause_menu_button {
  public:
    void on_create() override;
};
class restart_button : public pause_menu_button {
  public:
    void on_create() override;
};
class resume_button : public pause_menu_button {
  public:
    void on_create() override;
};
class rumble_button : public pause_menu_button {
  public:
    void on_create() override;
};
class sound_button : public pause_menu_button {
  public:
    void on_create() override;
};
class music_button : public pause_menu_button {
  public:
    void on_create() override;
};

// Phone build: the drag control that moves the split between the left and right touch areas.
class adjust_controls : public rt::Entity {
  public:
    bool drag_mode = false;
    bool button_pressed = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;
};
