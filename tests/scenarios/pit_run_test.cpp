// The Pit played in one run, as a player plays it from a save that has finished the Sky: each level by
// its own golden replay from the frame the run enters it (not restarted), one room after the other. The
// star of Level49 completes the set, so the level advance shows the possum-mode screen before Level50,
// whose end leads to the ending; the map then offers the possum and timer toggles. In possum mode the
// father plays the same levels in one run.
#include "frontend/light_frame.h"
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "runtime/save_area.h"
#include "runtime/sprite.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"
#include "support/world_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> pit = {"Level41", "Level42", "Level43", "Level44", "Level45",
                                      "Level46", "Level47", "Level48", "Level49", "Level50"};

// The stars of the levels 3 to `last` (the levels 10, 20, ... hold none), as the save lists them.
std::string stars_up_to(int last) {
    std::string stars;
    for (int n = 3; n <= last; ++n)
        if (n % 10 != 0) stars += (stars.empty() ? "r" : ",r") + std::to_string(n);
    return stars;
}

struct PitPlay {
    test::ReplayResult result;
    rt::Bytes save;
    int deaths = 0;
    bool unlocked = false;          // possum mode unlocked when the run ends
    std::set<std::string> heroes;   // the hero's picture sets seen: "kj_" or "kibbet_"
    std::set<std::string> speakers; // every speaker of the talks opened
};

// Plays the Pit in one run from `save`, each level by its script. In possum mode the run goes in as the
// title's switch sends it: through the possum-mode screen, which goes on to the first level; otherwise
// the star that completes the set shows that screen before Level50. The run ends a second into the
// room after Level50.
PitPlay play(bool possum, const rt::Bytes& save) {
    global = Global{};
    const auto frames_of = [&](const std::string& level) {
        const long frames = test::golden_script(test::world_run_script(level, possum)).frames;
        return frames > 0 ? frames : test::golden_replay(level).frames + 100;
    };
    test::Replay r = test::golden_replay(pit.front());
    r.draw = false;
    r.script = test::golden_script(test::world_run_script(pit.front(), possum)).script;
    r.frames = frames_of(pit.front());
    if (possum) {
        r.room = "PossumMessage";
        r.frames += 600; // the screen, then the first level by its replay
        r.then.push_back({pit.front(), r.script});
        r.script.clear();
    }
    for (std::size_t i = 1; i < pit.size(); ++i) {
        if (!possum && pit[i] == "Level50") {
            r.frames += 600;
            r.then.push_back({"PossumMessage", ""});
        }
        r.frames += 1 + frames_of(pit[i]);
        r.then.push_back({pit[i], test::golden_script(test::world_run_script(pit[i], possum)).script});
    }
    r.frames += 300;
    r.setup = [save](rt::World& w) { w.save_area().storage().write("kibbet4_save.sav", save); };
    PitPlay run;
    int dead_hero = -1;
    long after_last = 0;
    r.after_frame = [&](rt::World& w) {
        const auto& history = w.room_history();
        if (possum && history.size() == 2 && history.back() == "PossumMessage") {
            // As the title's switch leaves it, after the start-up: the set of stars is complete.
            global.possum_mode_unlocked = true;
            global.possum_mode = true;
            global.current_level = pit.front();
        }
        if (kibbet* k = test::first_live<kibbet>(w)) {
            run.heroes.insert(k->s_idle_left == rt::sprites().find("kibbet_idle_left") ? "kibbet_" : "kj_");
            if (k->dead && k->id() != dead_hero) {
                dead_hero = k->id();
                ++run.deaths;
            }
        }
        if (dialog_box* d = test::first_live<dialog_box>(w)) run.speakers.insert(d->character);
        const bool past_last = w.room_name() != pit.back() &&
                               std::find(history.begin(), history.end(), pit.back()) != history.end();
        return past_last && ++after_last >= 60;
    };
    run.result = test::run_replay(r);
    run.unlocked = global.possum_mode_unlocked;
    if (run.result.world) run.result.world->save_area().storage().read("kibbet4_save.sav", run.save);
    return run;
}

// The rooms of a run from `first` on, past the start-up's.
std::vector<std::string> rooms_from(const test::ReplayResult& r, const std::string& first) {
    return {std::find(r.rooms.begin(), r.rooms.end(), first), r.rooms.end()};
}

TEST(PitRun, TheSkysSavePlaysThePitInOneRunThroughThePossumScreenToTheEnding) {
    if (test::sanitized_build) GTEST_SKIP() << "whole worlds are played in the release suite only";
    const PitPlay run = play(false, test::save_at(40, stars_up_to(40)));
    ASSERT_TRUE(run.result.entered);
    std::vector<std::string> expected(pit.begin(), pit.end() - 1);
    expected.insert(expected.end(), {"PossumMessage", "Level50", "K4Ending"});
    EXPECT_EQ(rooms_from(run.result, pit.front()), expected);
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kj_"});
    EXPECT_TRUE(run.unlocked) << "the set of stars is complete with Level49's";
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "50");
    const std::string stars = test::saved_value(run.save, "stars_list");
    EXPECT_EQ(stars, stars_up_to(49));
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
    const PitPlay run = play(true, test::save_at(50, stars_up_to(50)));
    ASSERT_TRUE(run.result.entered);
    std::vector<std::string> expected = pit;
    expected.push_back("K4Ending");
    EXPECT_EQ(rooms_from(run.result, pit.front()), expected);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_EQ(run.deaths, 0);
    EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks";
    EXPECT_EQ(run.speakers.count("kj"), 1u) << "the son, as the sibling";
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "50");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), stars_up_to(49));
}

} // namespace
