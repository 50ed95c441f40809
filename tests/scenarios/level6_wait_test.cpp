// Level6's wheels and vines never keep a hurrying player waiting: along its golden replay the hero never
// stands still for more than about three seconds before he reaches the sibling.
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Level6Waits, TheGoldenRunNeverStandsStillForMoreThanThreeSeconds) {
    test::Replay r = test::golden_replay("Level6");
    long still = 0, longest = 0;
    double last_x = -1, last_y = -1;
    r.after_frame = [&](rt::World& w) {
        const kibbet* k = w.first<kibbet>();
        if (!k || !k->has_entered || k->has_hit_baby) return k && k->has_hit_baby;
        still = (k->x == last_x && k->y == last_y) ? still + 1 : 0;
        longest = std::max(longest, still);
        last_x = k->x;
        last_y = k->y;
        return false;
    };
    const test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    EXPECT_LE(longest, 180) << "frames stood still in one wait";
}

} // namespace
