// The Sky played in one run, as a player plays it from a save that has finished the Factory: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other,
// and in possum mode the father's run of the same levels.
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> sky = {"Level31", "Level32", "Level33", "Level34", "Level35",
                                      "Level36", "Level37", "Level38", "Level39", "Level40"};

TEST(SkyRun, TheFactorysSavePlaysTheSkyInOneRunIntoThePitsStory) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(sky, false, test::save_at(30, test::stars_up_to(30)));
    test::expect_world_played(run, sky, "CutscenePit");
}

// Possum mode: the father plays the same levels by the same replays (Level33 and Level40 by their possum
// routes: Momato's talk and the boss's run shorter with him), with the possum wording of the talks (the
// boss speaks with "kibbet", never "kj"), and Level40's scripted exit goes straight on to Level41 without
// the world's story room.
TEST(SkyRun, InPossumModeTheFatherPlaysTheSkyWithoutItsStoryRoom) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(sky, true, test::save_at(30, test::stars_up_to(30)));
    test::expect_father_played(run, sky, "CutscenePit", "Level41");
}

} // namespace
