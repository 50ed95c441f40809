// The Yard played in one run, as a player plays it from a save that has finished the Garden: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other.
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> yard = {"Level11", "Level12", "Level13", "Level14", "Level15",
                                       "Level16", "Level17", "Level18", "Level19", "Level20"};
const std::set<std::string> starless = {"Level20"};

const std::string garden_stars = "r3,r4,r5,r6,r7,r8,r9";
const std::string yard_stars = "r11,r12,r13,r14,r15,r16,r17,r18,r19";

TEST(YardRun, TheGardensSavePlaysTheYardInOneRun) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const std::vector<std::string>& levels = yard;
    const test::WorldRun run = test::play_world(levels, false, test::save_at(10, garden_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), levels.size()) << "a level's replay does not reach the next";
    EXPECT_EQ(run.deaths, 0);
    std::string stars = garden_stars;
    for (const std::string& level : levels)
        if (!starless.count(level)) stars += ",r" + level.substr(5);
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), stars);
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), levels.back().substr(5));
    EXPECT_EQ(run.result.rooms.back(), "CutsceneFactory");
    EXPECT_EQ(stars, garden_stars + "," + yard_stars);
}

// The world's last level ends it: from a save with the rest of the Yard done, Level20 leads to the
// Factory's story room and raises the highest level to 20, the stars as they were (it has none).
TEST(YardRun, Level20EndsTheWorldIntoTheFactorysStory) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run =
        test::play_world({"Level20"}, false, test::save_at(19, garden_stars + "," + yard_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.rooms.back(), "CutsceneFactory");
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "20");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), garden_stars + "," + yard_stars);
    EXPECT_EQ(run.deaths, 0);
}

// Possum mode: the father plays the whole world in one run by the same replays (Level17 by its possum
// replay, whose talk is shorter), with the possum wording of the talks (the boss speaks with "kibbet",
// never "kj"), and the world's end goes straight on to Level21 without the world's story room.
TEST(YardRun, InPossumModeTheFatherPlaysTheYardWithoutItsStoryRoom) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const std::vector<std::string>& levels = yard;
    const test::WorldRun run = test::play_world(levels, true, test::save_at(10, garden_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), levels.size() + 1) << "a level's replay does not reach the next";
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), levels.back().substr(5));
    EXPECT_FALSE(run.speakers.count("kj"));
    EXPECT_EQ(std::count(run.result.rooms.begin(), run.result.rooms.end(), "CutsceneFactory"), 0);
    EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks to the boss";
    EXPECT_EQ(run.result.rooms.back(), "Level21");
}

} // namespace
