// The Sky's routes ask for no leap near the hero's reach and no long wait, in either mode.
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An input line: its frame, and the keys held down after it.
struct Input {
    long frame;
    int held;
};
std::vector<Input> inputs(const std::string& script) {
    std::vector<Input> out;
    std::set<std::string> held;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        long f = -1;
        std::string action, key;
        if (!(words >> f >> action >> key)) continue;
        if (action == "press") held.insert(key);
        if (action == "release") held.erase(key);
        out.push_back({f, static_cast<int>(held.size())});
    }
    return out;
}

// The longest wait from the room's start to the hero's touching the sibling: a run of frames with no key
// held and none pressed (a key held down is the player steering).
long longest_wait(const std::string& room, const std::string& script, bool hard, bool possum = false) {
    test::Replay r = test::golden_replay(room);
    r.script = test::golden_script(script).script;
    r.frames = 4000;
    if (hard) r.setup = test::golden_replay_hard_setup();
    if (possum) r.before_room = [](rt::World&) { global.possum_mode = true; };
    long frame = 0, reached = -1;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        const kibbet* k = w.first<kibbet>();
        if (k && k->has_hit_baby) reached = frame;
        return reached >= 0;
    };
    test::run_replay(r);
    EXPECT_GE(reached, 0) << script << " never reaches the sibling";
    long last = 0, longest = 0;
    int held = 0;
    for (const Input& i : inputs(r.script)) {
        if (i.frame > reached) break;
        if (held == 0) longest = std::max(longest, i.frame - last);
        last = i.frame;
        held = i.held;
    }
    return held == 0 ? std::max(longest, reached - last) : longest;
}

struct Route {
    const char* room;
    const char* script;
    bool hard;
};

// A standing double jump clears 213 px (tests/player/core_reach.cpp): each route keeps well inside it,
// and no stretch of it leaves the player waiting more than three seconds.
TEST(SkyRoutes, LeapNowhereNearTheHerosReachAndWaitNoMoreThanThreeSeconds) {
    if (test::sanitized_build) GTEST_SKIP() << "routes are measured in the release suite only";
    constexpr double standing_double_reach = 213;
    const Route routes[] = {{"Level31", "Level31", false}, {"Level31", "Level31_hard", true},
                            {"Level32", "Level32", false}, {"Level32", "Level32_hard", true},
                            {"Level33", "Level33", false}, {"Level33", "Level33_hard", true},
                            {"Level34", "Level34", false}, {"Level34", "Level34_hard", true},
                            {"Level35", "Level35", false}, {"Level35", "Level35_hard", true},
                            {"Level36", "Level36", false}, {"Level36", "Level36_hard", true},
                            {"Level37", "Level37", false}, {"Level37", "Level37_hard", true},
                            {"Level38", "Level38", false}, {"Level38", "Level38_hard", true},
                            {"Level39", "Level39", false}, {"Level39", "Level39_hard", true},
                            {"Level40", "Level40", false}, {"Level40", "Level40_hard", true}};
    for (const Route& r : routes) {
        SCOPED_TRACE(r.script);
        EXPECT_LT(test::widest_leap(r.room, r.script, r.hard), 0.9 * standing_double_reach);
        EXPECT_LE(longest_wait(r.room, r.script, r.hard), 180);
    }
}

// The father's own routes (possum mode): Level40's fight goes otherwise than the kid's, so its leaps are
// measured again, not taken from Level40.txt.
TEST(SkyRoutes, TheFathersOwnRoutesLeapWellInsideTheReachAndWaitNoMoreThanThreeSeconds) {
    if (test::sanitized_build) GTEST_SKIP() << "routes are measured in the release suite only";
    constexpr double standing_double_reach = 213;
    for (const char* room : {"Level33", "Level40"}) {
        const std::string script = std::string(room) + "_possum";
        SCOPED_TRACE(script);
        EXPECT_LT(test::widest_leap(room, script, false, true), 0.9 * standing_double_reach);
        EXPECT_LE(longest_wait(room, script, false, true), 180);
    }
}

} // namespace
