// The Yard played in one run, as a player plays it from a save that has finished the Garden: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other.
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> yard = {"Level11", "Level12", "Level13", "Level14", "Level15",
                                       "Level16", "Level17", "Level18", "Level19", "Level20"};

TEST(YardRun, TheGardensSavePlaysTheYardInOneRun) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(yard, false, test::save_at(10, test::stars_up_to(10)));
    test::expect_world_played(run, yard, "CutsceneFactory");
}

// The world's last level ends it: from a save with the rest of the Yard done, Level20 leads to the
// Factory's story room and raises the highest level to 20, the stars as they were (it has none).
TEST(YardRun, Level20EndsTheWorldIntoTheFactorysStory) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world({"Level20"}, false, test::save_at(19, test::stars_up_to(19)));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.rooms.back(), "CutsceneFactory");
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "20");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), test::stars_up_to(19));
    EXPECT_EQ(run.deaths, 0);
}

// Possum mode: the father plays the whole world in one run by the same replays (Level17 by its possum
// replay, whose talk is shorter), with the possum wording of the talks (the boss speaks with "kibbet",
// never "kj"), and the world's end goes straight on to Level21 without the world's story room.
TEST(YardRun, InPossumModeTheFatherPlaysTheYardWithoutItsStoryRoom) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(yard, true, test::save_at(10, test::stars_up_to(10)));
    test::expect_father_played(run, yard, "CutsceneFactory", "Level21");
}

} // namespace
