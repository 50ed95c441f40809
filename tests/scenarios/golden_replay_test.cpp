// Golden replays: every finished room played headless from its first press by an input script kept in
// tests/replays/, in a freshly started run as the headless runner starts it. The state hash after the
// last frame must be the one kept beside the script. A change that is meant to alter play is blessed
// with the runner:
//   build/kibbet4_headless --room ROOM --frames N --script tests/replays/ROOM.txt --bless
//   tests/replays/ROOM.hash
// (scripts/bless-replays.sh does it for every replay).
#include "runtime/data_dir.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string hex(std::uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

struct Golden {
    const char* room;
    const char* next_room; // entered one frame after the replay ends; "" when the room has no next one yet
};

// Plays the replay `g.room` names (its room, as its script says) from a fresh start. Empty when the hash
// is the expected one, else what differs and how to bless a meant change. Without drawing, the logic
// alone as the runner's --no-draw plays it, unless `draw` is set: the runner blesses with drawing, so a
// hash that this check does not reproduce points at a draw handler changing play.
std::string check(const Golden& g, const std::string& script, test::ReplayResult* out = nullptr,
                  bool draw = false) {
    const test::GoldenScript e = test::golden_script(g.room);
    if (e.frames < 0 || !e.hash_given)
        return rt::data_path(std::string("tests/replays/") + g.room) + ".hash: no frames or hash line";

    global = Global{}; // the shared state as a new process has it
    test::Replay r = test::golden_replay(g.room);
    r.script = script;
    r.draw = draw;
    test::ReplayResult result = test::run_replay(r);
    if (!result.entered) return std::string("cannot enter ") + e.room;
    std::string why;
    if (result.hash != e.hash)
        why = std::string(g.room) + (draw ? " drawn" : "") + ": state hash " + hex(result.hash) + " after " +
              std::to_string(e.frames) + " frames, expected " + hex(e.hash) +
              ". If play is meant to change, bless it:\n  " + "build/kibbet4_headless --room " + e.room +
              " --frames " + std::to_string(e.frames) + " --script tests/replays/" + g.room +
              ".txt --bless tests/replays/" + g.room + ".hash";
    if (out) *out = std::move(result);
    return why;
}

class GoldenReplay : public ::testing::TestWithParam<Golden> {};

} // namespace

TEST_P(GoldenReplay, MatchesItsStateHashAndFinishesTheRoom) {
    const Golden g = GetParam();
    if (!test::replays_in_this_build(g.room)) GTEST_SKIP() << "a level outside the sanitizer build's sample";
    const std::string script = test::golden_script(g.room).script;
    ASSERT_FALSE(script.empty()) << "no script for " << g.room;
    test::ReplayResult result;
    EXPECT_EQ(check(g, script, &result), "");
    ASSERT_TRUE(result.world);
    // The replay ends on the room's last frame: the next one enters the next room.
    EXPECT_EQ(result.world->room_name(), g.room);
    if (*g.next_room) {
        result.world->frame();
        EXPECT_EQ(result.world->room_name(), g.next_room);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FinishedRooms, GoldenReplay,
    ::testing::Values(
        Golden{"Level1", "Level2"}, Golden{"Level1_1", ""} /* its next level is not built yet */,
        Golden{"Level2", "Level3"}, Golden{"Level3", "Level4"}, Golden{"Level4", "Level5"},
        Golden{"Level5", "Level6"}, Golden{"Level6", "Level7"}, Golden{"Level7", "Level8"},
        Golden{"Level8", "Level9"}, Golden{"Level9", "Level10"}, Golden{"Level10", "CutsceneYard"},
        Golden{"Level11", "Level12"}, Golden{"Level12", "Level13"}, Golden{"Level13", "Level14"},
        Golden{"Level14", "Level15"}, Golden{"Level15", "Level16"}, Golden{"Level16", "Level17"},
        Golden{"Level17", "Level18"}, Golden{"Level18", "Level19"}, Golden{"Level19", "Level20"},
        Golden{"Level20", "CutsceneFactory"},
        Golden{"Level21", "Level22"} /* the Factory's first level, into its second */,
        Golden{"Level22", "Level23"}, Golden{"Level23", "Level24"}, Golden{"Level24", "Level25"},
        Golden{"Level25", "Level26"}, Golden{"Level26", "Level27"},
        Golden{"Level27", "Level28"} /* the boiler hall, flown on the burglar */,
        Golden{"Level28", "Level29"} /* the night shift's assembly line */,
        Golden{"Level29", "Level30"} /* the Factory's double chase */,
        Golden{"Level30", "CutsceneSky"} /* the Factory's last level, ended by its scripted exit */,
        Golden{"Level31", "Level32"}, Golden{"Level32", "Level33"}, Golden{"Level33", "Level34"},
        Golden{"Level34", "Level35"}, Golden{"Level35", "Level36"}, Golden{"Level36", "Level37"},
        Golden{"Level37", "Level38"}, Golden{"Level38", "Level39"}, Golden{"Level39", "Level40"},
        Golden{"Level40", "CutscenePit"}, Golden{"Level41", "Level42"}, Golden{"Level42", "Level43"},
        Golden{"Level43", "Level44"}, Golden{"Level44", "Level45"}, Golden{"Level45", "Level46"},
        Golden{"Level46", "Level47"}, Golden{"Level47", "Level48"}, Golden{"Level48", "Level49"},
        Golden{"Level49", "Level50"}, Golden{"Level50", "K4Ending"},
        Golden{"ArenaBoss1", "Title"} /* the first game's next room is not built: its fallback */,
        Golden{"ArenaBoss2", "Title"}, Golden{"ArenaBoss3", "Title"}, Golden{"ArenaBoss4", "Title"},
        Golden{"ArenaBoss5", "Title"}, Golden{"Level60", "K2Title"}, Golden{"Level70", "K2Title"},
        Golden{"Level80", "K2Title"}, Golden{"Level90", "K2Title"}, Golden{"Level100", "K2Title"},
        Golden{"Level110", "K3Title"}, Golden{"Level120", "K3Title"}, Golden{"Level130", "K3Title"},
        Golden{"Level140", "K3Title"}, Golden{"Level150", "K3Title"}),
    [](const auto& info) { return std::string(info.param.room); });

// The check is known to check: the Level1 script with its first jump after the emergence pressed one
// frame late plays differently, and the comparison says so.
TEST(GoldenReplayCheck, AnAlteredReplayFailsTheCheck) {
    const Golden g{"Level1", "Level2"};
    std::string script = test::golden_script("Level1").script;
    // The second press of Space: the first is the emergence.
    const auto first = script.find(" press space\n");
    const auto second = first == std::string::npos ? first : script.find(" press space\n", first + 1);
    ASSERT_NE(second, std::string::npos);
    const auto line = script.rfind('\n', second) + 1;
    const long frame = std::stol(script.substr(line, second - line));
    script.replace(line, second - line, std::to_string(frame + 1));
    const std::string why = check(g, script);
    EXPECT_NE(why, "");
    EXPECT_NE(why.find("--bless tests/replays/Level1.hash"), std::string::npos) << why;
}

// A death and the room's restart play the same drawn or not: Level10 with the boss's charge killing the
// hero, the 30 frames of the death freeze, the cover and the restart at frame 1638, and the new hero's
// emergence. Drawn and undrawn, the state hash is the blessed one.
TEST(GoldenReplayCheck, ADeathAndTheRetryPlayTheSameDrawnOrNot) {
    const Golden g{"Level10_retry", ""};
    const test::GoldenScript replay = test::golden_script(g.room);
    ASSERT_EQ(replay.room, "Level10");
    for (const bool draw : {false, true}) {
        SCOPED_TRACE(draw ? "drawn" : "logic only");
        test::ReplayResult result;
        EXPECT_EQ(check(g, replay.script, &result, draw), "");
        ASSERT_TRUE(result.world);
        // The loading scene, Level10, and Level10 again after the room's 1638 frames.
        EXPECT_EQ(result.rooms, (std::vector<std::string>{"K4LoadingScene", "Level10", "Level10"}));
        EXPECT_EQ(result.room_changes, std::vector<long>{1638});
        EXPECT_TRUE(result.world->draw_faults().empty()) << result.world->draw_faults().front();
    }
}
