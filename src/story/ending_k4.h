#pragma once
// The last room, K4Ending: the burglar flies the dad and Momato carries the son to the right through a
// long room while the camera follows; the scenery fades from world to world, from the Pit back to the
// Garden; credit pairs are spelled out letter by letter on the black band at the bottom; when the flyer
// has arrived the camera rises, END drops in, two bars close and the title follows.
//
// Also here the credit letter `area_clear_letter` with its anchor, the two bob sources the letters read,
// and the END letters.
#include "runtime/world.h"

#include <string>
#include <vector>

class letterbox;

namespace endings {
constexpr int ev_next_pair = 0;
constexpr int ev_name_letter = 1;
constexpr int ev_title_letter = 2;
constexpr int ev_start_ending_rise = 0; // of ending_camera_k4

constexpr int bars_open_at = 18;
constexpr int theme_at = 30;
constexpr int credit_check_every = 30;
constexpr int credits_at = 78;
constexpr int fade_step_every = 558; // fade step k starts at 30 + 558 (k - 1)
constexpr int fade_frames = 468;
constexpr int letter_life = 270;

// A letter of END: `image` at (x, y) at `depth`, dropping to `to_y` over 60 frames on the out-back curve.
void drop_end_letter(const std::string& image, double x, double y, double to_y, double depth);

// The layers that fade in step k (1 to 5; step 6 fades none).
std::vector<std::string> fade_layers(int step);
// The parallax factor of a backdrop layer and its added offset; false for a layer that keeps its place.
bool parallax_of(const std::string& layer, double& factor, double& offset, bool& clouds);
} // namespace endings

// A bob source: its y swings by hover_distance (2 px) every 30 frames; credit letters add it to theirs.
class ending_hover : public rt::Entity {
  public:
    bool up = false;
    double hover_distance = 2;
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};
RT_CODE_BASE(ending_hover, rt::Entity);

class ending_hover_a : public ending_hover {};

// Starts 2 px down, moving up: the opposite phase of ending_hover_a.
class ending_hover_b : public ending_hover {
  public:
    void on_create() override;
};

// Where a credit letter is drawn, in the room.
class area_clear_letter_proxy : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};

// One character of a credit line. Its x and y are view coordinates; it draws at its anchor.
class area_clear_letter : public rt::Entity {
  public:
    std::string letter = "T";
    bool white = false;
    bool up = false;
    double target_pos = 0;
    double delay = 0;
    double origin_y = 0;
    double text_y = 0;
    rt::Ref<area_clear_letter_proxy> proxy;
    void on_create() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
    void on_destroy() override;
};

class end_letter : public rt::Entity {};

class ending_camera_k4 : public rt::Entity {
  public:
    double camera_width = 960, camera_height = 540;
    rt::TypeRef dude = nullptr;
    bool follow_dude = false;
    bool up = false;
    double shakePower = 5, shakeValue = 0;
    bool rise_started = false;
    void start_ending_rise();
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas&) override {}

  protected:
    // The actor it scrolls to catch up with and then follows: the flying burglar.
    virtual const rt::TypeInfo& follows() const;
    // The end sequence from the rise's start.
    virtual void begin_end_sequence();
    // Two bars closing over the view, 24 frames.
    void close_bars();

  private:
    void drop_letter(const std::string& image);
};

class ending_k4 : public rt::Entity {
  public:
    std::vector<std::string> credits;
    std::vector<std::string> credits_titles;
    int credits_item_count = 0;
    bool can_show_credits = false;
    double text_y = 0;
    int ac_letter_count = 0, t_letter_count = 0;
    bool area_clear_float_up = false, title_float_up = false;
    bool last_letter = false;
    int layer1_number = 0;
    double layer_alpha = 1;
    int clouds_pos = 0, clouds_pacer = 0;
    rt::Ref<ending_camera_k4> camera;
    rt::Ref<letterbox> top_letterbox, bottom_letterbox;
    std::vector<std::string> fading; // the layers on the opacity shader

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas&) override {}
    void on_frame_end() override;

  protected:
    // What the first game's ending does its own way.
    virtual void make_camera();
    virtual void fill_credits();
    virtual const std::string& theme() const;
    virtual std::vector<std::string> fade_layers(int step) const { return endings::fade_layers(step); }
    virtual int fade_step_every() const { return endings::fade_step_every; }
    virtual int fading_steps() const { return 5; } // the steps that fade their layers
    virtual int last_step() const { return 6; }    // the last step; it only hides the layers before it
    virtual void place_layers();

  private:
    void fade_step();
    void credit_check();
    void next_pair();
    void add_letter(const std::string& line, int i, double total, bool title);
    double line_width(const std::string& line, rt::FontId font) const;
};
