// The hot-dog chase fixture room played headless by its input script, from trigger to the end: the hero
// runs over both triggers, the hot dog swims after him, the left daikon runs it over and crashes at its
// end marker with the camera peek, and the hero is never caught. (kibbet4_headless plays the same room and
// script for PNG frames.)
#include "enemies/chase_hotdog.h"
#include "enemies/tunnel_borer.h"
#include "hazards/movement_triggers.h"
#include "player/camera.h"
#include "player/hero.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level9", "tests/enemies/chase_hotdog_fixture_room.json",
                                     "tests/enemies/chase_hotdog_fixture_room.txt", frames);
}

TEST(ChaseHotdogFixtureRoom, TheDaikonRunsOverTheHotDogChasingTheHeroAndCrashesBehindHim) {
    {
        test::ReplayResult r = test::run_replay(fixture(300));
        ASSERT_TRUE(r.entered);
        const rt::Entity* k = world_hero(*r.world);
        const chase_hotdog* dog = r.world->first<chase_hotdog>();
        const daikon_left* d = r.world->first<daikon_left>();
        ASSERT_TRUE(k && dog && d);
        EXPECT_TRUE(r.world->first<chase_hotdog_trigger>()->done);
        EXPECT_TRUE(r.world->first<movement_trigger>()->done);
        EXPECT_TRUE(dog->chase);
        EXPECT_LT(dog->x, 2600) << "swimming after the hero";
        EXPECT_LT(k->x, dog->x);
        EXPECT_LT(d->x, 3000) << "the daikon drives after them";
        EXPECT_FALSE(hero_dead(*k));
    }
    {
        test::ReplayResult r = test::run_replay(fixture(400));
        const rt::Entity* k = world_hero(*r.world);
        const daikon_left* d = r.world->first<daikon_left>();
        ASSERT_TRUE(k && d);
        EXPECT_EQ(r.world->count<chase_hotdog>(), 0) << "run over";
        EXPECT_EQ(r.world->count<chase_hotdog_dead>(), 1);
        EXPECT_TRUE(d->hit_fall) << "at its end marker";
        EXPECT_EQ(r.world->count<camera_peek_point>(), 1);
        EXPECT_FALSE(hero_dead(*k));
    }
    test::ReplayResult r = test::run_replay(fixture(600));
    const rt::Entity* k = world_hero(*r.world);
    ASSERT_TRUE(k);
    EXPECT_FALSE(hero_dead(*k));
    EXPECT_EQ(r.world->count<daikon_left>(), 0) << "fallen out of the room";
    EXPECT_EQ(r.world->count<chase_hotdog_dead>(), 0) << "the body has tumbled out of view";
}

} // namespace
