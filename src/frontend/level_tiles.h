#pragma once
// The small entities of the world maps' level select: the level tile `level_button`, the badges of a
// cleared level, a hard-mode clear and a taken star, the world arrows and buttons, the possum-mode and
// timer-mode toggles and the best-time displays. The level-select panel creates them, tests touches on
// them and sets their art; none of them reads input itself.
#include "runtime/world.h"

#include <string>

class timer_wrap;

namespace tiles {
// User event 0 of level_button and of timer_wrap.
constexpr int ev_refresh_level_button = 0;
constexpr int ev_show_best_time = 0;
// A boss level: the tenth of a world.
bool is_boss_level(int level);
bool in_list(const std::vector<double>& list, double level);
} // namespace tiles

class level_button : public rt::Entity {
  public:
    int level_number = 0;
    bool selected = false;
    bool boss_level = false;
    bool badges_done = false;
    bool pressed = false; // the panel started this level
    rt::Ref<timer_wrap> timer;

    void refresh_level_button();
    // The art the tile shows now: "locked", "plain", "highlighted" or "pressed".
    std::string art() const;

    void on_create() override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;

  private:
    rt::SpriteId arts_[2][4] = {}; // [boss][locked, plain, highlighted, pressed]
};

class timer_wrap : public rt::Entity {
  public:
    int level_number = 1;
    std::string time = "00:00:00";
    void show_best_time();
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;
};

class total_time : public rt::Entity {
  public:
    std::string total_time_string;
    void on_draw(rt::Canvas& c) override;
};

// Screen-space badges of the desktop and console level line: (xpos, ypos) in view pixels, -200 hides.
class screen_badge : public rt::Entity {
  public:
    double xpos = -200, ypos = 0;
    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::Canvas&) override {}
    void on_draw_gui(rt::Canvas& c) override;
};
RT_CODE_BASE(screen_badge, rt::Entity);
class completed_badge : public screen_badge {};
class star_badge : public screen_badge {};

// The left-bumper glyph of the bottom line; x is an offset from the view's left edge.
class lb_icon : public rt::Entity {
  public:
    double xpos = -200;
    void on_end_step() override;
};

// Bobs: every 30 frames a half of 24 frames (in-out-quad) along (dx, dy), then back.
class bobbing : public rt::Entity {
  public:
    bool up = true; // which half comes next
    void on_alarm(int n) override;

  protected:
    // Moves by (dx, dy) and back in legs of `frames` frames (in-out-quad), one leg every `every` frames,
    // the first after `first_after`.
    void start_bob(double first_after, double dx, double dy, double frames = 24, double every = 30);

  private:
    double bob_dx_ = 0, bob_dy_ = 0, bob_frames_ = 24, bob_every_ = 30;
};
RT_CODE_BASE(bobbing, rt::Entity);
class mob_completed_badge : public bobbing {
  public:
    void on_create() override;
};
class prev_arrow : public bobbing {
  public:
    void on_create() override;
};
class next_arrow : public bobbing {
  public:
    void on_create() override;
};

class mob_star_badge : public rt::Entity {};
class mob_star_badge_empty : public rt::Entity {};

// The phone's pinned and touched buttons. `art` names the sprite shown now (plain, pressed, on, off).
class map_button : public rt::Entity {
  public:
    bool shown = true;
    void set_art(const std::string& name);
    void on_draw(rt::Canvas& c) override;
};
RT_CODE_BASE(map_button, rt::Entity);
class prev_button : public map_button {};
class next_button : public map_button {};
class small_home_button : public map_button {};
// The timer toggle: shown only from highest_level 50.
class time_button : public map_button {
  public:
    void show_state(bool on);
    void on_step() override;
};
// The possum toggle: shown only once possum mode is unlocked; its art set follows current_game.
class wuzzo_button : public map_button {
  public:
    void show_state(bool on);
    void show_pressed();
    void on_create() override;
    void on_step() override;
    static std::string art_set();
};
