/*
 * Measures how a scripted route plays: its longest stretch without input and its widest unaided
 * leap. RouteMeasure first plays the script on an input state of its own, noting for each frame
 * whether anything happens. Its after_frame then has to be called once per world frame, with frame
 * numbers counted as the script counts them, and it stops measuring when the hero touches the
 * sibling. widest_leap joins this to a golden replay, whose run ends at that touch.
 */
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "runtime/input.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace test {

// As a replay's setup this runs after the world is made and before any room is entered, so the
// save is in storage by then.
std::function<void(rt::World&)> golden_replay_hard_setup() {
    return [](rt::World& w) {
        const std::string ini = "[save1]\nhard_mode=1\n";
        rt::Bytes save(ini.begin(), ini.end());
        save.push_back(0);
        w.save_area().storage().write("kibbet4_save.sav", save);
    };
}

namespace {

bool anything_held(const rt::Input& in) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(rt::Key::Count); ++k)
        if (in.key_held(static_cast<rt::Key>(k))) return true;
    for (int slot = 0; slot < rt::pad_slots; ++slot) {
        for (std::size_t b = 0; b < static_cast<std::size_t>(rt::PadButton::Count); ++b)
            if (in.pad_held(slot, static_cast<rt::PadButton>(b))) return true;
        for (std::size_t a = 0; a < static_cast<std::size_t>(rt::PadAxis::Count); ++a)
            if (in.pad_axis(slot, static_cast<rt::PadAxis>(a)) != 0) return true;
    }
    for (int t = 0; t < rt::touch_points; ++t)
        if (in.touch(t).held) return true;
    return false;
}

// The pads' stick positions, to tell a stick's move (back to centre too) from one frame to the next.
std::vector<double> sticks(const rt::Input& in) {
    std::vector<double> out;
    for (int slot = 0; slot < rt::pad_slots; ++slot)
        for (std::size_t a = 0; a < static_cast<std::size_t>(rt::PadAxis::Count); ++a)
            out.push_back(in.pad_axis(slot, static_cast<rt::PadAxis>(a)));
    return out;
}

// A press or a let-go of this frame (one pressed and let go within the frame holds nothing after it).
bool anything_pressed_or_let_go(const rt::Input& in) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(rt::Key::Count); ++k)
        if (in.key_pressed(static_cast<rt::Key>(k)) || in.key_released(static_cast<rt::Key>(k))) return true;
    for (int slot = 0; slot < rt::pad_slots; ++slot)
        for (std::size_t b = 0; b < static_cast<std::size_t>(rt::PadButton::Count); ++b)
            if (in.pad_pressed(slot, static_cast<rt::PadButton>(b)) ||
                in.pad_released(slot, static_cast<rt::PadButton>(b)))
                return true;
    for (int t = 0; t < rt::touch_points; ++t)
        if (in.touch(t).pressed || in.touch(t).released) return true;
    return false;
}

} // namespace

RouteMeasure::RouteMeasure(const std::string& script) {
    // The script played on an input state of its own, as the world applies it frame by frame.
    const rt::InputScript s = rt::InputScript::parse(script);
    rt::Input in;
    for (long f = 0; !s.empty() && f <= s.last_frame(); ++f) {
        // The sticks are read before the script's frame is applied. A stick going from 0.5 back to
        // 0 holds nothing and presses nothing, and only this comparison marks the frame as active.
        const std::vector<double> before = sticks(in);
        s.apply(f, in);
        active_.push_back(anything_pressed_or_let_go(in) || anything_held(in) || sticks(in) != before);
        if (active_.back() && first_input_ < 0) first_input_ = f;
        in.end_frame();
    }
    held_at_end_ = anything_held(in);
}

// A script whose last frame is 200 fills entries 0 to 200. From 201 on the answer is whether it
// left something held; an empty script is never active.
bool RouteMeasure::active(long frame) const {
    return frame < static_cast<long>(active_.size()) ? active_[static_cast<std::size_t>(frame)]
                                                     : held_at_end_;
}

void RouteMeasure::after_frame(const rt::World& w, long frame) {
    if (reached_) return;
    if (const kibbet* k = w.first<kibbet>(); k && k->has_entered) {
        if (grounded_ && !k->on_ground) from_x_ = k->x, from_y_ = k->y, plain_ = true;
        // One frame of help from any of these spoils the whole flight; plain_ is set again only at
        // the next take-off.
        if (k->on_hook || k->springing || k->big_spring || k->in_cannon || k->cannonball ||
            k->leaving_cannon || k->riding || k->on_fan)
            plain_ = false;
        // Landings higher up, level or at most 32 lower count. Taking off at x 300, y 512 and
        // landing at x 420, y 544 gives 120; landing at y 545 gives nothing.
        if (!grounded_ && k->on_ground && plain_ && k->y <= from_y_ + 32)
            widest_ = std::max(widest_, std::abs(k->x - from_x_));
        grounded_ = k->on_ground;
    }
    // A frozen hero (a death's pause) still counts: the frames up to the touch are the route's.
    if (const kibbet* k = first_live<kibbet>(w); k && k->has_hit_baby) {
        reached_ = true;
        return;
    }
    if (first_input_ < 0 || frame < first_input_) return;
    const bool talking = first_live<dialog_box>(w) != nullptr;
    // Waiting before the first input is not counted, and an open dialog resets the count as input
    // does. Of two equally long stretches the earlier is kept.
    idle_ = active(frame) || talking ? 0 : idle_ + 1;
    if (idle_ > longest_idle_) longest_idle_ = idle_, longest_idle_end_ = frame;
}

double widest_leap(const std::string& room, const std::string& script, bool hard) {
    Replay r = golden_replay(room);
    r.script = golden_script(script).script;
    // A golden run of 2000 frames gets 3000 here, and one of 2900 gets 3500, which leaves room for
    // a script slower than the golden one.
    r.frames = std::max(3000L, r.frames + 600); // the run ends at the sibling
    if (hard) r.setup = golden_replay_hard_setup();
    RouteMeasure m(r.script);
    long frame = 0;
    r.after_frame = [&](rt::World& w) {
        m.after_frame(w, frame++);
        return m.reached_sibling();
    };
    const ReplayResult res = run_replay(r);
    EXPECT_TRUE(res.entered) << script << " never enters " << room;
    return m.widest_leap();
}

} // namespace test
