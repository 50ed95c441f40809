// The Factory played in one run, as a player plays it from a save that has finished the Yard: each level
// by its own golden replay from the frame the run enters it (not restarted), one room after the other,
// and in possum mode the father's run of the same levels.
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "runtime/save_area.h"
#include "runtime/sprite.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> factory = {"Level21", "Level22", "Level23", "Level24", "Level25",
                                          "Level26", "Level27", "Level28", "Level29", "Level30"};

const std::string earlier_stars = "r3,r4,r5,r6,r7,r8,r9,r11,r12,r13,r14,r15,r16,r17,r18,r19";
const std::string factory_stars = "r21,r22,r23,r24,r25,r26,r27,r28,r29";

// A save whose highest level is `level` with these stars: the Yard finished is level 20 and the stars of
// the Garden and the Yard.
rt::Bytes save_at(int level, const std::string& stars) {
    const std::string n = std::to_string(level);
    const std::string ini = "[save1]\nhighest_level=\"" + n + "\"\nlast_stage_played=\"" + n +
                            "\"\nstars_list=\"" + stars + "\"\n";
    rt::Bytes save(ini.begin(), ini.end());
    save.push_back(0);
    return save;
}

struct FactoryPlay {
    test::ReplayResult result;
    rt::Bytes save;
    int deaths = 0;
    std::set<std::string> heroes;   // the hero's picture sets seen: "kj_" or "kibbet_"
    std::set<std::string> speakers; // every speaker of the talks opened
};

// The levels whose replays do not serve the father as they stand: his talks there run longer, and the
// route of <level>_possum.txt waits them out.
const std::set<std::string> possum_routes = {"Level27", "Level30"};

// Plays `levels` in one run from `save`, each by the golden replay of the same name (in possum mode by
// the father's own where it has one). In possum mode the run goes in as the title's switch sends it:
// through the possum-mode screen, which goes on to the first level.
FactoryPlay play(const std::vector<std::string>& levels, bool possum, const rt::Bytes& save) {
    global = Global{};
    const auto script_of = [possum](const std::string& level) {
        return possum && possum_routes.count(level) ? level + "_possum" : level;
    };
    const auto frames_of = [&](const std::string& level) {
        const long frames = test::golden_script(script_of(level)).frames;
        return frames > 0 ? frames : test::golden_replay(level).frames + 100;
    };
    test::Replay r = test::golden_replay(levels.front());
    r.draw = false;
    r.script = test::golden_script(script_of(levels.front())).script;
    r.frames = frames_of(levels.front());
    if (possum) {
        r.room = "PossumMessage";
        r.frames += 600; // the screen, then the first level by its replay
        r.then.push_back({levels.front(), r.script});
        r.script.clear();
    }
    for (std::size_t i = 1; i < levels.size(); ++i) {
        r.frames += 1 + frames_of(levels[i]);
        r.then.push_back({levels[i], test::golden_script(script_of(levels[i])).script});
    }
    r.frames += 300; // into the room after the last level
    r.setup = [save](rt::World& w) { w.save_area().storage().write("kibbet4_save.sav", save); };
    FactoryPlay run;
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

TEST(FactoryRun, TheYardsSavePlaysTheFactoryInOneRunIntoTheSkysStory) {
    const FactoryPlay run = play(factory, false, save_at(20, earlier_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), factory.size()) << "a level's replay does not reach the next";
    for (const std::string& level : factory)
        EXPECT_NE(std::find(run.result.rooms.begin(), run.result.rooms.end(), level), run.result.rooms.end())
            << level;
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kj_"});
    EXPECT_EQ(run.result.rooms.back(), "CutsceneSky");
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "30");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), earlier_stars + "," + factory_stars);
}

// Possum mode: the father plays the same levels by the same replays (two by their possum routes), with
// the possum wording of the talks (the boss speaks with "kibbet", never "kj"), and Level30's exit goes
// straight on to Level31 without the world's story room.
TEST(FactoryRun, InPossumModeTheFatherPlaysTheFactoryWithoutItsStoryRoom) {
    const FactoryPlay run = play(factory, true, save_at(20, earlier_stars));
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), factory.size() + 1)
        << "a level's replay does not reach the next";
    for (const std::string& level : factory)
        EXPECT_NE(std::find(run.result.rooms.begin(), run.result.rooms.end(), level), run.result.rooms.end())
            << level;
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_EQ(run.deaths, 0);
    EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks";
    EXPECT_FALSE(run.speakers.count("kj"));
    EXPECT_EQ(std::count(run.result.rooms.begin(), run.result.rooms.end(), "CutsceneSky"), 0);
    EXPECT_EQ(run.result.rooms.back(), "Level31");
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "30");
}

} // namespace
