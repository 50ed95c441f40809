// The sky arena, Level40, played headless by its replay as a player fights it, in normal and in hard mode:
// the talk, four hits by the boss's own candles, the corpse, the key, the opened door, the sibling, and
// the scripted exit dropping the sibling through the opened button blocks onto the shaft's floor; the
// hero never dies. (kibbet4_headless --room Level40 plays the same room and script for PNG frames.)
#include "bosses/k4_boss4.h"
#include "level/dialog_box.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/hero.h"
#include "shared/baby.h"
#include "shared/button_block.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TEST(Boss4Arena, TheReplayFightsTheBossToTheKeyTheSiblingAndItsFallInEitherMode) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        global = Global{};
        test::Replay r = test::golden_replay(hard ? "Level40_hard" : "Level40");
        // The normal replay's room and frames: the hard one has no hash of its own and plays the same way.
        r.room = "Level40";
        r.frames = test::golden_script("Level40").frames;
        ASSERT_GT(r.frames, 0);
        if (hard) r.setup = test::golden_replay_hard_setup();
        bool talked = false, fought = false, corpse = false, key_seen = false, hero_died = false;
        std::set<int> health;
        double sibling_start_y = -1;
        r.after_frame = [&](rt::World& w) {
            if (const dialog_box* d = w.first<dialog_box>()) talked |= d->character_2 == "k4_boss4";
            if (const k4_boss4* b = w.first<k4_boss4>()) {
                fought |= b->go;
                health.insert(b->boss_health);
            }
            corpse |= w.count<k4_boss4_dead>() > 0;
            key_seen |= w.count<key>() > 0;
            if (const rt::Entity* k = world_hero(w)) hero_died |= hero_dead(*k);
            if (const baby* s = w.first<baby>(); s && sibling_start_y < 0) sibling_start_y = s->y;
            return false;
        };
        test::ReplayResult res = test::run_replay(r);
        ASSERT_TRUE(res.entered);
        EXPECT_EQ(global.hard_mode, hard);
        EXPECT_TRUE(talked);
        EXPECT_TRUE(fought);
        EXPECT_EQ(health, (std::set<int>{1, 2, 3, 4})) << "four hits in either mode";
        EXPECT_EQ(res.world->count<k4_boss4>(), 0);
        EXPECT_TRUE(corpse);
        EXPECT_TRUE(key_seen);
        EXPECT_EQ(res.world->count<key>(), 0) << "taken";
        EXPECT_EQ(res.world->count<locked_block>(), 0) << "the door opened";
        EXPECT_TRUE(global.stage_clear);
        EXPECT_FALSE(hero_died);
        // The last frame before the room change: the blocks under the sibling opened and it fell onto the
        // solids at the shaft's floor, three tiles down; the level counts as cleared.
        EXPECT_EQ(res.world->room_name(), "Level40");
        EXPECT_EQ(res.world->count<button_block>(), 0);
        const baby* sibling = res.world->first<baby>();
        ASSERT_NE(sibling, nullptr);
        EXPECT_TRUE(sibling->gravity_on);
        EXPECT_TRUE(sibling->on_ground);
        EXPECT_EQ(std::floor(sibling->y), sibling_start_y + 96) << "its box rests on the shaft's floor";
        EXPECT_EQ(global.highest_level, 40);
    }
}

} // namespace
