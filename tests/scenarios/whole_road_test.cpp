// The whole road in one run, as a player plays a new save from the first frame: the loading scene, the
// title and a new game, the intro, then every level by its own golden replay from the frame the run
// enters it, each world's story scene before its first level, the possum-mode screen that the last star
// opens before the last level, and the ending's credits back to the title. It never visits a map.
#include "player/hero.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "shared/rooms.h"
#include "shared/worlds.h"
#include "shell/global.h"
#include "support/replay.h"
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The rooms of the road in the order a player meets them, each with the input played in it.
std::vector<test::Replay::Next> plan_road() {
    std::vector<test::Replay::Next> road;
    // The title's first choice on a new save is a new game; the scenes play to their ends unskipped.
    road.push_back({"K4Title", "40 press enter\n41 release enter\n"});
    road.push_back({"CutsceneK4Intro", ""});
    for (int n = 1; n <= level_count; ++n) {
        const std::string level = "Level" + std::to_string(n);
        if (n == world_of_level(n).first_level) road.push_back({world_of_level(n).story_room, ""});
        // The star that completes the set is the last level's before: its screen comes before Level50.
        if (n == level_count) road.push_back({"PossumMessage", ""});
        road.push_back({level, test::golden_script(level).script});
    }
    // The credits cannot be skipped: no input until the title comes back.
    road.push_back({"K4Ending", ""});
    road.push_back({"K4Title", ""});
    return road;
}

TEST(WholeRoad, ANewSavePlaysEveryLevelFromTheFirstFrameToTheEndingAndBackToTheTitle) {
    if (test::sanitized_build) GTEST_SKIP() << "the whole road runs in the release suite only";
    const std::vector<test::Replay::Next> road = plan_road();
    std::vector<std::string> expected = {"K4LoadingScene"};
    for (const auto& leg : road)
        expected.push_back(leg.room);

    global = Global{};
    test::Replay r; // from the loading scene's first frame, with a new save
    r.draw = false;
    r.frames = 2'000'000; // a bound only: the run ends where the road does
    r.then = road;
    int deaths = 0;
    int dead_hero = -1;
    r.after_frame = [&](rt::World& w) {
        if (rt::Entity* k = test::first_live(w, hero_type()); k && hero_dead(*k) && k->id() != dead_hero) {
            dead_hero = k->id();
            ++deaths;
        }
        const auto& rooms = w.room_history();
        // Past the road's last planned room, or off it: the run has nothing more to show.
        if (rooms.size() > expected.size()) return true;
        if (rooms.back() != expected[rooms.size() - 1]) return true;
        return rooms.size() == expected.size();
    };
    const test::ReplayResult run = test::run_replay(r);
    ASSERT_TRUE(run.entered);
    rt::Bytes save;
    run.world->save_area().storage().read("kibbet4_save.sav", save);

    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(std::count_if(run.rooms.begin(), run.rooms.end(),
                            [](const std::string& room) { return room.rfind("Map", 0) == 0; }),
              0)
        << "the road never visits a map";
    EXPECT_EQ(test::saved_value(save, "highest_level"), std::to_string(level_count));
    EXPECT_EQ(test::saved_value(save, "stars_list"), test::stars_up_to(level_count));
    EXPECT_EQ(run.rooms, expected);
    const std::string stars = test::saved_value(save, "stars_list");
    EXPECT_EQ(std::count(stars.begin(), stars.end(), 'r'), star_count) << stars;
}

} // namespace
