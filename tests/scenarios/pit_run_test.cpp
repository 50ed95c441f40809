// The Pit played in one run, as a player plays it from a save that has finished the Sky: each level by
// its own golden replay from the frame the run enters it (not restarted), one room after the other. The
// star of Level49 completes the set, so the level advance shows the possum-mode screen before Level50,
// whose end leads to the ending; the map then offers the possum and timer toggles. In possum mode the
// father plays the same levels in one run.
#include "frontend/light_frame.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> pit = {"Level41", "Level42", "Level43", "Level44", "Level45",
                                      "Level46", "Level47", "Level48", "Level49", "Level50"};

// The rooms of a run from `first` on, past the start-up's.
std::vector<std::string> rooms_from(const test::ReplayResult& r, const std::string& first) {
    return {std::find(r.rooms.begin(), r.rooms.end(), first), r.rooms.end()};
}

TEST(PitRun, TheSkysSavePlaysThePitInOneRunThroughThePossumScreenToTheEnding) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run =
        test::play_world(pit, false, test::save_at(40, test::stars_up_to(40)), "PossumMessage");
    ASSERT_TRUE(run.result.entered);
    std::vector<std::string> expected(pit.begin(), pit.end() - 1);
    expected.insert(expected.end(), {"PossumMessage", "Level50", "K4Ending"});
    EXPECT_EQ(rooms_from(run.result, pit.front()), expected);
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kj_"});
    EXPECT_TRUE(run.possum_unlocked) << "the set of stars is complete with Level49's";
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "50");
    const std::string stars = test::saved_value(run.save, "stars_list");
    EXPECT_EQ(stars, test::stars_up_to(49));
    EXPECT_EQ(std::count(stars.begin(), stars.end(), 'r'), 43) << stars;

    // The map, entered with that save: both toggles are offered and each answers its key.
    global = Global{};
    test::Replay map;
    map.room = "MapPit";
    map.after_start_up = true;
    map.draw = false;
    map.frames = 120;
    map.script = "48 press p\n49 release p\n80 press t\n81 release t\n";
    const rt::Bytes done = run.save;
    map.setup = [done](rt::World& w) { w.save_area().storage().write("kibbet4_save.sav", done); };
    bool possum_on = false, timer_on = false, offered = false;
    long stepped = 0;
    map.after_frame = [&](rt::World& w) {
        if (w.first<light_frame>()) offered = global.possum_mode_unlocked && global.highest_level >= 50;
        if (++stepped < 70)
            possum_on = possum_on || global.possum_mode;
        else
            timer_on = timer_on || global.timer_mode;
        return false;
    };
    ASSERT_TRUE(test::run_replay(map).entered);
    EXPECT_TRUE(offered) << "the map offers possum mode and the timer";
    EXPECT_TRUE(possum_on) << "P turns possum mode on";
    EXPECT_TRUE(timer_on) << "T turns the timer on";
    EXPECT_FALSE(global.possum_mode) << "the timer turns possum mode off";
}

// Possum mode, open once the game is finished: the father plays the Pit by the same replays (where a
// talk of his puts one out of step, by its possum replay), with the possum wording of the talks; the
// son speaks only as Level50's sibling, and no screen or story comes between the levels.
TEST(PitRun, InPossumModeTheFatherPlaysThePit) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const test::WorldRun run = test::play_world(pit, true, test::save_at(50, test::stars_up_to(50)));
    ASSERT_TRUE(run.result.entered);
    std::vector<std::string> expected = pit;
    expected.push_back("K4Ending");
    EXPECT_EQ(rooms_from(run.result, pit.front()), expected);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_EQ(run.deaths, 0);
    EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks";
    EXPECT_EQ(run.speakers.count("kj"), 1u) << "the son, as the sibling";
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "50");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), test::stars_up_to(49));
}

} // namespace
