// The pit arena played headless by its input script, as a player runs it, in normal and in hard mode:
// the talk, the boss's exit, the ride's chase and bombs, the spring's throw, the ride's end in lava (every
// sound stopped, the sizzle, the sink) and the hero on to the sibling alive. (kibbet4_headless plays the
// same room and script for PNG frames.)
#include "bosses/k4_boss5.h"
#include "bosses/k4_boss5_parts.h"
#include "bosses/k4_boss5_ride.h"
#include "level/dialog_box.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Boss5Arena, TheScriptRunsTheRideIntoTheLavaAndGoesOnToTheSiblingInEitherMode) {
    for (const bool hard : {false, true}) {
        test::Replay r = test::fixture_room_replay("Level50", "tests/bosses/boss5_arena.json",
                                                   "tests/bosses/boss5_arena.txt", 2440);
        r.after_start_up = true;
        const auto add_room = r.setup;
        r.setup = [&](rt::World& w) {
            add_room(w);
            global.hard_mode = hard;
        };
        bool talked = false, chased = false, hero_died = false, silent_after = true,
             sunk_before_clear = false;
        int bombs = 0, last_bomb = -1;
        double highest_throw = 0;
        long sank = -1;
        r.after_frame = [&](rt::World& w) {
            if (const dialog_box* d = w.first<dialog_box>()) talked |= d->character_2 == "k4_boss5";
            if (const k4_boss5_ride* ride = w.first<k4_boss5_ride>()) {
                chased |= ride->charging;
                highest_throw = std::min(highest_throw, ride->vspeed);
                if (ride->in_quicksand && sank < 0) {
                    sank = w.frame_number();
                    sunk_before_clear = !global.stage_clear;
                }
                if (sank >= 0 && w.frame_number() > sank)
                    silent_after &=
                        !w.audio().is_playing("k4_boss_theme") && !w.audio().is_playing("k4_boss5_engine");
            }
            const int now = w.count<k4_boss5_bomb>();
            if (now > last_bomb && last_bomb >= 0) bombs += now - last_bomb;
            last_bomb = now;
            if (const rt::Entity* k = world_hero(w)) hero_died |= hero_dead(*k);
            return false;
        };
        test::ReplayResult res = test::run_replay(r);
        ASSERT_TRUE(res.entered);
        EXPECT_TRUE(talked) << hard;
        EXPECT_EQ(res.world->count<k4_boss5>(), 0) << "gone past the view";
        EXPECT_TRUE(chased) << hard;
        EXPECT_GE(bombs, 2) << hard;
        EXPECT_LE(highest_throw, -109 * speed_unit) << "the boss spring threw the ride";
        ASSERT_GE(sank, 0) << hard;
        EXPECT_TRUE(sunk_before_clear);
        EXPECT_TRUE(silent_after) << "the theme and the engine stop for good";
        const auto played = res.world->audio().played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "k4_boss5_sizzle"), 1);
        EXPECT_TRUE(global.stage_clear) << "on to the sibling";
        EXPECT_FALSE(hero_died) << hard;
        EXPECT_EQ(res.rooms.back(), "Level50");
    }
}

} // namespace
