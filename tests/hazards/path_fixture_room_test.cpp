// The movers' fixture room played headless by its input script from the first press: the hero rides the
// side-to-side platform across the pit past a saw on its path, jumps off on the far side and walks on
// under a thudding spiky block, alive. (kibbet4_headless plays the same room and script for PNG frames.)
#include "hazards/spiky_blocks.h"
#include "player/kibbet.h"
#include "shared/moving_platform.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level12", "tests/hazards/path_fixture_room.json",
                                     "tests/hazards/path_fixture_room.txt", frames);
}

TEST(MoversFixtureRoom, TheHeroRidesAcrossAndWalksOnAlive) {
    {
        test::ReplayResult mid = test::run_replay(fixture(330));
        ASSERT_TRUE(mid.entered);
        kibbet* k = mid.world->first<kibbet>();
        lr_platform* p = mid.world->first<lr_platform>();
        ASSERT_TRUE(k && p);
        EXPECT_TRUE(k->on_platform);
        EXPECT_EQ(k->current_platform.get(), p);
        EXPECT_EQ(p->x, 320 + 320); // carried to the end of its path, over the pit
        EXPECT_FALSE(k->dead);
    }
    test::ReplayResult end = test::run_replay(fixture(900));
    kibbet* k = end.world->first<kibbet>();
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->dead);
    EXPECT_GT(k->x, 768); // on the far side of the pit
    EXPECT_TRUE(k->on_ground);
    EXPECT_NE(end.world->first<medium_spiky_block>()->previous_direction, "empty");
}

} // namespace
