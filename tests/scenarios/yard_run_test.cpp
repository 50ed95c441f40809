// The Yard played in one run, as a player plays it from a save that has finished the Garden: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other.
// The run is the world's list of rooms: while a level of it is not built, the run covers the levels
// before it, and the whole list once every level has landed.
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "runtime/save_area.h"
#include "runtime/sprite.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> yard = {"Level11", "Level12", "Level13", "Level14", "Level15",
                                       "Level16", "Level17", "Level18", "Level19", "Level20"};
const std::set<std::string> starless = {"Level20"};

bool built(const std::string& room) {
    return std::filesystem::exists(rt::data_path("data/rooms/" + room + ".json"));
}

// The Yard's levels from its first up to the first one not built yet.
std::vector<std::string> built_levels() {
    std::vector<std::string> out;
    for (const std::string& room : yard) {
        if (!built(room)) break;
        out.push_back(room);
    }
    return out;
}

const std::string garden_stars = "r3,r4,r5,r6,r7,r8,r9";
const std::string yard_stars = "r11,r12,r13,r14,r15,r16,r17,r18,r19";

// A save whose highest level is `level` with these stars: the Garden finished is level 10 and its seven.
rt::Bytes save_at(int level, const std::string& stars) {
    const std::string n = std::to_string(level);
    const std::string ini = "[save1]\nhighest_level=\"" + n + "\"\nlast_stage_played=\"" + n +
                            "\"\nstars_list=\"" + stars + "\"\n";
    rt::Bytes save(ini.begin(), ini.end());
    save.push_back(0);
    return save;
}

// The script a level is played by: in possum mode its possum replay (LevelNN_possum.txt) where the
// possum wording changes the length of a talk before the level's play, else its own replay.
std::string script_of(const std::string& level, bool possum) {
    const std::string name = level + "_possum";
    if (possum && std::filesystem::exists(rt::data_path("tests/replays/" + name + ".txt")))
        return test::golden_script(name).script;
    return test::golden_script(level).script;
}

struct YardPlay {
    test::ReplayResult result;
    rt::Bytes save;
    int deaths = 0;
    std::set<std::string> heroes;   // the hero's picture sets seen: "kj_" or "kibbet_"
    std::set<std::string> speakers; // every speaker of the talks opened
};

// Plays `levels` in one run from `save`, each by its script (script_of). In possum mode the run goes in as
// the title's switch sends it: through the possum-mode screen, which goes on to the first level.
YardPlay play(const std::vector<std::string>& levels, bool possum, const rt::Bytes& save) {
    global = Global{};
    test::Replay r = test::golden_replay(levels.front());
    r.draw = false;
    if (possum) {
        r.room = "PossumMessage";
        r.script.clear();
        r.frames += 600; // the screen, then the first level by its replay
        r.then.push_back({levels.front(), script_of(levels.front(), true)});
    }
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const test::Replay next = test::golden_replay(levels[i]);
        r.frames += 1 + next.frames;
        r.then.push_back({levels[i], script_of(levels[i], possum)});
    }
    r.frames += 300; // into the room after the last level
    r.setup = [save](rt::World& w) { w.save_area().storage().write("kibbet4_save.sav", save); };
    YardPlay run;
    int dead_hero = -1;
    r.after_frame = [&](rt::World& w) {
        if (possum && w.room_name() == "PossumMessage") {
            // As the title's switch leaves it, after the start-up.
            global.possum_mode = true;
            global.current_level = levels.front();
        }
        if (kibbet* k = test::first_live<kibbet>(w)) {
            run.heroes.insert(k->s_idle_left == rt::sprites().find("kibbet_idle_left") ? "kibbet_" : "kj_");
            if (k->dead && k->id() != dead_hero) {
                dead_hero = k->id();
                ++run.deaths;
            }
        }
        if (dialog_box* d = test::first_live<dialog_box>(w)) run.speakers.insert(d->character);
        return false;
    };
    run.result = test::run_replay(r);
    if (run.result.world) run.result.world->save_area().storage().read("kibbet4_save.sav", run.save);
    return run;
}

TEST(YardRun, TheGardensSavePlaysTheYardsBuiltLevelsInOneRun) {
    const std::vector<std::string> levels = built_levels();
    ASSERT_GE(levels.size(), 6u);
    const YardPlay run = play(levels, false, save_at(10, garden_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), levels.size()) << "a level's replay does not reach the next";
    EXPECT_EQ(run.deaths, 0);
    std::string stars = garden_stars;
    for (const std::string& level : levels)
        if (!starless.count(level)) stars += ",r" + level.substr(5);
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), stars);
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), levels.back().substr(5));
    if (levels.size() == yard.size()) {
        EXPECT_EQ(run.result.rooms.back(), "CutsceneFactory");
        EXPECT_EQ(stars, garden_stars + "," + yard_stars);
    }
}

// The world's last level ends it: from a save with the rest of the Yard done, Level20 leads to the
// Factory's story room and raises the highest level to 20, the stars as they were (it has none).
TEST(YardRun, Level20EndsTheWorldIntoTheFactorysStory) {
    const YardPlay run = play({"Level20"}, false, save_at(19, garden_stars + "," + yard_stars));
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
    const std::vector<std::string> levels = built_levels();
    ASSERT_GE(levels.size(), 6u);
    const YardPlay run = play(levels, true, save_at(10, garden_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), levels.size() + 1) << "a level's replay does not reach the next";
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), levels.back().substr(5));
    EXPECT_FALSE(run.speakers.count("kj"));
    EXPECT_EQ(std::count(run.result.rooms.begin(), run.result.rooms.end(), "CutsceneFactory"), 0);
    if (levels.size() == yard.size()) {
        EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks to the boss";
        EXPECT_EQ(run.result.rooms.back(), "Level21");
    }
}

} // namespace
