// The Factory played in one run, as a player plays it from a save that has finished the Yard: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other,
// and in possum mode the father's run of the same levels.
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> factory = {"Level21", "Level22", "Level23", "Level24", "Level25",
                                          "Level26", "Level27", "Level28", "Level29", "Level30"};

TEST(FactoryRun, TheYardsSavePlaysTheFactoryInOneRunIntoTheSkysStory) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(factory, false, test::save_at(20, test::stars_up_to(20)));
    test::expect_world_played(run, factory, "CutsceneSky");
}

// Possum mode: the father plays the same levels by the same replays (two by their possum routes), with
// the possum wording of the talks (the boss speaks with "kibbet", never "kj"), and Level30's exit goes
// straight on to Level31 without the world's story room.
TEST(FactoryRun, InPossumModeTheFatherPlaysTheFactoryWithoutItsStoryRoom) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(factory, true, test::save_at(20, test::stars_up_to(20)));
    test::expect_father_played(run, factory, "CutsceneSky", "Level31");
}

} // namespace
