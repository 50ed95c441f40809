// The Yard's replays in both modes ask for nothing a player who is not frame-perfect could not give:
// no stretch of more than three seconds without input outside a conversation before the sibling, and no
// leap near the hero's reach.
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

namespace {

struct YardReplay {
    const char* room;
    bool hard;
};

std::string name_of(const YardReplay& y) {
    return std::string(y.room) + (y.hard ? "_hard" : "");
}

// The frames at which the script's player does something: presses or lets go, or holds a key down.
std::set<long> active_frames(const std::string& script) {
    std::set<long> frames;
    std::set<std::string> held;
    long held_since = -1;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        long f = -1;
        std::string verb, what;
        if (!(words >> f >> verb)) continue;
        std::getline(words, what);
        if (!held.empty())
            for (long g = held_since; g < f; ++g)
                frames.insert(g);
        frames.insert(f);
        if (verb == "press") held.insert(what);
        if (verb == "release") held.erase(what);
        held_since = f;
    }
    return frames;
}

// The longest run of frames, from the first input to the touch of the sibling, in which the script does
// nothing while no conversation is open.
long longest_idle_stretch(const YardReplay& y) {
    global = Global{};
    test::Replay r = test::golden_replay(y.room);
    r.script = test::golden_script(name_of(y)).script;
    r.frames = 20000; // a bound only: the run ends at the sibling
    if (y.hard) r.setup = test::golden_replay_hard_setup();
    const std::set<long> inputs = active_frames(r.script);
    long frame = -1, idle = 0, longest = 0;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        const kibbet* k = test::first_live<kibbet>(w);
        if (k && k->has_hit_baby) return true;
        if (inputs.empty() || frame < *inputs.begin()) return false;
        const bool talking = test::first_live<dialog_box>(w) != nullptr;
        idle = inputs.count(frame) || talking ? 0 : idle + 1;
        longest = std::max(longest, idle);
        return false;
    };
    EXPECT_TRUE(test::run_replay(r).entered) << name_of(y);
    return longest;
}

class YardReplays : public ::testing::TestWithParam<YardReplay> {};

// A standing double jump clears 213 px (tests/player/core_reach.cpp).
TEST_P(YardReplays, WaitNoLongerThanThreeSecondsAndLeapWellInsideTheReach) {
    if (test::sanitized_build) GTEST_SKIP() << "routes are measured in the release suite only";
    const YardReplay y = GetParam();
    constexpr double standing_double_reach = 213;
    EXPECT_LE(longest_idle_stretch(y), 180);
    EXPECT_LT(test::widest_leap(y.room, name_of(y), y.hard), 0.9 * standing_double_reach);
}

const YardReplay yard_replays[] = {
    {"Level11", false}, {"Level11", true},  {"Level12", false}, {"Level12", true},  {"Level13", false},
    {"Level13", true},  {"Level14", false}, {"Level14", true},  {"Level15", false}, {"Level15", true},
    {"Level16", false}, {"Level16", true},  {"Level17", false}, {"Level17", true},  {"Level18", false},
    {"Level18", true},  {"Level19", false}, {"Level19", true},  {"Level20", false}, {"Level20", true},
};

INSTANTIATE_TEST_SUITE_P(Yard, YardReplays, ::testing::ValuesIn(yard_replays),
                         [](const auto& info) { return name_of(info.param); });

} // namespace
