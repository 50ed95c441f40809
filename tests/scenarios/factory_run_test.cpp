// The Factory played in one run, as a player plays it from a save that has finished the Yard: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other,
// and in possum mode the father's run of the same levels.
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> factory = {"Level21", "Level22", "Level23", "Level24", "Level25",
                                          "Level26", "Level27", "Level28", "Level29", "Level30"};

const std::string earlier_stars = "r3,r4,r5,r6,r7,r8,r9,r11,r12,r13,r14,r15,r16,r17,r18,r19";
const std::string factory_stars = "r21,r22,r23,r24,r25,r26,r27,r28,r29";

TEST(FactoryRun, TheYardsSavePlaysTheFactoryInOneRunIntoTheSkysStory) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(factory, false, test::save_at(20, earlier_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), factory.size()) << "a level's replay does not reach the next";
    for (const std::string& level : factory)
        EXPECT_NE(std::find(run.result.rooms.begin(), run.result.rooms.end(), level), run.result.rooms.end())
            << level;
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kj_"});
    EXPECT_EQ(run.result.rooms.back(), "CutsceneSky");
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "30");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), earlier_stars + "," + factory_stars);
}

// Possum mode: the father plays the same levels by the same replays (two by their possum routes), with
// the possum wording of the talks (the boss speaks with "kibbet", never "kj"), and Level30's exit goes
// straight on to Level31 without the world's story room.
TEST(FactoryRun, InPossumModeTheFatherPlaysTheFactoryWithoutItsStoryRoom) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(factory, true, test::save_at(20, earlier_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), factory.size() + 1)
        << "a level's replay does not reach the next";
    for (const std::string& level : factory)
        EXPECT_NE(std::find(run.result.rooms.begin(), run.result.rooms.end(), level), run.result.rooms.end())
            << level;
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_EQ(run.deaths, 0);
    EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks";
    EXPECT_FALSE(run.speakers.count("kj"));
    EXPECT_EQ(std::count(run.result.rooms.begin(), run.result.rooms.end(), "CutsceneSky"), 0);
    EXPECT_EQ(run.result.rooms.back(), "Level31");
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "30");
}

} // namespace
