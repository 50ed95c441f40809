// The world map controller: what a map entry clears and unlocks, its music, its entry cover, the star
// count and the Pit's embers.
#include "front_fixture.h"
#include "frontend/light_frame.h"
#include "frontend/overworld.h"
#include "shell/leaf.h"
#include "shell/transitions.h"

#include <gtest/gtest.h>

namespace {

// Returns addresses, not values, so a test can set each flag and read the same storage again once
// the room has been entered. The order is fixed: index 0 is dead, 1 to 15 the bosses, 16 momato,
// 17 dolphin and 18 to 20 the last three.
std::vector<bool*> per_run_flags() {
    Global& g = global;
    std::vector<bool*> v = {&g.dead};
    for (const char* name :
         {"boss1_dialog_read", "boss2_dialog_read", "boss3_dialog_read", "boss4_dialog_read",
          "boss5_dialog_read", "boss6_dialog_read", "boss7_dialog_read", "boss8_dialog_read",
          "boss9_dialog_read", "boss10_dialog_read", "boss11_dialog_read", "boss12_dialog_read",
          "boss13_dialog_read", "boss14_dialog_read", "boss15_dialog_read", "momato_dialog_read",
          "dolphin_dialog_read"})
        v.push_back(g.dialog_read_flag(name));
    for (bool* f : {&g.checkpoint_passed, &g.star_collected, &g.dialog_box_open})
        v.push_back(f);
    return v;
}

// Makes n distinct entries counting up from 3, so stars(42) holds 3 to 44. The tests here depend
// on how many there are.
std::vector<double> stars(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i + 3);
    return v;
}

} // namespace

TEST(WorldMap, EntryClearsTheTwentyOnePerRunFlagsAndEndsAFreeze) {
    fronttest::World t;
    const auto flags = per_run_flags();
    // 1 + 17 + 3 flags. Adding one to the helper must change this count and the test's name too.
    ASSERT_EQ(flags.size(), 21u);
    for (bool* f : flags)
        *f = true;
    t->set_active(*t.controller, false); // as a paused level's freeze leaves it
    ASSERT_TRUE(t.start("MapYard"));
    EXPECT_TRUE(t.controller->active());
    for (std::size_t i = 0; i < flags.size(); ++i)
        EXPECT_FALSE(*flags[i]) << "flag " << i;
    EXPECT_EQ(t->first<overworld_k3>()->right_text, "FERRUBEJO YARD");
}

TEST(WorldMap, FortyThreeStarsUnlockPossumModeWithOneSave) {
    struct Case {
        int stars;
        bool unlocked_before;
        bool unlocked_after, saves;
    };
    // One star short, exactly enough, and enough with the mode already unlocked. The last case
    // shows that the save belongs to the unlocking, not to holding 43 stars.
    for (const Case c :
         {Case{42, false, false, false}, Case{43, false, true, true}, Case{43, true, true, false}}) {
        SCOPED_TRACE(c.stars);
        fronttest::World t;
        global.stars_list = stars(c.stars);
        global.possum_mode_unlocked = c.unlocked_before;
        ASSERT_TRUE(t.start("MapGarden"));
        EXPECT_EQ(global.possum_mode_unlocked, c.unlocked_after);
        // The baseline is taken after the entry, so the difference counts just the saves written
        // during the six frames that follow.
        const int before = t.saves_written();
        t.frames(6);
        EXPECT_EQ(t.saves_written() - before, c.saves ? 1 : 0);
        EXPECT_EQ(t->first<overworld_k3>()->stars_string, std::to_string(c.stars) + "/43");
    }
}

TEST(WorldMap, TheMenuThemeStartsEighteenFramesInOnlyWhenAskedFor) {
    struct Case {
        bool asked, music_off;
        bool plays;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.asked) + std::to_string(c.music_off));
        fronttest::World t;
        global.start_overworld_music = c.asked;
        global.music_disabled = c.music_off;
        ASSERT_TRUE(t.start("MapSky"));
        // The request is used up on entry in all three cases, even when the music is off and
        // nothing will play.
        EXPECT_FALSE(global.start_overworld_music);
        t.frames(17);
        EXPECT_FALSE(t.played("k4_menu_theme"));
        t.frames(1);
        EXPECT_EQ(t->audio().is_playing("k4_menu_theme"), c.plays);
    }
}

TEST(WorldMap, TheEntryCoverMatchesHowTheMapWasEntered) {
    struct Case {
        bool wipe_right, wipe_left;
        int type;
        int reveal_after;
    };
    // With neither wipe flag set the entry falls to type 3, whose cover stays 18 frames instead of
    // 6.
    for (const Case c : {Case{true, false, 1, 6}, Case{false, true, 2, 6}, Case{false, false, 3, 18}}) {
        SCOPED_TRACE(c.type);
        fronttest::World t;
        global.wipe_in_right = c.wipe_right;
        global.wipe_in_left = c.wipe_left;
        ASSERT_TRUE(t.start("MapFactory"));
        overworld_k3* o = t->first<overworld_k3>();
        EXPECT_EQ(o->trans_in_type, c.type);
        EXPECT_FALSE(global.wipe_in_right);
        EXPECT_FALSE(global.wipe_in_left);
        ASSERT_TRUE(o->overlay);
        // Stopping one frame short pins the reveal to an exact frame: 5 and then 1 for the wipes,
        // 17 and then 1 for type 3.
        t.frames(c.reveal_after - 1);
        EXPECT_TRUE(o->overlay) << "the black cover stays until the reveal";
        t.frames(1);
        EXPECT_FALSE(o->overlay);
        transitions* d = t->first<transitions>();
        // Types 1 and 2 are revealed by a flag on the transitions object, type 3 by
        // transition_1_in instances. Each check must also fail for the other types.
        EXPECT_EQ(d->wipe_in_right, c.type == 1);
        EXPECT_EQ(d->wipe_in_left, c.type == 2);
        EXPECT_EQ(t->count<transition_1_in>() > 0, c.type == 3);
    }
}

TEST(WorldMap, ThePitShowsSixToNineEmbersAtOnceThenUpToTwoEveryFiftyFourFrames) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // The number of embers is random, so each seed gets a fresh world and the bounds must hold
        // for all six.
        fronttest::World t(false, seed);
        ASSERT_TRUE(t.start("MapPit"));
        const int first = t->count<leaf>();
        EXPECT_GE(first, 6);
        EXPECT_LE(first, 9);
        int made = 0;
        for (int f = 0; f < 6 + 54 * 4; ++f) {
            const int before = t->count<leaf>();
            t->frame();
            // Adds a frame's net rise only. A frame that loses embers counts as zero and does not
            // reduce the total.
            made += std::max(0, t->count<leaf>() - before);
        }
        // The 222 frames leave room for one round by frame 6 and four more at 54-frame steps: five
        // rounds of up to two embers.
        EXPECT_LE(made, 2 * 5);
    }
    fronttest::World garden;
    ASSERT_TRUE(garden.start("MapGarden"));
    EXPECT_EQ(garden->count<leaf>(), 0);
}

// The second argument is the step, -1 back or 1 on. An empty name means there is no map on that
// side, so the chain does not wrap from MapPit to MapGarden.
TEST(WorldMap, NeighbouringMapsFollowTheWorldOrder) {
    EXPECT_EQ(overworld::neighbour_map("MapGarden", -1), "");
    EXPECT_EQ(overworld::neighbour_map("MapGarden", 1), "MapYard");
    EXPECT_EQ(overworld::neighbour_map("MapFactory", -1), "MapYard");
    EXPECT_EQ(overworld::neighbour_map("MapSky", 1), "MapPit");
    EXPECT_EQ(overworld::neighbour_map("MapPit", 1), "");
}
