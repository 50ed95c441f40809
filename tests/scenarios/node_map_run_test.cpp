// The first game's node map played by input scripts: the woods from level 9 to level 10 and off the right
// end into the beach, its walk-in to level 11, on to level 12 and back to the first game's title, each
// arrival and room change on the frame the walk's timings give (6 frames a tile, 24 frames before the
// ends act, 42 frames from the right end to the next map, 84 from Escape to the title).
#include "frontend/node_map.h"
#include "shared/console_modes.h"
#include "shell/global.h"
#include "support/replay.h"
#include "support/scenario_script.h"

#include <gtest/gtest.h>

#include <map>

TEST(NodeMapScenario, TheWoodsToTheBeachNodeByNodeAndBackToTheTitle) {
    test::Replay r;
    r.room = "MapForest";
    r.console_mode = console_store;
    r.setup = [](rt::World&) {
        global.mobile = false;
        global.highest_level = 12;
        global.last_stage_played = 9;
    };
    r.script = test::scenario_script("node_map_run.txt");
    ASSERT_FALSE(r.script.empty());
    r.then.push_back({"MapBeach", test::scenario_script("node_map_beach.txt")});
    r.frames = 460;
    // The frame (from the run's start) on which the walker first stood on each level node.
    std::map<int, long> stood;
    std::vector<std::pair<std::string, long>> entered;
    long frame = 0;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        if (entered.empty() || entered.back().first != w.room_name())
            entered.emplace_back(w.room_name(), frame);
        if (okibbet* k = w.first<okibbet>(); k && k->on_level_node && k->current_node) {
            const int level = static_cast<int>(k->current_node->level);
            if (!stood.count(level)) stood[level] = frame;
        }
        return false;
    };
    test::ReplayResult out = test::run_replay(r);
    ASSERT_TRUE(out.entered);
    ASSERT_EQ(entered.size(), 3u);
    EXPECT_EQ(entered[1].first, "MapBeach");
    EXPECT_EQ(entered[2].first, "K1Title");
    // Level 9 to 10: five tiles right and four up, 54 frames after the press on frame 60.
    EXPECT_EQ(stood[9], 1);
    EXPECT_EQ(stood[10], 61 + 54);
    // A walk leaves its level node at once: no node without a level is ever stood on.
    EXPECT_EQ(stood.count(0), 0u);
    // Level 10 to the right end: nine tiles (54 frames) after the press on frame 130; the beach 42 later.
    EXPECT_EQ(entered[1].second, 131 + 54 + 42);
    // The walk-in: 24 frames at the left end, then four tiles to level 11.
    EXPECT_EQ(stood[11] - entered[1].second, 24 + 24);
    // Level 11 to 12 after the press on the beach's frame 60: five tiles and four, 54 frames.
    EXPECT_EQ(stood[12] - entered[1].second, 61 + 54);
    // Escape on the beach's frame 130: the title 84 frames later.
    EXPECT_EQ(entered[2].second - entered[1].second, 131 + 84);
}
