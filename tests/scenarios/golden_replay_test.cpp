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
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Expected {
    long frames = -1;
    std::uint64_t hash = 0;
    bool hash_given = false;
};

// The .hash file: "frames N" and "hash H" lines; "#" starts a comment.
Expected read_expected(const std::string& path) {
    Expected e;
    std::istringstream in(read_text(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string key, value;
        if (!(words >> key >> value)) continue;
        if (key == "frames") e.frames = std::stol(value);
        if (key == "hash") {
            e.hash = std::stoull(value, nullptr, 16);
            e.hash_given = true;
        }
    }
    return e;
}

std::string hex(std::uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

struct Golden {
    const char* room;
    const char* next_room; // entered one frame after the replay ends; "" when the room has no next one yet
};

// Plays the room's script from a fresh start. Empty when the hash is the expected one, else what differs
// and how to bless a meant change.
std::string check(const Golden& g, const std::string& script, test::ReplayResult* out = nullptr) {
    const std::string base = rt::data_path(std::string("tests/replays/") + g.room);
    const Expected e = read_expected(base + ".hash");
    if (e.frames < 0 || !e.hash_given) return base + ".hash: no frames or hash line";

    global = Global{}; // the shared state as a new process has it
    test::Replay r;
    r.room = g.room;
    r.script = script;
    r.frames = e.frames;
    r.after_start_up = true;
    // Without the draw pass, which the hash does not see and which must not change play: the runner
    // draws, so a hash it blesses that this check does not reproduce points at a draw handler changing play.
    r.draw = false;
    test::ReplayResult result = test::run_replay(r);
    if (!result.entered) return std::string("cannot enter ") + g.room;
    std::string why;
    if (result.hash != e.hash)
        why = std::string(g.room) + ": state hash " + hex(result.hash) + " after " +
              std::to_string(e.frames) + " frames, expected " + hex(e.hash) +
              ". If play is meant to change, bless it:\n  " + "build/kibbet4_headless --room " + g.room +
              " --frames " + std::to_string(e.frames) + " --script tests/replays/" + g.room +
              ".txt --bless tests/replays/" + g.room + ".hash";
    if (out) *out = std::move(result);
    return why;
}

class GoldenReplay : public ::testing::TestWithParam<Golden> {};

} // namespace

TEST_P(GoldenReplay, MatchesItsStateHashAndFinishesTheRoom) {
    const Golden g = GetParam();
    const std::string script = read_text(rt::data_path(std::string("tests/replays/") + g.room + ".txt"));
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
        Golden{"ArenaBoss1", "K4Title"} /* the fallback of the first game's missing title */,
        Golden{"ArenaBoss2", "K4Title"}, Golden{"ArenaBoss3", "K4Title"}, Golden{"ArenaBoss4", "K4Title"},
        Golden{"ArenaBoss5", "K4Title"}, Golden{"Level110", "K3Title"}),
    [](const auto& info) { return std::string(info.param.room); });

// The check is known to check: the Level1 script with its first jump after the emergence pressed one
// frame late plays differently, and the comparison says so.
TEST(GoldenReplayCheck, AnAlteredReplayFailsTheCheck) {
    const Golden g{"Level1", "Level2"};
    std::string script = read_text(rt::data_path("tests/replays/Level1.txt"));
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
