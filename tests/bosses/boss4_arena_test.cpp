// The sky arena played headless by its input script, as a player fights it, in normal and in hard mode:
// the talk, four hits by the boss's own candles, the corpse, the key, the opened door and the sibling,
// and the hero never dies. (kibbet4_headless plays the same room and script for PNG frames.)
#include "bosses/k4_boss4.h"
#include "level/dialog_box.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Boss4Arena, TheScriptFightsTheBossToTheKeyAndTheSiblingInEitherMode) {
    for (const bool hard : {false, true}) {
        test::Replay r = test::fixture_room_replay("Level40", "tests/bosses/boss4_arena.json",
                                                   "tests/bosses/boss4_arena.txt", 3970);
        r.after_start_up = true;
        const auto add_room = r.setup;
        r.setup = [&](rt::World& w) {
            add_room(w);
            global.hard_mode = hard;
        };
        bool talked = false, fought = false, corpse = false, key_seen = false, hero_died = false;
        std::set<int> health;
        r.after_frame = [&](rt::World& w) {
            if (const dialog_box* d = w.first<dialog_box>()) talked |= d->character_2 == "k4_boss4";
            if (const k4_boss4* b = w.first<k4_boss4>()) {
                fought |= b->go;
                health.insert(b->boss_health);
            }
            corpse |= w.count<k4_boss4_dead>() > 0;
            key_seen |= w.count<key>() > 0;
            if (const kibbet* k = w.first<kibbet>()) hero_died |= k->dead;
            return false;
        };
        test::ReplayResult res = test::run_replay(r);
        ASSERT_TRUE(res.entered);
        EXPECT_TRUE(talked) << hard;
        EXPECT_TRUE(fought) << hard;
        EXPECT_EQ(health, (std::set<int>{1, 2, 3, 4})) << "four hits in either mode";
        EXPECT_EQ(res.world->count<k4_boss4>(), 0) << hard;
        EXPECT_TRUE(corpse) << hard;
        EXPECT_TRUE(key_seen) << hard;
        EXPECT_EQ(res.world->count<key>(), 0) << "taken";
        EXPECT_EQ(res.world->count<locked_block>(), 0) << "the door opened";
        EXPECT_TRUE(global.stage_clear) << hard;
        EXPECT_FALSE(hero_died) << hard;
        EXPECT_EQ(res.rooms.back(), "Level40");
    }
}

} // namespace
