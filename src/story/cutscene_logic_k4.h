#pragma once
// The frame of every story room of the four games: a controller makes the fixed camera, covers the screen
// with two bars and opens them into a letterbox, slides in the world's title banners, offers a two-press
// skip, keeps the room's background layers in place and, once the scene is finished, closes the bars and
// enters the room's next room. It picks everything by the name of its room, read once at creation, and
// never addresses the story object: that one ends the scene by running `finish_cutscene` (user event 0).
// One machine, `cutscene_logic`, with one controller type per game (`cutscene_logic_k1` .. `_k4`) that
// differ only in the rooms they hold, the banners' offset, their depth and the layer rules they apply.
//
// Also here the pieces that the story rooms and endings share: the `letterbox` bar, the two banners, the
// `cutscene_camera` and the bob point `cutscene_floaty_point`.
#include "runtime/world.h"
#include "shared/bosses.h"
#include "shared/games.h"

#include <string>

namespace story {

constexpr int ev_finish_cutscene = 0;
constexpr int ev_press_skip = 1;

// Frames of the scene's timeline, from the controller's creation.
constexpr int bars_open_at = 18;
constexpr int skip_open_at = 24;
constexpr int banners_at = 54;
constexpr int skip_arm_frames = 6;     // from the first accepted press to the prompt
constexpr int close_after_finish = 12; // from the finish to the bars closing
constexpr int room_after_close = 42;   // from the bars closing to the room change
constexpr int bar_move_frames = 24;
constexpr double bar_travel = 0.309; // of the screen height, each way
constexpr double band = 0.191;       // of the screen height: each bar's band once open

// One row of the room table.
struct SceneRoom {
    const char* room;
    BossGame game;           // the game whose story room it is
    const char* left_text;   // "" for none
    const char* right_text;  // "" for none
    const char* left_banner; // the banners' images, "" for the type's own
    const char* right_banner;
    const char* next_room;
    // Its own game's controller leaves the banners on their own images (the third game's colours them).
    bool own_banners_at_home = false;
};
// The row of a room as the controller of game `held_by` holds it; null for a room it does not hold.
const SceneRoom* scene_room(const std::string& room, BossGame held_by = BossGame::fourth);

// The skip prompt of the platform mode ("" for a mode without one).
std::string skip_prompt();

// The width of a text in a font, whatever font the canvas was last set to.
int text_width_in(rt::FontId font, const std::string& text);

// What the story cameras share: the view of `width` x `height` centred on (cx, cy) moved by a random shake
// of up to shakeValue squared x power px, camerax and cameray published; then the shake decays by 0.1.
void place_story_view(double cx, double cy, double width, double height, double& shakeValue, double power);

} // namespace story

// One black bar, (screen width + 10) x (screen height / 2 + 5); its creator moves it by tweens, and it
// keeps its x on the camera's.
class letterbox : public rt::Entity {
  public:
    void on_create() override;
    void on_end_step() override;
};

// A world-title banner: its image, then its text in the black font with its top at the banner's y.
class cutscene_title_banner : public rt::Entity {
  public:
    std::string text;
    void on_draw(rt::Canvas& c) override;

  protected:
    virtual double text_left(double text_width) const = 0;
};
RT_CODE_BASE(cutscene_title_banner, rt::Entity);

// The left banner: its text ends 14 px before the image's right edge.
class cutscene_title_left : public cutscene_title_banner {
  protected:
    double text_left(double text_width) const override;
};

// The right banner: its text starts 14 px after the image's left edge.
class cutscene_title_right : public cutscene_title_banner {
  protected:
    double text_left(double text_width) const override;
};

// The fixed camera of a story room: it owns the view, centred on its start position (shaken by
// `shakeValue`), and publishes camerax and cameray.
class cutscene_camera : public rt::Entity {
  public:
    double camera_width = 960, camera_height = 540;
    double shakePower = 5;
    double shakeValue = 0;
    double start_x = 0, start_y = 0;
    void on_create() override;
    void on_step() override;
    void on_draw(rt::Canvas&) override {}
};

// A point that bobs between its creation height and hover_distance below it; its host copies its y.
class cutscene_floaty_point : public rt::Entity {
  public:
    bool up = false;
    double hover_distance = 32; // 32 to 64 px, drawn at creation
    double go_speed = 0.4;      // 0.40 to 1.00 seconds a leg, drawn at creation
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};

class cutscene_logic : public rt::Entity {
  public:
    std::string roomname;
    std::string left_text, right_text;
    std::string left_banner, right_banner; // the banners' images, "" for their own
    std::string next_room;                 // "" when the room is never left
    bool no_skip = true;
    bool button_pressed = false;
    bool can_skip = false;
    bool finished = false;
    rt::Ref<cutscene_camera> camera;
    rt::Ref<letterbox> top_letterbox, bottom_letterbox;
    rt::Ref<cutscene_title_left> title_left;
    rt::Ref<cutscene_title_right> title_right;
    double skip_text_mid_y = 492;
    int clouds_pacer = 0, clouds_pos = 0; // the scrolling cloud layer of the third game's rooms

    void finish_cutscene();
    void press_skip();

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;

  protected:
    // The game whose rooms and rules this controller holds.
    virtual BossGame game() const = 0;

  private:
    void read_inputs();
    void create_banners();
    void place_layers();
    void scroll_clouds();
};
RT_CODE_BASE(cutscene_logic, rt::Entity);

// The first game's controller: banners 21 px above their bands' middles, its depth as placed.
class cutscene_logic_k1 : public cutscene_logic {
  protected:
    BossGame game() const override { return BossGame::first; }
};
class cutscene_logic_k2 : public cutscene_logic {
  protected:
    BossGame game() const override { return BossGame::second; }
};
// The third game's controller holds the rooms of the first three games and scrolls the cloud layers.
class cutscene_logic_k3 : public cutscene_logic {
  protected:
    BossGame game() const override { return BossGame::third; }
};
class cutscene_logic_k4 : public cutscene_logic {
  protected:
    BossGame game() const override { return BossGame::fourth; }
};
