/*
 * Joins the golden replays of several levels into one long replay, plays it from a prepared save
 * and checks what the run leaves behind. The save goes into the world's storage through the
 * replay's setup hook, and a hook after each frame gathers deaths, picture sets and speakers while
 * the rooms change. When the replay ends, the save is read back from the world that the result
 * still holds. The two checking functions then compare that record with the list of levels played.
 */
#include "support/world_run.h"

#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "runtime/save_area.h"
#include "runtime/sprite.h"
#include "shared/rooms.h"
#include "shell/global.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace test {

std::string stars_up_to(int last) {
    const std::vector<double> starless = no_star_levels();
    std::string stars;
    // Counts from 1, so a `last` below 1 gives "". If levels 1 and 3 were the starless ones,
    // `last` = 5 would give "r2,r4,r5".
    for (int n = 1; n <= last; ++n)
        if (std::find(starless.begin(), starless.end(), n) == starless.end())
            stars += (stars.empty() ? "r" : ",r") + std::to_string(n);
    return stars;
}

rt::Bytes save_at(int level, const std::string& stars) {
    const std::string n = std::to_string(level);
    const std::string ini = "[save1]\nhighest_level=\"" + n + "\"\nlast_stage_played=\"" + n +
                            "\"\nstars_list=\"" + stars + "\"\n";
    rt::Bytes save(ini.begin(), ini.end());
    // The stored save is the text and one zero byte after it.
    save.push_back(0);
    return save;
}

std::string world_run_script(const std::string& level, bool possum) {
    const std::string name = level + "_possum";
    if (possum && std::filesystem::exists(rt::data_path("tests/replays/" + name + ".txt"))) return name;
    return level;
}

// `levels` must not be empty, as its first entry supplies the base replay.
WorldRun play_world(const std::vector<std::string>& levels, bool possum, const rt::Bytes& save,
                    const std::string& screen_before_last) {
    global = Global{};
    // A level's frames: its script's own where its hash file names them, else the level's replay's and
    // a margin for a talk that runs longer.
    const auto frames_of = [possum](const std::string& level) {
        // A script without a frames line reports -1 and takes the fallback: a level replay of 1500
        // frames then gives 1600.
        const long frames = golden_script(world_run_script(level, possum)).frames;
        return frames > 0 ? frames : golden_replay(level).frames + 100;
    };
    Replay r = golden_replay(levels.front());
    r.draw = false;
    r.script = golden_script(world_run_script(levels.front(), possum)).script;
    r.frames = frames_of(levels.front());
    if (possum) {
        r.room = "PossumMessage";
        r.frames += 600; // the screen, then the first level by its replay
        // The script is copied into `then` before it is cleared, so its input starts with the
        // level and not on the screen before it.
        r.then.push_back({levels.front(), r.script});
        r.script.clear();
    }
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // Tested only from the second level on, so a run of a single level never shows this
        // screen.
        if (!possum && !screen_before_last.empty() && i + 1 == levels.size()) {
            r.frames += 600;
            r.then.push_back({screen_before_last, ""});
        }
        // Two levels of 1000 and 1200 frames, with no screen between, come to 1000 + 1 + 1200 +
        // 300 = 2501 frames.
        r.frames += 1 + frames_of(levels[i]);
        r.then.push_back({levels[i], golden_script(world_run_script(levels[i], possum)).script});
    }
    r.frames += 300; // into the room after the last level
    r.setup = [save](rt::World& w) { w.save_area().storage().write("kibbet4_save.sav", save); };
    WorldRun run;
    int dead_hero = -1;
    r.after_frame = [&](rt::World& w) {
        if (possum && w.room_name() == "PossumMessage") {
            // As the title's switch leaves it, after the start-up: the set of stars is complete.
            global.possum_mode_unlocked = true;
            global.possum_mode = true;
            global.current_level = levels.front();
        }
        if (kibbet* k = first_live<kibbet>(w)) {
            run.heroes.insert(k->s_idle_left == rt::sprites().find("kibbet_idle_left") ? "kibbet_" : "kj_");
            // `dead` can stay set over many frames, so the id is remembered and one hero's death
            // counts once.
            if (k->dead && k->id() != dead_hero) {
                dead_hero = k->id();
                ++run.deaths;
            }
        }
        if (dialog_box* d = first_live<dialog_box>(w)) run.speakers.insert(d->character);
        return false;
    };
    run.result = run_replay(r);
    run.possum_unlocked = global.possum_mode_unlocked;
    // Without a world `run.save` stays empty.
    if (run.result.world) run.result.world->save_area().storage().read("kibbet4_save.sav", run.save);
    return run;
}

namespace {

// Each level entered, the world's last the highest level and the stars of every level up to it saved.
void expect_levels_done(const WorldRun& run, const std::vector<std::string>& levels) {
    for (const std::string& level : levels)
        EXPECT_NE(std::find(run.result.rooms.begin(), run.result.rooms.end(), level), run.result.rooms.end())
            << level;
    // Skips the five letters of "Level": "Level12" gives 12. Any other form of name breaks this.
    const int last = std::stoi(levels.back().substr(5));
    EXPECT_EQ(saved_value(run.save, "highest_level"), std::to_string(last));
    // Compares the whole text, so a missing, extra or misplaced star fails.
    EXPECT_EQ(saved_value(run.save, "stars_list"), stars_up_to(last));
}

} // namespace

void expect_world_played(const WorldRun& run, const std::vector<std::string>& levels,
                         const std::string& room_after) {
    // A failure here leaves only this function, before `rooms.back()` is read; the calling test
    // goes on.
    ASSERT_TRUE(run.result.entered);
    EXPECT_EQ(run.result.room_starts.size(), levels.size()) << "a level's replay does not reach the next";
    EXPECT_EQ(run.deaths, 0);
    // An exact set, so a run in which no hero was seen fails too.
    EXPECT_EQ(run.heroes, std::set<std::string>{"kj_"});
    EXPECT_EQ(run.result.rooms.back(), room_after);
    expect_levels_done(run, levels);
}

void expect_father_played(const WorldRun& run, const std::vector<std::string>& levels,
                          const std::string& story_room, const std::string& room_after) {
    ASSERT_TRUE(run.result.entered);
    // The extra start is the possum-mode screen, the run's start room; the room after the last
    // level is not in `then` and adds none.
    EXPECT_EQ(run.result.room_starts.size(), levels.size() + 1) << "a level's replay does not reach the next";
    EXPECT_EQ(run.deaths, 0);
    EXPECT_EQ(run.heroes, std::set<std::string>{"kibbet_"});
    EXPECT_TRUE(run.speakers.count("kibbet")) << "the father speaks";
    EXPECT_FALSE(run.speakers.count("kj"));
    EXPECT_EQ(std::count(run.result.rooms.begin(), run.result.rooms.end(), story_room), 0);
    EXPECT_EQ(run.result.rooms.back(), room_after);
    expect_levels_done(run, levels);
}

} // namespace test
