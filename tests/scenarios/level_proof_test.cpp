// Every level can be finished, and each proof of it can fail. A level's replay (its golden replay in
// tests/replays/, an input script as the window records it) is played headless from the room's first
// frame, as the runner plays it: it reaches the sibling, enters the next room, takes the level's star
// when the level has one, and dies no more often than it means to. The same replay without its last jump
// before the sibling, and cut short before the sibling, must not reach it. Along the way the route asks
// nothing a player who is not frame-perfect could not give: no more than three seconds without input
// outside a conversation, and no leap near the hero's reach. A new level joins by a row of the table and
// its replay; its row of hard mode by its own replay, and a father's route of possum mode by its own.
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "shared/console_modes.h"
#include "shell/boot.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LevelProof {
    const char* room;
    const char* next_room; // while it has no room file yet, the game goes to the title instead
    bool star;             // the replay takes the level's star (levels 1, 2 and 10 have none)
    int deaths;            // deaths the replay means to have
    long cut_frames;       // the short cut ends this many frames before the hero reaches the sibling
    bool hard = false;     // played in hard mode, by the replay <room>_hard.txt
    // Played in possum mode, as the map's switch leaves it, by the father's route <room>_possum.txt (a
    // level whose talks run longer or shorter for him than its replay pages through).
    bool possum = false;
};

const LevelProof proofs[] = {
    // clang-format off
    {"Level1", "Level2", false, 0, 60},
    {"Level2", "Level3", false, 0, 60},
    {"Level3", "Level4", true, 0, 60},
    {"Level4", "Level5", true, 0, 60},
    {"Level5", "Level6", true, 0, 60},
    {"Level6", "Level7", true, 0, 60},
    {"Level7", "Level8", true, 0, 60},
    {"Level8", "Level9", true, 0, 60},
    {"Level9", "Level10", true, 0, 60},
    {"Level9", "Level10", true, 0, 60, true},
    {"Level10", "CutsceneYard", false, 0, 60},
    {"Level10", "CutsceneYard", false, 0, 60, true},
    // The level outside the road: its number is 11 by the digits of its name, so it leads to Level12.
    {"Level1_1", "Level12", false, 0, 60},
    {"Level11", "Level12", true, 0, 60},
    {"Level11", "Level12", true, 0, 60, true},
    {"Level12", "Level13", true, 0, 60},
    {"Level12", "Level13", true, 0, 60, true},
    {"Level13", "Level14", true, 0, 60},
    {"Level13", "Level14", true, 0, 60, true},
    {"Level14", "Level15", true, 0, 60},
    {"Level14", "Level15", true, 0, 60, true},
    {"Level15", "Level16", true, 0, 60},
    {"Level15", "Level16", true, 0, 60, true},
    {"Level16", "Level17", true, 0, 60},
    {"Level16", "Level17", true, 0, 60, true},
    {"Level17", "Level18", true, 0, 60},
    {"Level17", "Level18", true, 0, 60, true},
    {"Level18", "Level19", true, 0, 60},
    {"Level18", "Level19", true, 0, 60, true},
    {"Level19", "Level20", true, 0, 60},
    // The raft to the star does not wait for the hero in hard mode: the hard run leaves the star.
    {"Level19", "Level20", false, 0, 60, true},
    {"Level20", "CutsceneFactory", false, 0, 60},
    {"Level20", "CutsceneFactory", false, 0, 60, true},
    {"Level17", "Level18", true, 0, 60, false, true},
    {"Level21", "Level22", true, 0, 60},
    {"Level21", "Level22", true, 0, 60, true},
    {"Level22", "Level23", true, 0, 60},
    {"Level22", "Level23", true, 0, 60, true},
    {"Level23", "Level24", true, 0, 60},
    {"Level23", "Level24", true, 0, 60, true},
    {"Level24", "Level25", true, 0, 60},
    {"Level24", "Level25", true, 0, 60, true},
    {"Level25", "Level26", true, 0, 60},
    {"Level25", "Level26", true, 0, 60, true},
    {"Level26", "Level27", true, 0, 60},
    {"Level26", "Level27", true, 0, 60, true},
    {"Level27", "Level28", true, 0, 60},
    {"Level27", "Level28", true, 0, 60, true},
    {"Level28", "Level29", true, 0, 60},
    {"Level28", "Level29", true, 0, 60, true},
    {"Level29", "Level30", true, 0, 60},
    {"Level29", "Level30", true, 0, 60, true},
    {"Level30", "CutsceneSky", false, 0, 60},
    {"Level30", "CutsceneSky", false, 0, 60, true},
    {"Level27", "Level28", true, 0, 60, false, true},
    // Possum mode has no world story: the father goes straight on into the Sky.
    {"Level30", "Level31", false, 0, 60, false, true},
    {"Level31", "Level32", true, 0, 60},
    {"Level31", "Level32", true, 0, 60, true},
    {"Level32", "Level33", true, 0, 60},
    {"Level32", "Level33", true, 0, 60, true},
    {"Level33", "Level34", true, 0, 60},
    {"Level33", "Level34", true, 0, 60, true},
    {"Level33", "Level34", true, 0, 60, false, true},
    {"Level34", "Level35", true, 0, 60},
    {"Level34", "Level35", true, 0, 60, true},
    {"Level35", "Level36", true, 0, 60},
    {"Level35", "Level36", true, 0, 60, true},
    {"Level36", "Level37", true, 0, 60},
    {"Level36", "Level37", true, 0, 60, true},
    {"Level37", "Level38", true, 0, 60},
    {"Level37", "Level38", true, 0, 60, true},
    {"Level38", "Level39", true, 0, 60},
    {"Level38", "Level39", true, 0, 60, true},
    {"Level39", "Level40", true, 0, 60},
    {"Level39", "Level40", true, 0, 60, true},
    {"Level40", "CutscenePit", false, 0, 60},
    {"Level40", "CutscenePit", false, 0, 60, true},
    {"Level40", "Level41", false, 0, 60, false, true},
    {"Level41", "Level42", true, 0, 60},
    {"Level41", "Level42", true, 0, 60, true},
    {"Level42", "Level43", true, 0, 60},
    {"Level42", "Level43", true, 0, 60, true},
    {"Level43", "Level44", true, 0, 60},
    {"Level43", "Level44", true, 0, 60, true},
    {"Level44", "Level45", true, 0, 60},
    {"Level44", "Level45", true, 0, 60, true},
    {"Level44", "Level45", true, 0, 60, false, true},
    {"Level44", "Level45", true, 0, 60, true, true},
    {"Level45", "Level46", true, 0, 60},
    {"Level45", "Level46", true, 0, 60, true},
    {"Level46", "Level47", true, 0, 60},
    {"Level46", "Level47", true, 0, 60, true},
    {"Level46", "Level47", true, 0, 60, true, true},
    {"Level47", "Level48", true, 0, 60},
    {"Level47", "Level48", true, 0, 60, true},
    {"Level48", "Level49", true, 0, 60},
    {"Level48", "Level49", true, 0, 60, true},
    {"Level49", "Level50", true, 0, 60},
    {"Level49", "Level50", true, 0, 60, true},
    {"Level50", "K4Ending", false, 0, 60},
    {"Level50", "K4Ending", false, 0, 60, true},
    // clang-format on
};

// Garden replays whose longest stretch without input passes three seconds however the same route is
// timed: a vine's swing from bank to bank, a wheel's turn, a round of the lifts, all slower than that in
// the Garden's rooms. Each is held to what it takes today, until those rooms are changed; every other
// replay to three seconds.
const struct {
    const char* replay;
    long idle; // frames
} garden_long_stretches[] = {
    {"Level2", 294},      // the wait for the lift's return (the vine's swing before it takes 248)
    {"Level3", 245},      // the swing of the first vine from the bank to the far ledge
    {"Level5", 257},      // the swing of the first vine
    {"Level6", 349},      // the ride on a wheel from the vines to the last hand-over
    {"Level9", 255},      // the swing of the vine over the chasm
    {"Level9_hard", 266}, // the wait at the first lifts for the round that brings the walker's spring
};

long idle_limit(const std::string& replay) {
    for (const auto& g : garden_long_stretches)
        if (replay == g.replay) return g.idle;
    return 180;
}

// The replay's lines, and the options its first line gives for the runner (seed, platform, display).
struct ReplayFile {
    std::vector<std::string> lines;
    std::uint64_t seed = 1;
    int console_mode = console_phone;
    int display_w = 1920, display_h = 1080;
};

std::string replay_name(const LevelProof& p) {
    return std::string(p.room) + (p.hard ? "_hard" : "") + (p.possum ? "_possum" : "");
}

ReplayFile read_replay(const LevelProof& p) {
    ReplayFile r;
    std::ifstream in(rt::data_path("tests/replays/" + replay_name(p) + ".txt"));
    for (std::string line; std::getline(in, line);)
        r.lines.push_back(line);
    for (const std::string& line : r.lines) {
        if (line.rfind("#", 0) != 0 || line.find("kibbet4_headless") == std::string::npos) continue;
        std::istringstream words(line);
        for (std::string w; words >> w;) {
            std::string v;
            if (w == "--seed" && words >> v) r.seed = std::stoull(v);
            if (w == "--platform" && words >> v) r.console_mode = console_mode_named(v);
            if (w == "--display" && words >> v) {
                r.display_w = std::stoi(v.substr(0, v.find('x')));
                r.display_h = std::stoi(v.substr(v.find('x') + 1));
            }
        }
        break;
    }
    return r;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

// The frame and the action of a script line; frame -1 for comments and blank lines.
long frame_of(const std::string& line, std::string* action = nullptr) {
    std::istringstream words(line.substr(0, line.find('#')));
    long f = -1;
    if (!(words >> f)) return -1;
    if (action) {
        std::getline(words, *action);
        action->erase(0, action->find_first_not_of(' '));
    }
    return f;
}

bool is_jump_press(const std::string& action) {
    return action == "press space" ||
           (action.rfind("pad ", 0) == 0 && action.find(" press facedown") != std::string::npos);
}

// The replay without its last jump press before frame `before` (and that press's release).
std::vector<std::string> without_last_jump(const std::vector<std::string>& lines, long before) {
    std::size_t press = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string action;
        const long f = frame_of(lines[i], &action);
        if (f >= 0 && f < before && is_jump_press(action)) press = i;
    }
    std::vector<std::string> out = lines;
    if (press == lines.size()) return out;
    std::string action;
    frame_of(lines[press], &action);
    std::string release = action;
    release.replace(release.find("press"), 5, "release");
    for (std::size_t i = press + 1; i < lines.size(); ++i) {
        std::string a;
        if (frame_of(lines[i], &a) >= 0 && a == release) {
            out.erase(out.begin() + static_cast<long>(i));
            break;
        }
    }
    out.erase(out.begin() + static_cast<long>(press));
    return out;
}

// The replay up to frame `end`, where every key, button and touch it pressed is let go.
std::vector<std::string> cut_at(const std::vector<std::string>& lines, long end) {
    std::vector<std::string> out;
    std::set<std::string> releases;
    for (const std::string& line : lines) {
        std::string action;
        const long f = frame_of(line, &action);
        if (f >= end) continue;
        out.push_back(line);
        if (f < 0) continue;
        if (action.rfind("press ", 0) == 0) releases.insert("release " + action.substr(6));
        const auto p = action.find(" press ");
        if (action.rfind("pad ", 0) == 0 && p != std::string::npos)
            releases.insert(action.substr(0, p) + " release " + action.substr(p + 7));
        if (action.rfind("touch ", 0) == 0 && action.find(" down ") != std::string::npos)
            releases.insert(action.substr(0, action.find(" down ")) + " up");
    }
    for (const std::string& r : releases)
        out.push_back(std::to_string(end) + " " + r);
    return out;
}

// What a play of a level showed.
struct Play {
    long reached_at = -1; // frame of touching the sibling
    bool star = false;
    int deaths = 0;
    double widest_leap = 0; // px, of a plain leap (test::widest_leap)
    long longest_idle = 0;  // frames without input outside a conversation (test::RouteMeasure)
    long idle_end = -1;     // the script frame that stretch ends on
    std::vector<std::string> rooms;
    rt::Bytes save; // the save file as the play left it
};

// Plays a level's replay from the start-up, which loads `start_save` when one is given.
Play play(const LevelProof& p, const ReplayFile& file, const std::vector<std::string>& lines, long frames,
          const rt::Bytes* start_save = nullptr) {
    test::Replay r;
    r.room = p.room;
    r.script = joined(lines);
    r.frames = frames;
    r.seed = file.seed;
    r.console_mode = file.console_mode;
    r.after_start_up = true;
    // The logic alone, as the runner's --no-draw plays it: play is the same drawn or not (the golden
    // replays check it, a death and a retry included).
    r.draw = false;
    r.setup = [&file, &p, start_save](rt::World& w) {
        w.display().width = file.display_w;
        w.display().height = file.display_h;
        if (start_save) w.save_area().storage().write("kibbet4_save.sav", *start_save);
        if (p.hard) test::golden_replay_hard_setup()(w);
    };
    if (p.possum) r.before_room = [](rt::World&) { global.possum_mode = true; };
    Play out;
    test::RouteMeasure measure(r.script);
    long frame = 0;
    int dead_hero = -1;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        if (w.room_name() != p.room) return true;
        measure.after_frame(w, frame - 1);
        if (kibbet* hero = w.first<kibbet>()) {
            if (hero->has_hit_baby && out.reached_at < 0) out.reached_at = frame - 1;
            // The star counts once the hero carries it; the shared flag only says it was carried past
            // the checkpoint (and hard mode has no checkpoint).
            out.star = out.star || hero->star_collected;
            if (hero->dead && hero->id() != dead_hero) {
                dead_hero = hero->id();
                ++out.deaths;
            }
        }
        out.star = out.star || global.star_collected;
        return false;
    };
    test::ReplayResult result = test::run_replay(r);
    EXPECT_TRUE(result.entered) << p.room;
    out.rooms = result.rooms;
    out.widest_leap = measure.widest_leap();
    out.longest_idle = measure.longest_idle();
    out.idle_end = measure.longest_idle_end();
    if (result.world) result.world->save_area().storage().read("kibbet4_save.sav", out.save);
    return out;
}

long last_frame(const std::vector<std::string>& lines) {
    long last = 0;
    for (const std::string& l : lines)
        last = std::max(last, frame_of(l));
    return last;
}

bool entered(const Play& play, const std::string& room) {
    return std::find(play.rooms.begin(), play.rooms.end(), room) != play.rooms.end();
}

// The room a finished level leads to: its next room, or the title while that room has no file yet (the
// game refuses a change to a missing room and goes to the title). A row holds either way and becomes
// strict once the next level lands.
std::string next_room_of(const LevelProof& p) {
    const bool built =
        std::filesystem::exists(rt::data_path(std::string("data/rooms/") + p.next_room + ".json"));
    return built ? p.next_room : "K4Title";
}

class LevelProofs : public ::testing::TestWithParam<LevelProof> {};

TEST_P(LevelProofs, TheReplayFinishesTheLevelAndEveryShortenedOneFallsShort) {
    const LevelProof p = GetParam();
    if (!test::replays_in_this_build(p.room)) GTEST_SKIP() << "a level outside the sanitizer build's sample";
    const ReplayFile file = read_replay(p);
    ASSERT_FALSE(file.lines.empty()) << "no replay " << replay_name(p);
    ASSERT_GT(file.console_mode, 0) << "the replay names no known platform";
    // Room for the dance and the room change after the last input.
    const long frames = last_frame(file.lines) + 600;

    const Play full = play(p, file, file.lines, frames);
    ASSERT_GE(full.reached_at, 0) << p.room << ": the replay never reaches the sibling";
    const std::string next = next_room_of(p);
    EXPECT_TRUE(entered(full, next)) << p.room << ": the replay does not enter " << next;
    EXPECT_EQ(full.star, p.star) << p.room << (p.star ? ": the star is not taken" : ": a star was taken");
    EXPECT_EQ(full.deaths, p.deaths) << p.room << ": deaths along the replay";
    // A standing double jump clears 213 px (tests/player/core_reach.cpp).
    constexpr double standing_double_reach = 213;
    EXPECT_LE(full.longest_idle, idle_limit(replay_name(p)))
        << replay_name(p) << ": frames without input in one stretch, up to frame " << full.idle_end;
    EXPECT_LT(full.widest_leap, 0.9 * standing_double_reach) << replay_name(p) << ": the widest leap";

    const struct {
        const char* what;
        std::vector<std::string> lines;
    } shortened[] = {
        {"without its last jump", without_last_jump(file.lines, full.reached_at)},
        {"cut short", cut_at(file.lines, full.reached_at - p.cut_frames)},
    };
    for (const auto& s : shortened) {
        ASSERT_NE(s.lines, file.lines) << p.room << " " << s.what << ": nothing to take away";
        const Play cut = play(p, file, s.lines, frames);
        EXPECT_LT(cut.reached_at, 0) << p.room << " " << s.what << " still reaches the sibling";
        EXPECT_FALSE(entered(cut, next)) << p.room << " " << s.what << " still enters " << next;
    }
}

INSTANTIATE_TEST_SUITE_P(Garden, LevelProofs, ::testing::ValuesIn(proofs),
                         [](const auto& info) { return replay_name(info.param); });

// A new save plays the Garden from its first level to its last by their replays, each level started
// from the save the one before it left: every level is finished into the next room, and the save ends
// with the whole Garden cleared and every Garden star that the replays take.
TEST(GardenRun, ANewSavePlaysLevel1ToLevel10InARow) {
    rt::Bytes save;
    std::string stars;
    for (const LevelProof& p : proofs) {
        if (p.hard || p.possum || std::string(p.room) == "Level1_1" ||
            std::stoi(std::string(p.room).substr(5)) > 10)
            continue;
        SCOPED_TRACE(p.room);
        const ReplayFile file = read_replay(p);
        const Play run =
            play(p, file, file.lines, last_frame(file.lines) + 600, save.empty() ? nullptr : &save);
        EXPECT_TRUE(entered(run, next_room_of(p)));
        EXPECT_EQ(run.deaths, p.deaths);
        ASSERT_FALSE(run.save.empty());
        save = run.save;
        const std::string level = std::string(p.room).substr(5);
        EXPECT_EQ(test::saved_value(save, "highest_level"), level);
        if (p.star) stars += (stars.empty() ? "r" : ",r") + level;
        EXPECT_EQ(test::saved_value(save, "stars_list"), stars);
    }
    EXPECT_EQ(test::saved_value(save, "highest_level"), "10");
}

// The level outside the road counts by the digits of its name: it raises the highest level to 11.
TEST(Level1_1, ItsEndRaisesTheHighestLevelTo11) {
    const LevelProof p{"Level1_1", "Level12", false, 0, 60};
    const ReplayFile file = read_replay(p);
    const Play run = play(p, file, file.lines, last_frame(file.lines) + 600);
    ASSERT_FALSE(run.save.empty());
    EXPECT_EQ(test::saved_value(run.save, "highest_level"), "11");
    EXPECT_EQ(test::saved_value(run.save, "stars_list"), "");
}

} // namespace
