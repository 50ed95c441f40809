// The Pit's levels in possum mode, as the map's switch leaves it after the start-up: each level's own
// replays, normal and hard (or the father's own route, LevelNN_possum.txt, where his talks put the son's
// out of step), play the father through to the next room without a death, and every conversation on the
// way has him speaking and never the son as the hero (in Level50 the son is the sibling, so he speaks
// there as well).
#include "level/dialog_box.h"
#include "player/hero.h"
#include "runtime/data_dir.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

struct PossumLevel {
    const char* room;
    const char* next_room;
    bool son_speaks; // the son is the level's sibling
};

class PitPossum : public ::testing::TestWithParam<PossumLevel> {};

TEST_P(PitPossum, TheReplaysPlayTheFatherThroughToTheNextRoom) {
    const PossumLevel p = GetParam();
    if (!test::replays_in_this_build(p.room)) GTEST_SKIP() << "a level outside the sanitizer build's sample";
    for (const bool hard : {false, true}) {
        std::string script = std::string(p.room) + (hard ? "_hard" : "");
        // Where the father's talks put the son's replay out of step, his own route.
        if (std::filesystem::exists(rt::data_path("tests/replays/" + script + "_possum.txt")))
            script += "_possum";
        SCOPED_TRACE(script);
        global = Global{};
        test::Replay r = test::golden_replay(p.room);
        r.script = test::golden_script(script).script;
        r.frames = 6000;
        r.setup = [hard](rt::World& w) {
            const std::string ini = std::string("[save1]\nhard_mode=") + (hard ? "1" : "0") + "\n";
            rt::Bytes save(ini.begin(), ini.end());
            save.push_back(0);
            w.save_area().storage().write("kibbet4_save.sav", save);
        };
        r.before_room = [](rt::World&) { global.possum_mode = true; };
        int deaths = 0;
        bool was_dead = false;
        std::set<std::string> speakers;
        r.after_frame = [&](rt::World& w) {
            if (w.room_name() != p.room) return true;
            if (const dialog_box* d = w.first<dialog_box>())
                speakers.insert({d->character_1, d->character_2});
            if (const rt::Entity* k = test::first_live(w, hero_type())) {
                deaths += hero_dead(*k) && !was_dead;
                was_dead = hero_dead(*k);
            }
            return false;
        };
        const test::ReplayResult res = test::run_replay(r);
        ASSERT_TRUE(res.entered);
        EXPECT_TRUE(global.possum_mode);
        EXPECT_EQ(res.rooms.back(), p.next_room);
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(speakers.count("kibbet"), 1u) << "the father speaks";
        EXPECT_EQ(speakers.count("kj"), p.son_speaks ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pit, PitPossum,
    ::testing::Values(PossumLevel{"Level41", "Level42", false}, PossumLevel{"Level42", "Level43", false},
                      PossumLevel{"Level43", "Level44", false}, PossumLevel{"Level44", "Level45", false},
                      PossumLevel{"Level45", "Level46", false}, PossumLevel{"Level46", "Level47", false},
                      PossumLevel{"Level47", "Level48", false}, PossumLevel{"Level48", "Level49", false},
                      PossumLevel{"Level49", "Level50", false}, PossumLevel{"Level50", "K4Ending", true}),
    [](const auto& info) { return std::string(info.param.room); });

} // namespace
