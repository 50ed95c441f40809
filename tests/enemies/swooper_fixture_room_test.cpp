// The swoopers' fixture room played headless by its input script: the hero bounces off a spring, waits
// for the floss's first bomb to blast, runs on under its next bomb and after the leaping ice block, and
// dies where the ice block lands. The flying pizza punk dips overhead and the pizza fish swims in its
// tank. (kibbet4_headless plays the same room and script for PNG frames.)
#include "enemies/swoopers.h"
#include "objects/explosions.h"
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SwooperFixtureRoom, TheHeroWaitsOutABombFollowsTheLeapingIceblockAndDiesWhereItLands) {
    test::Replay r = test::fixture_room_replay("Level12", "tests/enemies/swooper_fixture_room.json",
                                               "tests/enemies/swooper_fixture_room.txt", 920);
    long frame = 0, sprang = 0, first_blast = 0, passed_blast = 0, through_rest_spot = 0, died = 0;
    double blast_x = 0;
    bool killed_by_ice = false;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        const kibbet* k = test::first_live<kibbet>(w);
        const iceblock* ice = test::first_live<iceblock>(w);
        if (!k || !ice) return false;
        if (!sprang && k->springing) sprang = frame;
        if (const explosion_small* e = w.first<explosion_small>(); e && !first_blast) {
            first_blast = frame;
            blast_x = e->x + 80;
            EXPECT_LT(k->x, blast_x - 100) << "waiting at a safe distance";
        }
        if (first_blast && !passed_blast && !k->dead && k->x > blast_x + 40) passed_blast = frame;
        // Over the spot the block rests on at the left end of its leaps, while the block is up.
        if (!through_rest_spot && !k->dead && k->x > ice->xstart - 200 && ice->y < ice->start_y - 100)
            through_rest_spot = frame;
        if (!died && k->dead) {
            died = frame;
            killed_by_ice = std::abs(ice->x + 24 - k->x) < 48 && ice->y == ice->start_y;
        }
        return false;
    };
    test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    EXPECT_GT(sprang, 0);
    EXPECT_GT(first_blast, sprang);
    EXPECT_GT(passed_blast, first_blast) << "on past the blast, alive";
    EXPECT_GT(through_rest_spot, passed_blast) << "through its resting spot while it leaps";
    EXPECT_GT(died, through_rest_spot);
    EXPECT_TRUE(killed_by_ice);
}

} // namespace
