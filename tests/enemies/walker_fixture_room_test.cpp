// The walkers' fixture room played headless by its input script: the hero bounces off the spring on a
// bully's head, jumps a mustard ball and dies walking into a bucket. (kibbet4_headless plays the same
// room and script for PNG frames.)
#include "enemies/ledge_walkers.h"
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level12", "tests/enemies/walker_fixture_room.json",
                                     "tests/enemies/walker_fixture_room.txt", frames);
}

TEST(WalkerFixtureRoom, TheHeroBouncesOffASpringJumpsABallAndDiesOnTheMustard) {
    {
        test::ReplayResult r = test::run_replay(fixture(200));
        ASSERT_TRUE(r.entered);
        kibbet* k = r.world->first<kibbet>();
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->springing) << "thrown up by the spring on the bully's head";
        EXPECT_FALSE(k->dead);
    }
    {
        test::ReplayResult r = test::run_replay(fixture(360));
        kibbet* k = r.world->first<kibbet>();
        mustard_ball* ball = r.world->first<mustard_ball>();
        ASSERT_TRUE(k && ball);
        EXPECT_FALSE(k->dead);
        EXPECT_LT(ball->x, k->x) << "the ball passed under the jump";
    }
    test::ReplayResult r = test::run_replay(fixture(400));
    kibbet* k = test::first_live<kibbet>(*r.world);
    musty_mustard* m = test::first_live<musty_mustard>(*r.world);
    ASSERT_TRUE(k && m);
    EXPECT_TRUE(k->dead) << "walking on into the mustard";
}

} // namespace
