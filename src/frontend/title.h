#pragma once
// The collection title of room `Title`: the collection's logo bobbing over the sea, the collection theme,
// the start prompt blinking, and a start 30 frames in that wipes up and enters the game select. Escape
// (and, on the desktop build, the pad's back) ends the program. The global controller reads
// `xbox_can_start` by name: no sign-out is followed before a user may start.
//
// Also here: the logo `kc_logo`, and `sea_shader`, which rooms place to ripple the sea of the whole
// screen.
#include "frontend/level_tiles.h"
#include "frontend/title_frame.h"
#include "runtime/world.h"

class sea_light_fade;

namespace collection {
// Frames from the title's start to the game select.
constexpr int select_after = 24;
// The prompt's top: the view's middle, less 124, plus the logo's height and 30; the change-user line 34
// lower.
double prompt_top(double logo_height);
} // namespace collection

// Bobs 4 px down and back, a leg of 24 frames every 30, from 1 frame after its creation.
class kc_logo : public bobbing {
  public:
    void on_create() override;
};

class title : public title_frame {
  public:
    rt::Ref<sea_light_fade> fade_actor;
    rt::Ref<kc_logo> logo;

    void start() override;
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

  protected:
    bool loads_on_sign_in() const override { return false; } // the chosen game's loading scene loads

  private:
    enum { al_select = 2 };
    bool input_live() const { return can_start && !go; }
};

class sea_shader : public rt::Entity {
  public:
    double time = 0;
    double speed = 20;
    bool rising = true;
    void on_create() override;
    void on_step() override;
    void on_draw(rt::Canvas&) override {}
    void on_draw_gui(rt::Canvas& c) override;
};
