#pragma once
// The game select of room `GameSelect`: three bobbing buttons for the first three games, a highlight
// moved by left and right (held directions repeat), a choice that writes `current_game` and enters that
// game's loading scene behind a block cover, and a back to `Title`. On the phone the games are touched,
// and `exit_button` goes back.
//
// Also here: `exit_button`, the phone's back button pinned to the view's top-left + (16, 16), which the
// earlier games' titles use too.
#include "frontend/level_tiles.h"
#include "runtime/names.h"
#include "runtime/world.h"

#include <string>

namespace gameselect_rules {
// The three games in `selected` order: the button's place beside the room's centre, `current_game`, and
// the loading scene entered.
struct GameChoice {
    double dx;
    const char* current_game;
    const char* room;
};
const GameChoice& game_choice(int selected);
// Frames from the creation until input is live, from a choice or back to the cover and from the cover to
// the room change; the move lock; the repeat count of a held direction.
constexpr int input_after = 6;
constexpr int cover_after = 6;
constexpr int room_after_cover = 72;
constexpr int move_lock = 6;
double repeat_after();
// The prompt under the buttons ("" on the phone).
std::string prompt_text();
} // namespace gameselect_rules

// A game's button: bobs 8 px in 42-frame legs, one every 48 frames; shows its plain or selected image.
class kc_game_button : public bobbing {
  public:
    bool selected_art = false;
    void show_selected(bool on);

  protected:
    void set_up(const rt::SpriteName& plain, const rt::SpriteName& selected, double first_bob);

  private:
    rt::SpriteId plain_ = rt::no_sprite, selected_ = rt::no_sprite;
};
RT_CODE_BASE(kc_game_button, bobbing);
class kc_k1_button : public kc_game_button {
  public:
    void on_create() override;
};
class kc_k2_button : public kc_game_button {
  public:
    void on_create() override;
};
class kc_k3_button : public kc_game_button {
  public:
    void on_create() override;
};

class select_game_text : public rt::Entity {};

class exit_button : public rt::Entity {
  public:
    void show_pressed();
    void on_create() override;
    void on_step() override;
};

class gameselect : public rt::Entity {
  public:
    int selected = 1;
    rt::Ref<kc_game_button> buttons[3];
    std::string scene_to_go = "Title";
    bool button_pressed = false;
    bool can_press_buttons = false;
    bool left_is_down = true, right_is_down = true;
    double press_timer = 0;
    bool moving = false;
    rt::Ref<::exit_button> exit_button;

    // User events: 0 refresh the highlight, 1 choose the selected game, 2 move in the held direction,
    // 6 back to Title.
    enum { ev_highlight = 0, ev_choose = 1, ev_move = 2, ev_back = 6 };

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;

  private:
    enum { al_live = 0, al_unlock = 1, al_cover = 2, al_room = 3 };
    bool live() const { return !button_pressed && can_press_buttons; }
    bool touch_only() const;
    bool left_held() const;
    bool right_held() const;
    void highlight();
    void choose();
    void move();
    void back();
    void leave();
};
