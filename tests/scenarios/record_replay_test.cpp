// A run recorded as a script and replayed: Level1 played by hand-timed input (taps inside a frame, held
// runs, a pad press), recorded as the window records it, then replayed from the script into a new world
// gives the same state hash at every check.
#include "runtime/input_record.h"
#include "runtime/world_hash.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

std::unique_ptr<rt::World> level1() {
    auto w = test::make_world(7);
    global.mobile = false;
    global.console_mode = 4;
    global.keyboard_mode = true;
    w->create<global_controller>(0, 0, 0);
    EXPECT_TRUE(w->start_room("Level1")) << w->last_error();
    return w;
}

// What the player does at the start of frame f.
void play(long f, rt::Input& in) {
    if (f == 30) {
        in.key_down(rt::Key::Space); // a tap inside one frame: the hero emerges
        in.key_up(rt::Key::Space);
    }
    if (f == 120) in.key_down(rt::Key::Right);
    if (f > 120 && f % 45 == 0) in.key_down(rt::Key::Space);
    if (f > 120 && f % 45 == 20) in.key_up(rt::Key::Space);
    if (f == 400) in.key_up(rt::Key::Right);
    if (f == 410) in.key_down(rt::Key::Left);
    if (f == 430) in.pad_connect(0);
    if (f == 440) in.pad_down(0, rt::PadButton::FaceDown);
    if (f == 441) in.pad_up(0, rt::PadButton::FaceDown);
    if (f == 470) in.key_up(rt::Key::Left);
}

constexpr long run_frames = 600, check_every = 50;

TEST(RecordReplay, ARecordedRunReplayedFromItsScriptEndsInTheSameState) {
    std::ostringstream script;
    std::vector<std::uint64_t> played;
    {
        auto w = level1();
        rt::InputRecorder rec;
        long f = 0;
        w->before_frame = [&](rt::World& world) {
            play(f, world.input());
            rec.capture(f, world.input(), script);
        };
        for (; f < run_frames; ++f) {
            w->frame();
            if (f % check_every == 0) played.push_back(rt::world_hash(*w));
        }
    }
    const rt::InputScript replay = rt::InputScript::parse(script.str());
    auto w = level1();
    long f = 0;
    w->before_frame = [&](rt::World& world) { replay.apply(f, world.input()); };
    std::vector<std::uint64_t> replayed;
    for (; f < run_frames; ++f) {
        w->frame();
        if (f % check_every == 0) replayed.push_back(rt::world_hash(*w));
    }
    EXPECT_EQ(replayed, played) << script.str();
    // The run did something worth comparing: the hero moved off its start.
    EXPECT_NE(played.front(), played.back());
}

} // namespace
