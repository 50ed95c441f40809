#pragma once
// The rooms of the second and third games' endings, K2Ending and Ending.
//
// `k2_ending` and `k3_ending`: the controllers. They lay eight backdrops over the view that fade one after
// another, colour the children, scroll the "Stars" layer slowly, play the theme and spell out credit
// pairs letter by letter; each makes its camera.
//
// `ending_camera_k2` descends from the top of the room to the ground, where the dad falls in, lands with a
// thud and emerges. `ending_camera_k3` rises from the bottom of the sea to the surface (drawing the frame
// through a wave while deep, below y 2592), where the dad and the children pop out, then rises under the
// helicopter. Both shake and release two flights of birds on the way.
//
// The props: the backdrops `ending_bg_1` to `ending_bg_8`, the birds `ending_bird`, the clouds
// `ending_clouds_new_2`, the water `ending_water`, and the surfacing `ending_exit_kibbet` and
// `ending_exit_baby`.
#include "runtime/world.h"

#include <string>
#include <vector>

class helicopter;

namespace endings {
constexpr int backdrop_count = 8;
// The colour a child of an ending gets and the image it shows.
struct ChildLook {
    int colour = 1;
    bool set_colour = false;
    std::string image;
};
// Child number `number` (from 1) with cycle colour `cycle` (1 to 5); `right` picks the facing of a child
// that faces at random.
ChildLook child_look(bool third_game, bool possum, int number, int cycle, bool right);
} // namespace endings

// The backdrops: each covers the view and keeps to it; the first is in front.
class ending_bg : public rt::Entity {
  public:
    void on_create() override;
    void on_end_step() override;
};
RT_CODE_BASE(ending_bg, rt::Entity);
class ending_bg_1 : public ending_bg {};
class ending_bg_2 : public ending_bg {};
class ending_bg_3 : public ending_bg {};
class ending_bg_4 : public ending_bg {};
class ending_bg_5 : public ending_bg {};
class ending_bg_6 : public ending_bg {};
class ending_bg_7 : public ending_bg {};
class ending_bg_8 : public ending_bg {};

class ending_water : public rt::Entity {};
class ending_clouds_new_2 : public rt::Entity {};

// A prop that bobs on a point of its own (a `cutscene_floaty_point` made where the prop stands), whose
// height it copies every step.
class hover_prop : public rt::Entity {
  public:
    rt::Ref<rt::Entity> point;
    void on_create() override;
    void on_step() override;
};
RT_CODE_BASE(hover_prop, rt::Entity);

// Flies left at 10 on a bob point; removed once off the room's left edge.
class ending_bird : public hover_prop {
  public:
    void on_create() override;
    void on_step() override;
};

// The dad who surfaces at the end of the third game.
class ending_exit_kibbet : public rt::Entity {
  public:
    rt::Ref<rt::Entity> mark;
    void on_alarm(int n) override;
};

// A child who surfaces beside him: `type` its colour, `left` its facing, `delay` (seconds) its wait.
class ending_exit_baby : public rt::Entity {
  public:
    double type = 1;
    bool left = true;
    double delay = 0;
    void on_create() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
};

class earlier_ending_camera : public rt::Entity {
  public:
    double camera_width = 960, camera_height = 540;
    double rest_x = 0, rest_y = 0;
    double shakeValue = 0, shakePower = 5;
    int bird_count = 0;
    bool first_flight = false, second_flight = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
    double centre_y() const { return y; }
};
RT_CODE_BASE(earlier_ending_camera, rt::Entity);

class ending_camera_k2 : public earlier_ending_camera {
  public:
    bool stopped = false, hero_landed = false;
    void on_step() override;
    void on_alarm(int n) override;
};

class ending_camera_k3 : public earlier_ending_camera {
  public:
    bool stopped = false, stopped_under = false;
    double end_target = 0;
    rt::Ref<helicopter> heli;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw_gui(rt::Canvas& c) override;
};

class earlier_ending : public rt::Entity {
  public:
    int fade_count = 0;
    int child_number = 0, colour_cycle = 0;
    std::vector<std::string> credits, credits_titles;
    bool can_show_credits = false;
    double text_y = 0;
    int pair_index = 0;
    int name_letter_count = 0, title_letter_count = 0;
    bool name_float_up = false, title_float_up = false;
    std::vector<rt::Ref<rt::Entity>> backdrops; // ending_bg_1 first
    rt::Ref<earlier_ending_camera> camera;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas&) override {}

  protected:
    virtual bool third_game() const = 0;
    virtual int fade_period() const = 0; // seconds
    virtual int fades() const = 0;       // how many backdrops fade
    virtual void make_camera(double hero_x) = 0;
    virtual void adjust_hero(rt::Entity& hero) = 0;
    virtual void fill_credits() = 0;
    virtual const std::string& theme() const = 0;

  private:
    void colour_children();
    void credit_check();
    void next_pair();
    void place_line(const std::string& line, bool title);
};
RT_CODE_BASE(earlier_ending, rt::Entity);

class k2_ending : public earlier_ending {
  protected:
    bool third_game() const override { return false; }
    int fade_period() const override { return 9; }
    int fades() const override { return 8; }
    void make_camera(double hero_x) override;
    void adjust_hero(rt::Entity& hero) override;
    void fill_credits() override;
    const std::string& theme() const override;
};

class k3_ending : public earlier_ending {
  protected:
    bool third_game() const override { return true; }
    int fade_period() const override { return 8; }
    int fades() const override { return 7; }
    void make_camera(double hero_x) override;
    void adjust_hero(rt::Entity& hero) override;
    void fill_credits() override;
    const std::string& theme() const override;
};
