#include "enemies/cupcake_snake.h"

#include "runtime/frame_count.h"
#include "runtime/names.h"

#include <algorithm>
#include <string>

namespace {
const rt::SpriteName head_left("cupcake_snake_left"), head_right("cupcake_snake_right");
const rt::SpriteName body_looks[] = {rt::SpriteName("cupcake_snake_body1"),
                                     rt::SpriteName("cupcake_snake_body2"),
                                     rt::SpriteName("cupcake_snake_body3")};
constexpr double segment_gap = 0.1; // seconds between the starts of neighbouring parts
} // namespace

RT_TYPE(cupcake_snake, cupcake_snake_part) {
    t.sprite("cupcake_snake_left");
    path::declare_fields(t);
    t.field("path_string", &path_mover::path_string, std::string("U5|D5"));
    t.field("move_speed", &path_mover::move_speed, 0.5);
    t.field("ease", &path_mover::ease, true);
    t.field("left", &cupcake_snake::left, true);
    t.field("length", &cupcake_snake::length, 5.0);
}
RT_TYPE(cupcake_snake_body, cupcake_snake_part) {
    t.sprite("cupcake_snake_body1");
    path::declare_fields(t);
    t.field("path_string", &path_mover::path_string, std::string("0"));
    t.field("move_speed", &path_mover::move_speed, 0.5);
    t.field("ease", &path_mover::ease, true);
}

PathOptions cupcake_snake_part::path_options() {
    PathOptions o;
    o.start_event = true;
    o.standing_start = o.touch_start = false; // no touch test: the hero dies on it
    o.copy_in_end_step = true;
    o.alarm = al_path_step;
    return o;
}

void cupcake_snake_part::on_alarm(int n) {
    if (n == al_path_step) path::run_step(*this, *this, path_options());
}

void cupcake_snake_part::on_end_step() {
    path::copy_tracker(*this);
}

void cupcake_snake::on_create() {
    sprite_index = rt::sprites().require(left ? head_left : head_right);
    path::create(*this, *this, path_options());
    const int n = std::max(0, static_cast<int>(length));
    for (int i = 1; i <= n; ++i) {
        auto* s = rt::world().create<cupcake_snake_body>(left ? x + 32 * i : x - 32 * i, y, depth);
        // The head's path and its speed (hard mode already applied); the segment keeps its own easing.
        s->path_string = path_string;
        s->move_speed = move_speed;
        s->delay = i * segment_gap;
        body.push_back(s);
    }
    // A segment without a usable path would jump its whole path at once: it stays put, as its head does.
    if (path::usable(*this) && !touch_to_start) start_body(rt::frames_of_seconds(segment_gap + 0.1));
}

void cupcake_snake::start_body(double first) {
    for (std::size_t i = 0; i < body.size(); ++i)
        if (cupcake_snake_body* s = body[i].get())
            s->alarm[al_path_step] = first + rt::frames_of_seconds(segment_gap * double(i));
    body.clear();
}

void cupcake_snake::on_user(int n) {
    if (n != ev_start_mover || !touch_to_start || !path::usable(*this)) return;
    path::start(*this, *this, path_options());
    // The segments follow the head's first step, a tenth of a second apart.
    start_body(alarm[al_path_step] + rt::frames_of_seconds(segment_gap));
}

void cupcake_snake_body::on_create() {
    sprite_index = rt::sprites().require(body_looks[rt::world().random().irandom_range(0, 2)]);
    const PathOptions o = path_options();
    path::apply_hard_mode(*this, o);
    path::reset_state(*this, *this);
    if (path::usable(*this)) path::attach_speed_tracker(*this, *this);
    path::set_tracker_depth(*this, -2);
}
