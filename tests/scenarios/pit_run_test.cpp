// The Pit played in one run, as a player plays it from a save that has finished the Sky: each level by
// its own golden replay from the frame the run enters it (not restarted), one room after the other. The
// star of Level49 completes the set, so the level advance shows the possum-mode screen before Level50,
// whose end leads to the ending; the map then offers the possum and timer toggles. In possum mode the
// father plays the same levels in one run. While a level of the world is not built, the run covers the
// built levels before it and, from a save as that level would leave it, the built levels after it.
#include "frontend/light_frame.h"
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

const int first_level = 41, last_level = 50;

bool built(int level) {
    const std::string room = "Level" + std::to_string(level);
    return std::filesystem::exists(rt::data_path("data/rooms/" + room + ".json")) &&
           std::filesystem::exists(rt::data_path("tests/replays/" + room + ".txt"));
}

// The stars of the levels 3 to `last` (the levels 10, 20, ... hold none), as the save lists them.
std::string stars_up_to(int last) {
    std::string stars;
    for (int n = 3; n <= last; ++n)
        if (n % 10 != 0) stars += (stars.empty() ? "r" : ",r") + std::to_string(n);
    return stars;
}

// A save whose highest level is `level` with the stars of every level up to it.
rt::Bytes save_at(int level) {
    const std::string n = std::to_string(level);
    const std::string ini = "[save1]\nhighest_level=\"" + n + "\"\nlast_stage_played=\"" + n +
                            "\"\nstars_list=\"" + stars_up_to(level) + "\"\n";
    rt::Bytes save(ini.begin(), ini.end());
    save.push_back(0);
    return save;
}

// The script a level is played by: in possum mode its possum replay (LevelNN_possum.txt) where the
// father's longer talks would put its own replay out of step, else its own replay.
std::string script_name(const std::string& level, bool possum) {
    const std::string name = level + "_possum";
    if (possum && std::filesystem::exists(rt::data_path("tests/replays/" + name + ".txt"))) return name;
    return level;
}

struct PitPlay {
    test::ReplayResult result;
    rt::Bytes save;
    int deaths = 0;
    bool unlocked = false;          // possum mode unlocked when the run ends
    std::set<std::string> heroes;   // the hero's picture sets seen: "kj_" or "kibbet_"
    std::set<std::string> speakers; // every speaker of the talks opened
};

// Plays the levels `from` to `to` in one run from the save `from` - 1 leaves, each by its script. In
// possum mode the run goes in as the title's switch sends it: through the possum-mode screen, which goes
// on to the first level. The run ends a second into the room after the last level.
PitPlay play(int from, int to, bool possum) {
    global = Global{};
    std::vector<std::string> levels;
    for (int n = from; n <= to; ++n)
        levels.push_back("Level" + std::to_string(n));
    const auto frames_of = [&](const std::string& level) {
        const long frames = test::golden_script(script_name(level, possum)).frames;
        return frames > 0 ? frames : test::golden_replay(level).frames + 100;
    };
    test::Replay r = test::golden_replay(levels.front());
    r.draw = false;
    r.script = test::golden_script(script_name(levels.front(), possum)).script;
    r.frames = frames_of(levels.front());
    if (possum) {
        r.room = "PossumMessage";
        r.frames += 600; // the screen, then the first level by its replay
        r.then.push_back({levels.front(), r.script});
        r.script.clear();
    }
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The star that completes the set opens the possum-mode screen before the last level.
        if (!possum && levels[i] == "Level50") {
            r.frames += 600;
            r.then.push_back({"PossumMessage", ""});
        }
        r.frames += 1 + frames_of(levels[i]);
        r.then.push_back({levels[i], test::golden_script(script_name(levels[i], possum)).script});
    }
    r.frames += 300;
    // Possum mode is open to a player whose set of stars is complete: he has finished the game.
    const rt::Bytes save = possum ? save_at(last_level) : save_at(from - 1);
    r.setup = [save](rt::World& w) { w.save_area().storage().write("kibbet4_save.sav", save); };
    PitPlay run;
    int dead_hero = -1;
    long after_last = 0;
    r.after_frame = [&](rt::World& w) {
        if (possum && w.room_history().back() == "PossumMessage" && w.room_history().size() == 2) {
            // As the title's switch leaves it, after the start-up: the set of stars is complete.
            global.possum_mode_unlocked = true;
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
        const bool past_last = std::find(levels.begin(), levels.end(), w.room_name()) == levels.end() &&
                               std::find(w.room_history().begin(), w.room_history().end(), levels.back()) !=
                                   w.room_history().end();
        return past_last && ++after_last >= 60;
    };
    run.result = test::run_replay(r);
    run.unlocked = global.possum_mode_unlocked;
    if (run.result.world) run.result.world->save_area().storage().read("kibbet4_save.sav", run.save);
    return run;
}

// The world's built levels in runs of consecutive ones, each [first, last].
std::vector<std::pair<int, int>> built_stretches() {
    std::vector<std::pair<int, int>> out;
    for (int n = first_level; n <= last_level; ++n) {
        if (!built(n)) continue;
        if (!out.empty() && out.back().second == n - 1)
            out.back().second = n;
        else
            out.push_back({n, n});
    }
    return out;
}

std::string room_after(int level) {
    return level == last_level ? "K4Ending" : "Level" + std::to_string(level + 1);
}

TEST(PitRun, TheSkysSavePlaysThePitInOneRunThroughThePossumScreenToTheEnding) {
    const auto stretches = built_stretches();
    ASSERT_FALSE(stretches.empty());
    ASSERT_EQ(stretches.back().second, last_level);
    for (const auto& [from, to] : stretches) {
        SCOPED_TRACE("Level" + std::to_string(from) + " to Level" + std::to_string(to));
        const PitPlay run = play(from, to, false);
        ASSERT_TRUE(run.result.entered);
        std::vector<std::string> expected;
        for (int n = from; n <= to; ++n) {
            if (n == last_level && n > from) expected.push_back("PossumMessage");
            expected.push_back("Level" + std::to_string(n));
        }
        expected.push_back(room_after(to));
        // The rooms from the first level on, past the start-up's.
        const auto& all = run.result.rooms;
        const std::vector<std::string> rooms(std::find(all.begin(), all.end(), expected.front()), all.end());
        ASSERT_GE(rooms.size(), expected.size()) << ::testing::PrintToString(all);
        // Past the last level's room a missing level's name falls back to the title.
        const std::vector<std::string> played(rooms.begin(), rooms.begin() + expected.size() - 1);
        EXPECT_EQ(played, std::vector<std::string>(expected.begin(), expected.end() - 1));
        if (built(to + 1) || to == last_level) {
            EXPECT_EQ(rooms[expected.size() - 1], expected.back());
        }
        EXPECT_EQ(run.deaths, 0);
        EXPECT_EQ(run.heroes, std::set<std::string>{"kj_"});
        EXPECT_EQ(test::saved_value(run.save, "highest_level"), std::to_string(to));
        EXPECT_EQ(test::saved_value(run.save, "stars_list"), stars_up_to(std::min(to, 49)));
        EXPECT_EQ(run.unlocked, to >= 49) << "the set of stars is complete with Level49's";
        if (to != last_level) continue;
        EXPECT_EQ(rooms.back(), "K4Ending");
        const std::string stars = test::saved_value(run.save, "stars_list");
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
        const test::ReplayResult on_map = test::run_replay(map);
        ASSERT_TRUE(on_map.entered);
        EXPECT_TRUE(offered) << "the map offers possum mode and the timer";
        EXPECT_TRUE(possum_on) << "P turns possum mode on";
        EXPECT_TRUE(timer_on) << "T turns the timer on";
        EXPECT_FALSE(global.possum_mode) << "the timer turns possum mode off";
    }
}

// Possum mode: the father plays the world's built levels by the same replays (where a talk of his puts
// one out of step, by its possum replay), with the possum wording of the talks, and no world cutscene.
TEST(PitRun, InPossumModeTheFatherPlaysThePit) {
    for (const auto& [from, to] : built_stretches()) {
        SCOPED_TRACE("Level" + std::to_string(from) + " to Level" + std::to_string(to));
        const PitPlay run = play(from, to, true);
        ASSERT_TRUE(run.result.entered);
        const std::vector<std::string>& rooms = run.result.rooms;
        for (int n = from; n <= to; ++n)
            EXPECT_NE(std::find(rooms.begin(), rooms.end(), "Level" + std::to_string(n)), rooms.end()) << n;
        if (built(to + 1) || to == last_level) {
            EXPECT_EQ(rooms.back(), room_after(to));
        }
        EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "PossumMessage"), 1) << "the switch's screen only";
        EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
        EXPECT_EQ(run.deaths, 0);
        EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks";
        // The son speaks only as the last level's sibling.
        EXPECT_EQ(run.speakers.count("kj"), to == last_level ? 1u : 0u);
        EXPECT_EQ(test::saved_value(run.save, "highest_level"), "50");
        EXPECT_EQ(test::saved_value(run.save, "stars_list"), stars_up_to(49));
    }
}

} // namespace
