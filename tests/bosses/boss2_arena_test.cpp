// The Yard boss's fixture arena played headless by its input script, in normal and in hard mode: the hero
// emerges, reads the talk, waits in the bay behind the left turn marker while the boss's own eggs roll
// back into it, and once the jug has shattered walks right through the harmless leftovers to the key,
// which opens the block; a retry after a death skips the talk. (kibbet4_headless plays the same room and
// scripts for PNG frames.)
#include "arena_checks.h"
#include "bosses/k4_boss2.h"
#include "bosses/k4_boss2_egg.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/hero.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames, bool hard, const char* script = "tests/bosses/boss2_arena.txt") {
    test::Replay r = test::fixture_room_replay("Level20", "tests/bosses/boss2_arena.json", script, frames);
    r.setup = [old = r.setup, hard](rt::World& w) {
        old(w);
        global.hard_mode = hard;
    };
    return r;
}

TEST(Boss2Arena, TheHeroWaitsOutTheEggsAndTakesTheKeyInBothModes) {
    for (const bool hard : {false, true}) {
        const char* mode = hard ? "hard" : "normal";
        {
            test::ReplayResult r = test::run_replay(fixture(900, hard));
            ASSERT_TRUE(r.entered);
            k4_boss2* b = r.world->first<k4_boss2>();
            ASSERT_NE(b, nullptr) << mode;
            EXPECT_TRUE(b->go) << mode << ": the talk was read and the fight runs";
            EXPECT_EQ(b->boss_health, hard ? 6 : 4) << mode;
            EXPECT_FALSE(hero_dead(*world_hero(*r.world))) << mode;
        }
        {
            test::ReplayResult r = test::run_replay(fixture(3050, hard));
            EXPECT_EQ(r.world->count<k4_boss2>(), 0) << mode << ": beaten by its own eggs";
            EXPECT_EQ(r.world->count<key>(), 1) << mode;
            EXPECT_FALSE(hero_dead(*world_hero(*r.world))) << mode;
        }
        boss_test::expect_won_through(test::run_replay(fixture(3700, hard)), mode);
    }
}

// The retry script reads the talk, walks into the jug and dies; after the restart the fight starts 42 + 12
// frames after the hero stands, with no talk, and is won as before.
TEST(Boss2Arena, ARetrySkipsTheTalkAndTheFightIsWonAsBefore) {
    const char* retry = "tests/bosses/boss2_arena_retry.txt";
    for (const bool hard : {false, true}) {
        const char* mode = hard ? "hard" : "normal";
        {
            test::ReplayResult r = test::run_replay(fixture(1140, hard, retry));
            ASSERT_EQ(r.rooms.size(), 2u) << mode << ": restarted once";
            k4_boss2* b = r.world->first<k4_boss2>();
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->go) << mode;
            EXPECT_FALSE(b->dialog_complete) << mode << ": no talk this time";
            EXPECT_TRUE(global.boss_dialog_read[2]) << mode;
        }
        test::ReplayResult r = test::run_replay(fixture(4000, hard, retry));
        EXPECT_EQ(r.rooms.size(), 2u) << mode;
        EXPECT_FALSE(hero_dead(*world_hero(*r.world))) << mode;
        EXPECT_EQ(r.world->count<key>(), 0) << mode << ": taken";
        EXPECT_EQ(r.world->count<locked_block>(), 0) << mode;
    }
}

} // namespace
