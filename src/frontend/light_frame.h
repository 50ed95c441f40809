#pragma once
// The level-select panel of the world maps: ten tiles along a snaking path, a selection moved by the
// arrow keys, the d-pad or the stick, the start of the selected level, Home, the switch to the previous
// or next world's map, and the possum-mode and timer-mode toggles. It creates the map camera and the
// map's furniture: pinned buttons on the phone, bobbing world arrows and the prompt line elsewhere.
#include "frontend/level_tiles.h"
#include "frontend/overworld.h"
#include "runtime/world.h"

#include <string>
#include <vector>

namespace panel {
// A held direction steps again once the repeat counter reaches this.
constexpr int repeat_after = 20;
// Frames from creation until the panel is ready.
constexpr double ready_after = 48;
// Tile slots: offsets from the panel's position, in path order.
struct Slot {
    double x, y;
};
extern const Slot slots[10];
// The sum of the best times as hours:minutes:seconds:hundredths.
std::string total_time_of(const std::vector<std::string>& best_times);
// The level text of the desktop top line: the boss's name on a world's tenth level, else "LEVEL n".
std::string level_text(int level);
// The six prompt texts of the bottom line for the platform mode.
struct Prompts {
    std::string start, back, possum_on, possum_off, timer_on, timer_off;
};
Prompts prompts();
// The timer-mode top line: the level's best time ("%" and the time) and the total, centred on the screen.
void draw_time_line(rt::Canvas& c, int level, const std::string& total);
} // namespace panel

class light_frame : public rt::Entity {
  public:
    // Level data.
    int starting_level = 1;
    bool k1 = false, k2 = false, k3 = false;

    std::vector<rt::Ref<level_button>> button_list;
    int list_selected = 0;
    rt::Ref<level_button> selected_level_button;
    int level_number = 1;
    bool can_move = false;
    bool moving = false;
    bool moving_2 = false;
    bool button_pressed = false;
    bool hide_text = false;
    bool left_is_down = true, right_is_down = true, up_is_down = true, down_is_down = true;
    int press_timer = 0;
    std::string total_time_string;
    panel::Prompts prompt;
    rt::Ref<overworld_camera_k3> camera;

    rt::Ref<completed_badge> badge_completed;
    rt::Ref<star_badge> badge_star;
    rt::Ref<lb_icon> icon_lb;
    rt::Ref<prev_button> button_prev;
    rt::Ref<next_button> button_next;
    rt::Ref<small_home_button> button_home;
    rt::Ref<time_button> button_time;
    rt::Ref<wuzzo_button> button_wuzzo;
    rt::Ref<total_time> time_total;

    // The frontier: the selected tile holds the first level not yet cleared.
    bool at_frontier() const;
    void navigate_selection();
    void refresh_selection();
    void start_level();
    void go_home(bool touched_button);
    void toggle_possum(bool touched_button);
    void toggle_timer(bool touched_button);
    void start_world_switch(int way, bool by_touch);
    // The room a start or Home enters once its cover has closed.
    const std::string& pending_room() const { return pending_room_; }

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;

  private:
    void read_input();
    void show_toggle_art();
    void hide_controller_text();
    level_button* tile(int index) const;
    std::string pending_room_;
    rt::SpriteId art_cleared_ = rt::no_sprite, art_hard_ = rt::no_sprite; // the badges' pictures
    rt::SpriteId art_star_ = rt::no_sprite, art_no_star_ = rt::no_sprite;
    bool touch_switch_ = false;
    int switch_way_ = 0;
};
