// The collection's front end played from its title by the input script collection_run.txt: the select,
// the first game's loading scene, intro and title, and back out to the collection title, each room on the
// frame its timings give.
#include "shared/console_modes.h"
#include "shell/global.h"
#include "support/replay.h"
#include "support/scenario_script.h"

#include <gtest/gtest.h>

TEST(CollectionScenario, TitleSelectTheFirstGamesLoadingIntroAndTitleAndBackToTheCollection) {
    test::Replay r;
    r.room = "Title";
    r.after_start_up = true;
    r.console_mode = console_store;
    r.script = test::scenario_script("collection_run.txt");
    ASSERT_FALSE(r.script.empty());
    r.frames = 560;
    std::vector<std::pair<std::string, long>> entered;
    r.after_frame = [&](rt::World& w) {
        if (entered.empty() || entered.back().first != w.room_name())
            entered.emplace_back(w.room_name(), w.frame_number());
        return false;
    };
    test::ReplayResult out = test::run_replay(r);
    ASSERT_TRUE(out.entered);
    const std::vector<std::string> rooms = {"Title",   "GameSelect", "K1LoadingScene",
                                            "K1Intro", "K1Title",    "Title"};
    std::vector<std::string> after_start_up = {"K4LoadingScene"};
    after_start_up.insert(after_start_up.end(), rooms.begin(), rooms.end());
    EXPECT_EQ(out.rooms, after_start_up);
    EXPECT_EQ(global.current_game, "kibbet1");
    // The room changes after the frames the screens count: the select 24 frames after the start at 40, the
    // loading scene 78 after the choice at 100, the intro 150 later, its title 30 after the skip at 368,
    // and the collection title 90 after Escape at 440.
    std::vector<long> at;
    for (const auto& [room, frame] : entered)
        at.push_back(frame);
    ASSERT_EQ(at.size(), rooms.size());
    const long start = at[0];
    EXPECT_EQ(at[1] - start, 40 + 24);
    EXPECT_EQ(at[2] - start, 100 + 78);
    EXPECT_EQ(at[3] - at[2], 150);
    EXPECT_EQ(at[4] - start, 368 + 30);
    EXPECT_EQ(at[5] - start, 440 + 90);
}
