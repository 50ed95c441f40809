#pragma once
// The path runner: one piece of code that reads a mover's `path_string` and moves it step by step, with the
// speed tracker that measures the mover's motion for riders. Every mover kind runs it with its own options
// (the reference is `ud_platform`'s); a kind's handlers call in here:
//
//     on_create       path::create(*this, *this, opts)        (or its own set-up from the parts below)
//     alarm 0         path::run_step(*this, *this, opts)
//     user event 0    path::start(*this, *this, opts)         kinds with the start event
//     step/end step   path::copy_tracker(*this)               in the phase its options name
//     collision       path::touch_start / path::standing_start  kinds that the hero starts
//
// Path grammar: steps separated by "|", each a letter and a count of tiles: U, D, L, R move 32 px a tile,
// P pauses, T is an impact. A move of n tiles takes move_speed x 60 x n frames and the next step begins
// (move_speed x max(1, n) + 0.04) x 60 frames after this one began. Paths come from level data: an empty
// step or one with another letter is a pause of count 0, and a count that is missing or not all digits is 0.
#include "shared/path_mover.h"

#include <string>
#include <vector>

class kibbet;

struct PathOptions {
    enum class Repeat {
        Loop,               // after the last step the path runs again from the first
        Once,               // after the last step nothing more is scheduled
        LoopUnlessNoRepeat, // Loop, or Once when `no_repeat` is set
        SingleStep          // the first step runs and nothing more
    };
    enum class FirstStep {
        AfterDelayAndTenth, // creation adds 0.1 s to delay; first step delay x 60 frames later (at least 6)
        AfterDelayOrAFrame  // delay as given; delay x 60 frames later, or after 1 frame when delay is 0
    };
    int count_width = 2;       // 2: "R150" is 15 tiles; 3: it is 150
    double hard_factor = 0.75; // move_speed x this at creation in hard mode; 1 for none
    Repeat repeat = Repeat::Loop;
    FirstStep first_step = FirstStep::AfterDelayAndTenth;
    bool tracker = true;           // a speed tracker when the path is usable; else the mover is its own
    bool impact_rumble = false;    // "Big Thud Left"/"Right" at an impact
    bool reversal = false;         // `reverse` swaps the directions
    bool start_event = false;      // user event 0 is start_mover
    bool standing_start = true;    // the hero standing on a waiting mover starts it
    bool touch_start = true;       // any touch of the hero starts a waiting mover
    bool copy_in_end_step = false; // tracker_x_speed copied in the end step (else the step)
    int alarm = 0;                 // the alarm that runs the steps
};

namespace path {

// One step of a path read at a count width: its letter ('P' for a step that cannot be read) and count.
struct Step {
    char letter = 'P';
    int count = 0;
    std::string count_text; // the characters read as the count
};
Step read_step(const std::string& step, int count_width);
// The steps of a path string ("empty" has none).
std::vector<std::string> split(const std::string& path_string);

// The level data of a path mover with its defaults (reverse and no_repeat only where a kind reads them).
template <class T> void declare_fields(rt::TypeBuilder<T>& t) {
    t.field("path_string", &path_mover::path_string, std::string("empty"));
    t.field("move_speed", &path_mover::move_speed, 0.0);
    t.field("delay", &path_mover::delay, 0.0);
    t.field("touch_to_start", &path_mover::touch_to_start, false);
    t.field("ease", &path_mover::ease, false);
    t.field("set_path", &path_mover::set_path, true);
}

// Whether the path can run: a path and a positive move_speed.
bool usable(const path_mover& p);
// A position strictly inside the view.
bool in_view(double x, double y);

// The reference creation: the hard-mode factor, a fresh runner state, the first step scheduled by the
// options (unless the mover waits), and the tracker at depth -2 (the mover itself without one).
void create(rt::Entity& self, path_mover& p, const PathOptions& o);
// Its parts, for kinds whose creation differs.
void apply_hard_mode(path_mover& p, const PathOptions& o);
void reset_state(rt::Entity& self, path_mover& p);
// A `speed_tracker` on layer "Instances" at the mover's position, following it.
void attach_speed_tracker(rt::Entity& self, path_mover& p);
void set_tracker_depth(path_mover& p, double depth);

// Runs the step at move_count and schedules the next as the repeat policy says.
void run_step(rt::Entity& self, path_mover& p, const PathOptions& o);
// Starts a waiting mover: touch_to_start cleared, the first step delay x 60 frames later. A mover that
// does not wait ignores it.
void start(rt::Entity& self, path_mover& p, const PathOptions& o);
// The standing start: a hero overlapping its box moved 2 px up, with its y at most the mover's y - 10.
void standing_start(rt::Entity& self, path_mover& p, const PathOptions& o);
// The touch start, from the mover's collision with `other`: any contact of the hero's body.
void touch_start(rt::Entity& self, path_mover& p, const PathOptions& o, const rt::Entity& other);
// Schedules the next step `seconds` from now (at least one frame).
void start_after(rt::Entity& self, const PathOptions& o, double seconds);
// The tracker's horizontal speed into tracker_x_speed: while there is a path, or always.
void copy_tracker(path_mover& p);
void copy_tracker_speed(path_mover& p);

} // namespace path

// A category with the path fields, for mover kinds of that category.
template <class Category> class path_category : public Category, public path_mover {};

// The handlers of a mover kind that runs the path as its options say. Base derives from path_mover (a
// path_category, or moving_platform); the kind gives its options and registers `collides<kibbet>()` when
// the hero's touch starts it.
template <class Base> class path_entity : public Base {
  public:
    virtual PathOptions path_options() const = 0;

    void on_create() override { path::create(*this, *this, path_options()); }
    void on_alarm(int n) override {
        const PathOptions o = path_options();
        if (n == o.alarm) path::run_step(*this, *this, o);
    }
    void on_user(int n) override {
        const PathOptions o = path_options();
        if (n == 0 && o.start_event) path::start(*this, *this, o);
    }
    void on_step() override {
        const PathOptions o = path_options();
        if (o.standing_start) path::standing_start(*this, *this, o);
        if (!o.copy_in_end_step) path::copy_tracker(*this);
    }
    void on_end_step() override {
        if (path_options().copy_in_end_step) path::copy_tracker(*this);
    }
    void on_collision(rt::Entity& other) override {
        const PathOptions o = path_options();
        if (o.touch_start) path::touch_start(*this, *this, o, other);
    }
};

// The companion of a path mover: each step its velocity becomes the vector to its mover, so the motion
// phase puts it on the mover and its velocity is the mover's motion over the last frame. It keeps still
// once its mover is gone.
class speed_tracker : public rt::Entity {
  public:
    rt::Ref<rt::Entity> target_actor;
    void on_step() override;
    void on_draw(rt::Canvas&) override {}
};
