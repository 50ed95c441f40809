// The chargers' fixture room played headless by its input script: the hero walks up to a sundae, jumps
// its charge, watches a cheese flee from him onto a spiked block, and stops, so that the sundae, which
// skidded round after him, runs him down. (kibbet4_headless plays the same room and script for PNG frames.)
#include "enemies/cheese.h"
#include "player/hero.h"
#include "shared/sick_sundae.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level12", "tests/enemies/charger_fixture_room.json",
                                     "tests/enemies/charger_fixture_room.txt", frames);
}

TEST(ChargerFixtureRoom, TheHeroJumpsAChargeSeesTheCheeseFleeToItsEndAndIsRunDown) {
    {
        test::ReplayResult r = test::run_replay(fixture(340));
        ASSERT_TRUE(r.entered);
        rt::Entity* k = world_hero(*r.world);
        sick_sundae* s = r.world->first<sick_sundae>();
        ASSERT_TRUE(k && s);
        EXPECT_FALSE(hero_dead(*k));
        EXPECT_TRUE(s->charging);
        EXPECT_LT(s->x, k->x) << "the charge passed under the jump";
    }
    {
        test::ReplayResult r = test::run_replay(fixture(440));
        rt::Entity* k = world_hero(*r.world);
        cheese* c = r.world->first<cheese>();
        ASSERT_TRUE(k && c);
        EXPECT_FALSE(hero_dead(*k));
        EXPECT_TRUE(c->charging) << "it noticed him and ran";
        EXPECT_TRUE(c->dead) << "flung off the spikes it fled onto";
    }
    test::ReplayResult r = test::run_replay(fixture(520));
    rt::Entity* k = world_hero(*r.world);
    sick_sundae* s = r.world->first<sick_sundae>();
    ASSERT_TRUE(k && s);
    EXPECT_TRUE(hero_dead(*k)) << "run down from behind";
    EXPECT_FALSE(s->dead);
    EXPECT_LT(std::abs(s->x + s->sprite_width() / 2 - k->x), 48);
}

} // namespace
