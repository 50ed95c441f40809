#pragma once
// The title screen of room K4Title: `title_k4` shows the logo over a moving backdrop, plays the title
// theme, blinks the start prompt worded for the platform mode, takes the start 30 frames in, covers the
// screen and enters the world map of the last level played, or the intro on a new game. On the phone it
// also puts up the settings button.
//
// Also here: `title_camera`, the fixed camera of the title screens and the possum-mode screen;
// `sea_light_fade`, whose x swings between 40 and 100 and sets the opacity of a backdrop layer; the logo.
#include "runtime/world.h"

#include <string>

namespace title {
// User event 0 of title_k4.
constexpr int ev_start = 0;
// Frames from creation until a start is taken, from the start to the cover and to the room change.
constexpr int refuse_frames = 30;
constexpr int cover_after = 6;
constexpr int room_after = 132;

// The room a start enters: the map of the last level played, the intro on a new game, else the Garden.
std::string room_after_start(double last_stage_played, double highest_level);
// The start prompt of the platform mode (before an Xbox user is chosen).
std::string prompt_text();
} // namespace title

class sea_light_fade : public rt::Entity {
  public:
    bool sea_light_in = true; // the next move goes from 40 to 100
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};

class title_camera : public rt::Entity {
  public:
    double camera_width = 960;
    double camera_height = 540;
    void on_create() override;
    void on_step() override;
    void on_draw(rt::Canvas&) override {}

  private:
    void publish();
};

class logo_k4 : public rt::Entity {};

class title_k4 : public rt::Entity {
  public:
    std::string touch_to_start_text;
    std::string change_user_text = "} CHANGE USER";
    bool can_start = false;
    bool go = false;
    bool flash_on = false;
    bool settings_open = false; // written by the settings button and panel
    bool xbox_can_start = false;
    bool xbox_picture_set = false;
    bool showing_account_picker = false;
    rt::Ref<sea_light_fade> fade_actor;
    rt::Ref<logo_k4> logo;
    int clouds_pos = 0, clouds_pacer = 0;   // slow cloud layer
    int clouds_pos2 = 0, clouds_pacer2 = 0; // fast cloud layer

    // The start (user event 0): taken once, and only while can_start.
    void start();

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas&) override {}
    void on_frame_end() override;
    void on_draw_gui(rt::Canvas& c) override;

  private:
    void read_pads();
    void place_layers();
    void choose_user(int pad);
};
