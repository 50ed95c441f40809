#pragma once
// The pause menu laid over a frozen level: the dim `pause_menu`, its panel `pause_menu_inner` with six
// buttons in two rows (Home, Restart, Resume; the vibration or touch-hint toggle, sound, music) and, on
// the phone, the drag control of the touch split. The stage controller opens it once the level is frozen
// and removes all of these types when the menu closes (stage_logic's close_pause_menu).
//
// The menu draws in the room between the frozen picture (the stage controller's layer) and the covers of
// the transition driver, so a Home or Restart cover closes over it.
#include "frontend/menu_common.h"
#include "runtime/world.h"

#include <string>
#include <vector>

namespace pausemenu {
// User events of pause_menu_inner.
constexpr int ev_refresh_selection = 0;
constexpr int ev_choose = 1;
constexpr int ev_navigate = 2;
constexpr int ev_leave = 6;
// Indices of list_buttons, in selection order.
constexpr int home = 0;
constexpr int restart = 1;
constexpr int resume = 2;
constexpr int rumble = 3; // vibration toggle; the touch-hint toggle on the phone build
constexpr int sound = 4;
constexpr int music = 5;
// Frames from a Home or Restart choice to its cover and to the room change.
constexpr double cover_after = 12;
constexpr double room_after = 138;
// Depths of the menu: in front of the frozen picture (-6), behind the covers (-7 and -8) and the black
// squares the spinning cover leaves (-6.5).
constexpr double dim_depth = -6.1;
constexpr double panel_depth = -6.2;
constexpr double button_depth = -6.3;
// The panel image's width, from which the buttons are placed (xc = x - half of it).
constexpr double panel_image_width = 32;
// A held direction steps again when the repeat counter reaches this many steps of the game's clock.
double repeat_count();

// The prompt line under the panel on the desktop and consoles: select and back with the platform's glyphs,
// or a blank for a platform without glyphs.
std::string prompt_line();
// The world map of a last level played (see menu::map_of_level).
std::string map_of_level(double last_stage_played);
} // namespace pausemenu

// The dim over the frozen screen; it creates the panel.
class pause_menu : public menu_dim {
  public:
    rt::Ref<class pause_menu_inner> inner;
    void on_create() override;
};

// The panel: it drops in, takes the choices and runs their timed actions.
class pause_menu_inner : public rt::Entity {
  public:
    std::vector<rt::Ref<rt::Entity>> list_buttons;
    int list_selected = pausemenu::resume;
    bool can_press_buttons = false;
    bool in_position = false;
    bool button_pressed = false;
    bool left_is_down = false, right_is_down = false, up_is_down = false, down_is_down = false;
    double press_timer = 0;
    bool moving = false;
    int level_number = 0;
    double xc = 0;
    bool leaving_for_room = false; // Home or Restart was chosen
    rt::SpriteId panel_image = rt::no_sprite;

    // The choice of a button by index (user event 1 runs it for list_selected); Back leaves like Resume.
    void choose(int index);
    void leave();
    void navigate();
    void refresh_selection();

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
    void read_directions();
    void release_directions();
    rt::Entity* button_at(int index) const;
};

// A button of the pause menu and of the settings popup: `selected` is set by the selection; the picture
// shows normal, "down" (just pressed), and for the toggles "on" or "off".
class pause_menu_button : public rt::Entity {
  public:
    bool selected = false;
    bool down = false; // just pressed
    bool on = true;    // toggles: the setting is on
    bool toggle = false;
    bool shade_unselected = false; // drawn darker while another button has the focus
    bool show_focus = false;       // the focus ring is drawn while selected (the pause menu's buttons)
    // The pictures of a base name: normal, "down" and "off" (the names with "_down" and "_off"), resolved
    // once here.
    void set_picture(const std::string& base);
    void on_end_step() override; // the picture (and with it the box touches hit) follows the state
    void on_draw(rt::Canvas& c) override;

  protected:
    void show_picture();
    rt::SpriteId normal_ = rt::no_sprite, down_ = rt::no_sprite, off_ = rt::no_sprite;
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
    int drag_touch = -1; // the touch that went down on it and drags it, or -1
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

    // The x the control may take: from the view's left edge to the middle of the view less 300 px (200 on
    // a tablet), never a range that turns over on a narrow view.
    static double clamp_x(double touch_x);
};
