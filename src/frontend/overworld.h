#pragma once
// A world map room's controller `overworld_k3`: it ends a freeze left over from a paused level, clears
// the last run's flags, unlocks possum mode at 43 stars, starts the menu theme when the map is entered
// from outside the maps, reveals the room with the cover that matches how it was entered, shows the world
// name and the star count, moves the backdrop layers and makes the Pit map's embers. Also here: the frame
// strips, the star icon of the count and the map camera that the level-select panel drives.
#include "runtime/world.h"

#include <string>

namespace overworld {
// The world name shown at the top of a map ("" for a room that is not one of the five maps).
std::string world_name(const std::string& room);
// The neighbouring map of a world map room, before (-1) or after (+1), or "" at either end.
std::string neighbour_map(const std::string& room, int way);
} // namespace overworld

// The map camera: its position is the middle of the view; every end step the view follows it (plus a
// shake that dies away) and its top-left is published as camerax and cameray.
class overworld_camera_k3 : public rt::Entity {
  public:
    double shakeValue = 0;
    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::Canvas&) override {}
    void publish();
};

class obdr_top : public rt::Entity {
  public:
    double view_dx = 0, view_dy = 0; // the creation offset from the view's top-left
    void on_create() override;
    void on_end_step() override;
};
class obdr_bottom : public obdr_top {
  public:
    void on_create() override;
};

class star_count_star_k3 : public rt::Entity {
  public:
    bool hide = false;
    double screen_x = 0, screen_y = 0;
    void on_draw(rt::Canvas&) override {}
    void on_draw_gui(rt::Canvas& c) override;
};

class overworld_k3 : public rt::Entity {
  public:
    std::string roomname;
    std::string right_text;
    std::string stars_string;
    bool hide_text = false;
    bool star_is_hidden = false;
    bool draw_on_gui = true;
    rt::Ref<star_count_star_k3> star_count_star;
    rt::Ref<obdr_top> top_border;
    rt::Ref<obdr_bottom> bottom_border;
    rt::Ref<rt::Entity> overlay;
    int trans_in_type = 3; // 1 wipe from the right, 2 wipe from the left, 3 block reveal
    int clouds_pos = 0, clouds_pacer = 0;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
    void on_frame_end() override;
    void on_draw_gui(rt::Canvas& c) override;

  protected:
    // What the earlier games' controllers do otherwise: the theme of alarm 0, the run's flags they clear,
    // the backdrop layers, the cloud drift, the weather and the text layer.
    virtual void start_theme();
    virtual void clear_run_flags();
    virtual void place_layers();
    // The clouds' pacing (a pixel every this many frames; 0: none) and their wrap.
    virtual int cloud_every() const;
    virtual int cloud_wrap() const;
    virtual void start_weather();
    virtual bool texts_need_panel() const { return true; }
    bool panel_can_move() const;

  private:
    void spawn_embers(int count, double x1, double x2, double y1, double y2);
};

// What the earlier games' panel maps share: their backdrop layers and cloud drift, by the room.
class overworld_earlier : public overworld_k3 {
  protected:
    void place_layers() override;
    int cloud_every() const override;
    int cloud_wrap() const override;
};
RT_CODE_BASE(overworld_earlier, overworld_k3);

// The first game's phone maps MapForestMobile .. MapCastleMobile and the third game's maps MapJungle ..
// MapSea: the first game's theme (none while music is off), snow in MapSnowMobile and the sea light in
// MapSea.
class overworld_k1_mobile : public overworld_earlier {
  public:
    rt::Ref<rt::Entity> fade_actor;
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;

  protected:
    void start_theme() override;
    void clear_run_flags() override;
    void start_weather() override;
};

// The second game's maps MapOffice .. MapSpace: its own theme (also while music is off), texts that stay
// while the panel cannot move, and leaves in MapMeadow.
class overworld_k2 : public overworld_earlier {
  public:
    void on_alarm(int n) override;

  protected:
    void start_theme() override;
    void clear_run_flags() override;
    void start_weather() override;
    bool texts_need_panel() const override { return false; }
};

// A fixed map camera: the view is centred on it; others move it (a tween); it shakes about its rest.
class overworld_camera_k2 : public rt::Entity {
  public:
    double real_x = 0, real_y = 0;
    double shakePower = 5, shakeValue = 0;
    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::Canvas&) override {}

  private:
    bool shook_ = false;
    void publish();
};
