// The Factory's replays in both modes ask for nothing a player who is not frame-perfect could not give:
// no stretch of more than three seconds without input outside a conversation before the sibling, and no
// leap near the hero's reach. The father's own routes of possum mode wait no longer either.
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

struct FactoryReplay {
    const char* room;
    bool hard;
    bool possum = false; // the father's route <room>_possum.txt, entered through the possum-mode screen
};

std::string name_of(const FactoryReplay& f) {
    return std::string(f.room) + (f.hard ? "_hard" : "") + (f.possum ? "_possum" : "");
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
long longest_idle_stretch(const FactoryReplay& f) {
    global = Global{};
    test::Replay r = test::golden_replay(f.room);
    r.script = test::golden_script(name_of(f)).script;
    r.frames = 20000; // a bound only: the run ends at the sibling
    if (f.hard) r.setup = test::golden_replay_hard_setup();
    const std::set<long> inputs = active_frames(r.script);
    if (f.possum) {
        // As the title's switch sends the father in: the screen goes on to the level, played by the route.
        r.room = "PossumMessage";
        r.then.push_back({f.room, r.script});
        r.script.clear();
    }
    long frame = -1, idle = 0, longest = 0;
    bool at_sibling = false;
    r.after_frame = [&](rt::World& w) {
        if (w.room_name() != f.room) {
            global.possum_mode = f.possum;
            global.current_level = f.room;
            return false;
        }
        ++frame; // the route's frames count from the room's first
        const kibbet* k = test::first_live<kibbet>(w);
        if (k && k->has_hit_baby) return at_sibling = true;
        if (inputs.empty() || frame < *inputs.begin()) return false;
        const bool talking = test::first_live<dialog_box>(w) != nullptr;
        idle = inputs.count(frame) || talking ? 0 : idle + 1;
        longest = std::max(longest, idle);
        return false;
    };
    EXPECT_TRUE(test::run_replay(r).entered) << name_of(f);
    EXPECT_TRUE(at_sibling) << name_of(f) << " never reaches the sibling";
    return longest;
}

class FactoryRoutes : public ::testing::TestWithParam<FactoryReplay> {};

// A standing double jump clears 213 px (tests/player/core_reach.cpp).
TEST_P(FactoryRoutes, WaitNoLongerThanThreeSecondsAndLeapWellInsideTheReach) {
    if (test::sanitized_build) GTEST_SKIP() << "routes are measured in the release suite only";
    const FactoryReplay f = GetParam();
    constexpr double standing_double_reach = 213;
    EXPECT_LE(longest_idle_stretch(f), 180);
    EXPECT_LT(test::widest_leap(f.room, name_of(f), f.hard), 0.9 * standing_double_reach);
}

const FactoryReplay factory_replays[] = {
    {"Level21", false}, {"Level21", true},  {"Level22", false}, {"Level22", true},  {"Level23", false},
    {"Level23", true},  {"Level24", false}, {"Level24", true},  {"Level25", false}, {"Level25", true},
    {"Level26", false}, {"Level26", true},  {"Level27", false}, {"Level27", true},  {"Level28", false},
    {"Level28", true},  {"Level29", false}, {"Level29", true},  {"Level30", false}, {"Level30", true},
};

INSTANTIATE_TEST_SUITE_P(Factory, FactoryRoutes, ::testing::ValuesIn(factory_replays),
                         [](const auto& info) { return name_of(info.param); });

// Their leaps are those of the normal routes: the same presses, later.
TEST(FactoryPossumRoutes, TheFathersOwnRoutesWaitNoLongerThanThreeSeconds) {
    if (test::sanitized_build) GTEST_SKIP() << "routes are measured in the release suite only";
    for (const FactoryReplay f :
         {FactoryReplay{"Level27", false, true}, FactoryReplay{"Level30", false, true}}) {
        SCOPED_TRACE(name_of(f));
        EXPECT_LE(longest_idle_stretch(f), 180);
    }
}

} // namespace
