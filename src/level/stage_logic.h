#pragma once
// The stage controller: one placed in every level room. It starts the level (cover, level number and
// world, last level played, ambience, the hero at the start point or the passed checkpoint), moves the
// parallax layers and the cloud drift, scatters the Pit's embers, records the star and the possum-mode
// unlock, freezes the level for the pause menu and runs the level timer with its best times.
//
// Events others run:
//   user event 0  record_star        the hero's complete_level, when a star was carried to the goal
//   user event 1  (none)             the dialog box on a "~" paragraph; does nothing
//   user event 2  start_level_timer  the hero's emergence, in timer mode
//   user event 3  stop_level_timer   the hero reaching a goal, in timer mode
//   alarm 0       resume_from_pause  set to 42 by the pause menu's Resume
//   alarm 1       close_pause_menu   set to 42 by the pause menu's Resume (runs after alarm 0)
//   alarm 7       release_pause      set to 120 by the pause menu's Home and Restart
// Its own alarms: 2 snow, 5 the old timer (never started), 6 and 11 embers.
#include "runtime/canvas.h"
#include "runtime/world.h"
#include "shared/stage_events.h"

#include <string>

class pause_button;
class timer_banner;

namespace stage {
// Frames between a Resume choice and the level running again.
constexpr double resume_frames = 42;
// Hundredths of a second counted per frame.
constexpr double hundredths_per_frame = 1.6666667;

// The level number of a room: all its digits taken together ("Level12" 12, "Level1_1" 11), 0 unless the
// name contains "Level".
int level_number_of(const std::string& room_name);
// "MM:SS:HH" from the three counters, as the level timer shows them (capped at "10:00:00").
std::string timer_text(int minutes, int seconds, double hundredths);
} // namespace stage

class stage_logic : public rt::Entity {
  public:
    // Level start and world effects.
    int level_number = 0;
    rt::Ref<::pause_button> pause_button; // the phone build's on-screen button, or none
    int snow_speed = 0;                   // -12..12, read by every snow flake
    int clouds_pacer = 0;
    int clouds_pos = 0;

    // Pause.
    rt::SurfaceId paused_surf = rt::no_surface; // the frozen screen; none outside a pause
    bool pause_frozen = false; // the scene stands still for the pause (from the end of its first frame)
    bool pause_menu_created = true;

    // Level timer.
    bool timer_on = false;
    double timer_hundreths = 0;
    int timer_seconds = 0;
    int timer_minutes = 0;
    double total_in_hundreths = 0;
    std::string minutes_string = "00";
    std::string seconds_string = "00";
    std::string hundreths_string = "00";
    std::string time_string = "00:00:00";
    double previous_total = 0;
    rt::Ref<::timer_banner> timer_banner; // created at level start in timer mode only
    double timer_banner_x = -100;

    // Operations (the events above call these; tests may call them directly).
    void level_start();
    void record_star();
    void start_level_timer();
    void stop_level_timer();
    void resume_from_pause();
    void close_pause_menu();
    void release_pause();

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_frame_end() override;
    void on_draw(rt::Canvas& c) override;
    void on_user(int n) override;
    void on_alarm(int n) override;
    void on_destroy() override;

  private:
    void reset_pause_state();
    void reset_timer_display();
    void reset_timer_counters();
    void spawn_player();
    void pause_request();
    void parallax();
    void count_timer();
    bool timer_counts() const;
    void add_to_timer(double hundredths);
    void cloud_drift();
    void freeze();
    void draw_frozen(rt::Canvas& c);
    void free_paused_surf();
    void spawn_embers(int count, bool above_view);
    void fall_snow();
    void old_timer();
};

// The banner in the view's top-left corner that shows the running time in timer mode.
class timer_banner : public rt::Entity {
  public:
    std::string time_string = "00:00:00";
    void on_draw(rt::Canvas& c) override;
};
