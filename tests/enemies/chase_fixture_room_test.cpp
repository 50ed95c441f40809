// The chase fixture room played headless by its input script, from trigger to crash: the hero runs over
// the trigger, the borer bursts its block and drives after him, crashes at its end marker with the peek
// and drops out of the room, and the hero is never caught. (kibbet4_headless plays the same room and
// script for PNG frames.)
#include "enemies/tunnel_borer.h"
#include "hazards/movement_triggers.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level9", "tests/enemies/chase_fixture_room.json",
                                     "tests/enemies/chase_fixture_room.txt", frames);
}

TEST(ChaseFixtureRoom, TheBorerChasesTheHeroFromTriggerToCrash) {
    {
        test::ReplayResult r = test::run_replay(fixture(400));
        ASSERT_TRUE(r.entered);
        const kibbet* k = r.world->first<kibbet>();
        const tunnelborer_left* m = r.world->first<tunnelborer_left>();
        ASSERT_TRUE(k && m);
        EXPECT_TRUE(r.world->first<movement_trigger>()->done);
        EXPECT_TRUE(m->smashed) << "burst out of its block";
        EXPECT_EQ(r.world->count<daikon_mask_left>(), 0);
        EXPECT_LT(m->x, 2480) << "driving after the hero";
        EXPECT_LT(k->x, m->x);
        EXPECT_FALSE(m->hit_fall);
        EXPECT_FALSE(k->dead);
    }
    {
        test::ReplayResult r = test::run_replay(fixture(800));
        const kibbet* k = r.world->first<kibbet>();
        const tunnelborer_left* m = r.world->first<tunnelborer_left>();
        ASSERT_TRUE(k && m);
        EXPECT_TRUE(m->hit_fall) << "at the end marker";
        EXPECT_EQ(r.world->count<camera_peek_point>(), 1);
        ASSERT_TRUE(k->camera_target);
        EXPECT_EQ(k->camera_target->camera_number, 1);
        EXPECT_FALSE(k->dead);
    }
    test::ReplayResult r = test::run_replay(fixture(1100));
    const kibbet* k = r.world->first<kibbet>();
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->dead);
    EXPECT_EQ(r.world->count<tunnelborer_left>(), 0) << "fallen out of the room";
    EXPECT_EQ(r.world->count<daikon_image>(), 0);
    EXPECT_EQ(r.world->count<daikon_debris2>(), 0) << "no rubble outlives its fall";
}

} // namespace
