#pragma once
// The title screen of room K4Title: `title_k4` shows the logo over a moving backdrop, plays the title
// theme, blinks the start prompt worded for the platform mode, takes the start 30 frames in, covers the
// screen and enters the world map of the last level played, or the intro on a new game. On the phone it
// also puts up the settings button.
//
// Also here: `title_camera`, the fixed camera of the title screens and the possum-mode screen;
// `sea_light_fade`, whose x swings between 40 and 100 and sets the opacity of a backdrop layer; the logo.
#include "frontend/title_frame.h"
#include "runtime/world.h"

#include <string>

namespace titles {
// Frames of this game's title from the start to the cover and to the room change.
constexpr int cover_after = 6;
constexpr int room_after = 132;

// The room a start enters: the map of the last level played, the intro on a new game, else the Garden.
std::string room_after_start(double last_stage_played, double highest_level);
} // namespace titles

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

class title_k4 : public title_frame {
  public:
    rt::Ref<sea_light_fade> fade_actor;
    rt::Ref<logo_k4> logo;
    int clouds_pos = 0, clouds_pacer = 0;   // slow cloud layer
    int clouds_pos2 = 0, clouds_pacer2 = 0; // fast cloud layer

    void start() override;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
    void on_frame_end() override;
    void on_draw_gui(rt::Canvas& c) override;

  private:
    void place_layers();
};
