#pragma once
// The earlier games' title screens: `title_k1` (room K1Title), `title_k2` (K2Title) and `title_k3`
// (K3Title). They share the title frame and one way of leaving: a start enters the game's map of the last
// level played, or its first story room on a new game; a back (Escape, the phone's exit button, the pad's
// back) leads to the collection title. They differ in scenery, prompt font and place, the start (the
// first game's hero jumps out of its logo; the others pop), and their covers and delays.
//
// Also here the drifting scenery: cloud bands, water strips, corners, leaves, and the jumping hero.
#include "frontend/game_select.h"
#include "frontend/title_frame.h"
#include "runtime/world.h"
#include "shared/rooms.h"

#include <string>

namespace older_titles {
// The room a start leads to, by the game's table: its worlds' maps from the last level played (41, 31,
// 21 and 11 up), the first story room on a new game (last level played at most 1, highest level below
// 1), else the first world's map. The third game's levels count from 101: it reads the last level played
// less 100.
std::string room_after_start(Game game, double last_stage_played, double highest_level);
} // namespace older_titles

class title_earlier : public title_frame {
  public:
    bool exit_to_title = false;
    bool back_clouds_pacer = false;
    double clouds_width = 960;
    rt::Ref<rt::Entity> logo;
    rt::Ref<::exit_button> exit_button;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

    // Where the change-user line is centred (x) and its top (y), in room pixels: by the view.
    double change_user_x() const;
    double change_user_y() const;

  protected:
    // What tells one game's title from another's.
    struct Look {
        Game game;
        const char* theme;
        rt::FontId prompt_font;
        bool block_reveal;      // the reveal that follows the player (else the title's own)
        bool spin_cover;        // the spinning cover (else blocks)
        int room_after_cover;   // frames from the cover to the room change
        bool resets_origins;    // the siblings' images get back their origins
        bool prompt_under_logo; // the prompt's top right under the logo (else 30 px lower, by the view)
        std::uint32_t name_colour;
    };
    virtual Look look() const = 0;
    virtual void make_scenery() = 0;
    // The start's own show after the flags are set: the pop, or the first game's jump.
    virtual void start_show() = 0;
    void start() override;
    // Covers the screen now; the room changes after the look's delay.
    void cover();
    // Escape and the exit button: the cover 6 frames later, then Title.
    void back_out();
    enum { al_cover = 2, al_room = 3, al_show = 4, al_show2 = 5, al_leaves = 6 };

  private:
    bool picker_holds() const { return showing_account_picker; }
};
RT_CODE_BASE(title_earlier, title_frame);

class title_k1 : public title_earlier {
  public:
    rt::Ref<rt::Entity> jumping_kibbet;
    void on_alarm(int n) override;
    void on_frame_end() override;

  protected:
    Look look() const override;
    void make_scenery() override;
    void start_show() override;
};

class title_k2 : public title_earlier {
  public:
    void on_alarm(int n) override;
    void on_frame_end() override;

  protected:
    Look look() const override;
    void make_scenery() override;
    void start_show() override;
    template <class Logo, class Clouds> void place_logo_and_clouds();
};

// The third game's title: the second game's frame with the third game's logo, clouds and theme.
class title_k3 : public title_k2 {
  protected:
    Look look() const override;
    void make_scenery() override;
};

// Scenery.
class logo_k1 : public rt::Entity {
  public:
    void show_without_hero();
};
class logo_k2 : public rt::Entity {};
class logo_k3 : public rt::Entity {};
class k1_title_left_corner : public rt::Entity {};
class k1_title_right_corner : public rt::Entity {};
class title_water : public rt::Entity {};
// A cloud band: moved by its title, jumping back to the right once it has gone off the left.
class title_front_clouds : public rt::Entity {};
class title_back_clouds_k1 : public rt::Entity {};
// The second and third games' back clouds keep to y = cameray + screen height - 452.
class title_back_clouds : public rt::Entity {
  public:
    void on_step() override;
};
class title_back_clouds_k3 : public title_back_clouds {};
// A leaf blown in from the right: drifts left and down, swaying, and goes once past the view's left.
class title_leaf : public rt::Entity {
  public:
    double sway = 0;
    void on_create() override;
    void on_step() override;
};
// The first game's hero leaping out of the logo; its title moves it.
class jumping_kibbet : public rt::Entity {
  public:
    void on_create() override;
    void show_jump();
};
