// The story as a player sees it, headless and drawn: from the title on a new save through the intro and
// the Garden scene to Level1's first frame; and the ending from its first frame back to the title.
#include "runtime/world.h"
#include "shell/boot.h"
#include "shell/global.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::unique_ptr<rt::World> booted(const std::string& room) {
    BootOptions boot;
    boot.draw = true;
    auto w = make_game_world(std::move(boot));
    EXPECT_TRUE(enter_room_after_start_up(*w, room)) << w->last_error();
    return w;
}

// Steps until the room is `room` (at most `limit` frames); the frames it took, -1 if it never came.
int until_room(rt::World& w, const std::string& room, int limit) {
    for (int i = 1; i <= limit; ++i) {
        w.frame();
        if (w.room_name() == room) return i;
    }
    return -1;
}

TEST(StoryRun, ANewGameRunsFromTheTitleThroughTheIntroAndTheGardenSceneIntoLevel1) {
    auto w = booted("K4Title");
    ASSERT_EQ(global.highest_level, 0) << "a new save";
    w->run_frames(40);
    w->input().key_down(rt::Key::Enter);
    w->frame();
    w->input().key_up(rt::Key::Enter);
    ASSERT_GT(until_room(*w, "CutsceneK4Intro", 200), 0);
    const int intro = until_room(*w, "CutsceneGarden", 2000);
    EXPECT_GT(intro, 900) << "the intro plays to its end, unskipped";
    const int garden = until_room(*w, "Level1", 1000);
    EXPECT_GT(garden, 400);
    const auto& rooms = w->room_history();
    ASSERT_GE(rooms.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(rooms.end() - 4, rooms.end()),
              (std::vector<std::string>{"K4Title", "CutsceneK4Intro", "CutsceneGarden", "Level1"}));
    w->frame(); // Level1's first frame
    EXPECT_EQ(global.stage_type, "Garden");
    EXPECT_EQ(w->exit_code(), 0);
    EXPECT_TRUE(w->draw_faults().empty()) << w->draw_faults().front();
}

TEST(StoryRun, TheEndingPlaysItsCreditsAndEndReturningToTheTitle) {
    auto w = booted("K4Ending");
    const int frames = until_room(*w, "K4Title", 6000);
    EXPECT_GT(frames, 3000);
    EXPECT_EQ(w->room_name(), "K4Title");
    const auto played = w->audio().played();
    EXPECT_NE(std::find(played.begin(), played.end(), "k4_ending_theme"), played.end());
    EXPECT_TRUE(w->draw_faults().empty()) << w->draw_faults().front();
}

} // namespace
