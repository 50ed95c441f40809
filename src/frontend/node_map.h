#pragma once
// The first game's node maps MapForest .. MapCastle: a small figure of the hero walks a chain of nodes;
// on a level node the player sees the level's name, badges and prompts and can start it, go back to
// K1Title, toggle possum and timer mode and, on Xbox, hard mode. Off the right end of a chain lies the
// next map, off the left end the previous one.
//
// Here: the nodes `olnode` and `onode`, the fire `ofire`, the walker `okibbet` with its figure, the
// camera `overworld_camera_k1`, and the map controller `overworld_k1` with its frame pieces.
#include "frontend/level_tiles.h"
#include "frontend/overworld.h"
#include "runtime/world.h"

#include <string>

namespace node_map {
// The neighbouring node map before (-1) or after (+1), or "" at either end.
std::string neighbour_map(const std::string& room, int way);
// The world name shown at the top of a node map ("" for another room).
std::string world_name(const std::string& room);
// The level text of the top line: the boss's name on a world's tenth level, else "LEVEL n".
std::string level_text(int level);
} // namespace node_map

// A node of the chain, placed by the room with its level data.
class overworld_nodes : public rt::Entity {
  public:
    double node_number = 0;
    bool first = false, last = false;
    double level = 0;
    bool level_node = false;
};
// A level node: its art (open or closed, by the map) is chosen at creation.
class olnode : public overworld_nodes {
  public:
    void on_create() override;
};
// A plain node: a corner, a waypoint or an end of the chain.
class onode : public overworld_nodes {
  public:
    void on_create() override;
};

// Burns while hard mode is on.
class ofire : public rt::Entity {
  public:
    void on_step() override;
};

// The hero as it walks the map: drawn plain white while `flash_white`.
class okibbet_sprite : public rt::Entity {
  public:
    bool flash_white = false;
    void on_draw(rt::Canvas& c) override;
};
// The possum's figure in possum mode.
class opossum_sprite : public okibbet_sprite {};

class okibbet;

// Follows the walker one sixteenth of the way each frame, kept inside the room; shakes when told.
class overworld_camera_k1 : public rt::Entity {
  public:
    rt::Ref<okibbet> follow;
    double shakePower = 5, shakeValue = 0;
    double target_x = 0, target_y = 0;
    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::Canvas&) override {}

  private:
    void aim();
    void publish();
};

// The frame pieces of the node maps: each keeps its creation offset from the view's top-left.
class k1_frame_piece : public rt::Entity {
  public:
    double view_dx = 0, view_dy = 0;
    void on_create() override;
    void on_end_step() override;
};
class k1_obdr_top : public k1_frame_piece {
  public:
    void on_create() override;
};
class k1_obdr_bottom : public k1_obdr_top {};
class obdr_left : public k1_frame_piece {
  public:
    void on_create() override;
};
class obdr_right : public obdr_left {};
class obdr_corner_top_left : public k1_frame_piece {};
class obdr_corner_top_right : public k1_frame_piece {};
class obdr_corner_bottom_left : public k1_frame_piece {};
class obdr_corner_bottom_right : public k1_frame_piece {};

// The star icon beside the count, drawn in the screen layer unless hidden (no panel needed).
class star_count_star_k1 : public star_count_star_k3 {
  public:
    void on_draw_gui(rt::Canvas& c) override;
};

class okibbet : public rt::Entity {
  public:
    rt::Ref<overworld_nodes> current_node;
    int current_node_number = 0;
    std::string forward_direction = "Up", back_direction = "Down";
    double movement_speed = 0.1;
    bool on_node = false, on_level_node = false;
    bool moving_forward = false, moving_backward = false;
    bool at_start_pos = false;
    bool can_enter = false, can_move = false;
    bool button_pressed = false;
    bool hide_text = false;
    double start_x = 0, start_y = 0;
    rt::Ref<okibbet_sprite> sprite;
    rt::SpriteId up_sprite = rt::no_sprite, down_sprite = rt::no_sprite, left_sprite = rt::no_sprite,
                 right_sprite = rt::no_sprite;
    rt::Ref<::completed_badge> completed_badge;
    rt::Ref<::star_badge> star_badge;
    rt::Ref<::lb_icon> lb_icon;
    rt::Ref<overworld_camera_k1> camera;
    int level_number = 0;
    std::string level_text;
    std::string total_time_string;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;

  private:
    enum {
        al_can_enter = 0,
        al_can_move = 1,
        al_cover = 2,
        al_room = 3,
        al_possum = 4,
        al_choice_ends = 5,
    };
    std::string pending_room_;
    overworld_nodes* node_numbered(int n) const;
    overworld_nodes* node_at(double px, double py) const;
    bool at_right_end(const overworld_nodes& n) const;
    void take_input();
    void arrive();
    void step_to(int number, bool forward);
    void set_facings(bool possum);
    void hide_everything();
    void start_choice_room(const std::string& room);
    void leave_for_map(int way);
    void toggle_possum();
    void toggle_timer();
    void toggle_hard_mode();
    void place_badges(rt::Canvas& c);
};

class overworld_k1 : public rt::Entity {
  public:
    std::string roomname;
    std::string right_text;
    std::string stars_string;
    bool hide_text = false;
    bool star_is_hidden = false;
    rt::Ref<star_count_star_k1> star_count_star;
    rt::Ref<rt::Entity> overlay;
    int trans_in_type = 3; // 1 wipe from the right, 2 wipe from the left, 3 block reveal

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
    void on_draw_gui(rt::Canvas& c) override;

  private:
    void make_frame();
    void place_background();
};
