// The Pit's routes, as their replays play them: no leap near the hero's reach in either mode, and in the
// normal run no wait for a mechanism of more than about three seconds standing still before the sibling
// (hard mode's faster cycles meet the route at other moments).
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The longest the hero stands still outside a conversation between his emergence and the sibling along
// the replay `script` (from a save with hard mode on when `hard`).
long longest_stand(const std::string& room, const std::string& script, bool hard) {
    test::Replay r = test::golden_replay(room);
    r.script = test::golden_script(script).script;
    r.frames = 4000;
    if (hard) r.setup = test::write_hard_mode_save;
    long still = 0, longest = 0;
    double last_x = -1, last_y = -1;
    r.after_frame = [&](rt::World& w) {
        const kibbet* k = w.first<kibbet>();
        if (!k || !k->has_entered || k->has_hit_baby) return k && k->has_hit_baby;
        if (global.dialog_box_open) {
            still = 0; // a conversation is read, not waited through
            return false;
        }
        still = (k->x == last_x && k->y == last_y) ? still + 1 : 0;
        longest = std::max(longest, still);
        last_x = k->x;
        last_y = k->y;
        return false;
    };
    EXPECT_TRUE(test::run_replay(r).entered) << script;
    return longest;
}

class PitRoutes : public ::testing::TestWithParam<const char*> {};

// A standing double jump clears 213 px (tests/player/core_reach.cpp): the routes keep well inside it.
TEST_P(PitRoutes, LeapNowhereNearTheReachAndNeverWaitLong) {
    if (test::sanitized_build) GTEST_SKIP() << "routes are measured in the release suite only";
    constexpr double standing_double_reach = 213;
    const std::string room = GetParam();
    for (const bool hard : {false, true}) {
        const std::string script = room + (hard ? "_hard" : "");
        SCOPED_TRACE(script);
        EXPECT_LT(test::widest_leap(room, script, hard), 0.9 * standing_double_reach);
        if (!hard) {
            EXPECT_LE(longest_stand(room, script, hard), 180) << "frames stood still in one wait";
        }
    }
}

// The last chase's borer drops out while the hero runs the empty tunnel after the chasm: while the view
// watches it fall, the hero's route takes no leap and no spring throw, in either mode.
TEST(PitRoutes, Level49LeavesTheGroundNowhereWhileTheViewWatchesTheBorerFall) {
    if (test::sanitized_build) GTEST_SKIP() << "routes are measured in the release suite only";
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "Level49_hard" : "Level49");
        global = Global{};
        test::Replay r = test::golden_replay("Level49");
        r.script = test::golden_script(hard ? "Level49_hard" : "Level49").script;
        if (hard) r.setup = test::golden_replay_hard_setup();
        long peeked = 0, airborne = 0;
        r.after_frame = [&](rt::World& w) {
            const kibbet* k = w.first<kibbet>();
            if (!k || !global.camera_peek) return false;
            ++peeked;
            airborne += !k->on_ground;
            return false;
        };
        EXPECT_TRUE(test::run_replay(r).entered);
        EXPECT_GT(peeked, 120) << "the view watches the borer fall";
        EXPECT_EQ(airborne, 0) << "frames off the ground while the view is away";
    }
}

INSTANTIATE_TEST_SUITE_P(Pit, PitRoutes,
                         ::testing::Values("Level41", "Level42", "Level43", "Level44", "Level45", "Level46",
                                           "Level47", "Level48", "Level49", "Level50"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
