// The objects' fixture room played headless by its input script from the first press: the hero walks into
// a barrel cannon, is shot up and right across the pit, lands alive and pushes a crate along the floor.
// (kibbet4_headless plays the same room and script for PNG frames.)
#include "player/kibbet.h"
#include "shared/crate_kinds.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level12", "tests/objects/objects_fixture_room.json",
                                     "tests/objects/objects_fixture_room.txt", frames);
}

TEST(ObjectsFixtureRoom, TheBarrelShootsTheHeroAcrossThePitAndHePushesTheCrateOn) {
    {
        test::ReplayResult mid = test::run_replay(fixture(300));
        ASSERT_TRUE(mid.entered);
        kibbet* k = mid.world->first<kibbet>();
        ASSERT_TRUE(k);
        EXPECT_FALSE(k->dead);
        EXPECT_GT(k->x, 17 * 32); // past the pit's far edge
        EXPECT_TRUE(k->on_ground);
    }
    test::ReplayResult end = test::run_replay(fixture(700));
    kibbet* k = end.world->first<kibbet>();
    crate* c = end.world->first<crate>();
    ASSERT_TRUE(k && c);
    EXPECT_FALSE(k->dead);
    EXPECT_GT(c->x, 800 + 100); // pushed along
    EXPECT_TRUE(c->on_ground);
}

} // namespace
