// The Factory boss's fixture arena played headless by its input script, in normal and in hard mode: the
// hero reads the talk, then runs from wall to wall onto the boss button each time the boss has swooped to
// that side, so the crane above it drops its barrel on the boss; after the fifth hit he jumps for the key
// where the corpse burst, and the key opens the block; a retry after a death skips the talk.
// (kibbet4_headless plays the same room and scripts for PNG frames.)
#include "arena_checks.h"
#include "bosses/boss_button.h"
#include "bosses/k4_boss3.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/hero.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

test::Replay fixture(long frames, bool hard, const char* script = "tests/bosses/boss3_arena.txt") {
    test::Replay r = test::fixture_room_replay("Level30", "tests/bosses/boss3_arena.json", script, frames);
    r.setup = [old = r.setup, hard](rt::World& w) {
        old(w);
        global.hard_mode = hard;
    };
    return r;
}

struct Stage {
    long frame;
    int health;   // -1: beaten
    bool on_left; // where the boss perches then
};

TEST(Boss3Arena, FiveBarrelsFromAlternateSidesBeatTheBossAndTheHeroTakesTheKeyInBothModes) {
    const Stage stages[] = {
        {1100, 5, false}, {1400, 4, true}, {2050, 3, false}, {2400, 2, true}, {2700, 1, false}};
    for (const bool hard : {false, true}) {
        const char* mode = hard ? "hard" : "normal";
        for (const Stage& s : stages) {
            test::ReplayResult r = test::run_replay(fixture(s.frame, hard));
            ASSERT_TRUE(r.entered);
            k4_boss3* b = r.world->first<k4_boss3>();
            ASSERT_NE(b, nullptr) << mode << " at " << s.frame;
            EXPECT_EQ(b->boss_health, s.health) << mode << " at " << s.frame;
            EXPECT_EQ(b->x, s.on_left ? 32 : 736) << mode << " at " << s.frame;
            EXPECT_FALSE(hero_dead(*world_hero(*r.world))) << mode << " at " << s.frame;
        }
        {
            test::ReplayResult r = test::run_replay(fixture(2850, hard));
            EXPECT_EQ(r.world->count<k4_boss3>(), 0) << mode;
            EXPECT_EQ(r.world->count<key>(), 1) << mode;
            EXPECT_TRUE(r.world->first<boss_button>()->hide) << mode << ": the button stays down";
        }
        boss_test::expect_won_through(test::run_replay(fixture(3100, hard)), mode);
    }
}

// The retry script reads the talk and double-jumps into the boss's first ball; after the restart the
// fight starts without a talk and the same runs win it.
TEST(Boss3Arena, ARetrySkipsTheTalkAndTheFightIsWonAsBefore) {
    const char* retry = "tests/bosses/boss3_arena_retry.txt";
    for (const bool hard : {false, true}) {
        const char* mode = hard ? "hard" : "normal";
        {
            test::ReplayResult r = test::run_replay(fixture(1220, hard, retry));
            ASSERT_EQ(r.rooms.size(), 2u) << mode << ": restarted once";
            k4_boss3* b = r.world->first<k4_boss3>();
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->go) << mode;
            EXPECT_FALSE(b->dialog_complete) << mode << ": no talk this time";
        }
        test::ReplayResult r = test::run_replay(fixture(3550, hard, retry));
        EXPECT_EQ(r.rooms.size(), 2u) << mode;
        EXPECT_EQ(r.world->count<k4_boss3>(), 0) << mode;
        EXPECT_FALSE(hero_dead(*world_hero(*r.world))) << mode;
        EXPECT_EQ(r.world->count<key>(), 0) << mode << ": taken";
        EXPECT_EQ(r.world->count<locked_block>(), 0) << mode;
    }
}

} // namespace
