// The Pit's routes, as their replays play them: what a route of this world asks beyond what every level's
// proof asks of it.
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
