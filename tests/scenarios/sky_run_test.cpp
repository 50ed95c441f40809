// The Sky played in one run, as a player plays it from a save that has finished the Factory: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other,
// and in possum mode the father's run of the same levels.
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> sky = {"Level31", "Level32", "Level33", "Level34", "Level35",
                                      "Level36", "Level37", "Level38", "Level39", "Level40"};

const std::string earlier_stars =
    "r3,r4,r5,r6,r7,r8,r9,r11,r12,r13,r14,r15,r16,r17,r18,r19,r21,r22,r23,r24,r25,r26,r27,r28,r29";
const std::string sky_stars = "r31,r32,r33,r34,r35,r36,r37,r38,r39";

bool entered(const test::WorldRun& run, const std::string& level) {
    return std::find(run.result.rooms.begin(), run.result.rooms.end(), level) != run.result.rooms.end();
}

TEST(SkyRun, TheFactorysSavePlaysTheSkyInOneRunIntoThePitsStory) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(sky, false, test::save_at(30, earlier_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), sky.size()) << "a level's replay does not reach the next";
    for (const std::string& level : sky)
        EXPECT_TRUE(entered(run, level)) << level;
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kj_"});
    EXPECT_EQ(run.result.rooms.back(), "CutscenePit");
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "40");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), earlier_stars + "," + sky_stars);
}

// Possum mode: the father plays the same levels by the same replays (Level33 and Level40 by their possum
// routes: Momato's talk and the boss's run shorter with him), with the possum wording of the talks (the
// boss speaks with "kibbet", never "kj"), and Level40's scripted exit goes straight on to Level41 without
// the world's story room.
TEST(SkyRun, InPossumModeTheFatherPlaysTheSkyWithoutItsStoryRoom) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(sky, true, test::save_at(30, earlier_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), sky.size() + 1) << "a level's replay does not reach the next";
    for (const std::string& level : sky)
        EXPECT_TRUE(entered(run, level)) << level;
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_EQ(run.deaths, 0);
    EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks";
    EXPECT_FALSE(run.speakers.count("kj"));
    EXPECT_EQ(std::count(run.result.rooms.begin(), run.result.rooms.end(), "CutscenePit"), 0);
    EXPECT_EQ(run.result.rooms.back(), "Level41");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), earlier_stars + "," + sky_stars);
}

} // namespace
