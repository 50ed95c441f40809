// The first game's bosses, each in its arena room, fought headless by the replays kept in tests/replays/
// from the first press to the sibling: normal mode, and hard mode with a first try lost and a retry
// that skips the talk. Each run must land the hits its mode needs, beat the boss, open the way with
// the key (or the boss's own end) and leave the room; the same replay cut short must not.
#include "bosses/boss_frame.h"
#include "level/dialog_box.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ArenaRun {
    const char* room;
    const char* boss;
    const char* corpse; // what the defeat leaves ("" for none)
    bool hard;
    int hits;          // the boss's health at the fight's start: the hits that beat it
    int deaths;        // lives the replay means to lose
    long frames;       // the replay's last frame in the arena
    int paragraphs;    // of the one talk
    const char* world; // its boss's world
    bool key = true;   // the defeat leaves a key (the last boss's corpse grows a spring mushroom instead)
    const char* game = "kibbet1"; // `current_game` in the arena
    // Where the sibling leads: its game's title, never a level by the digits of the arena's name (the
    // first game's next room is not built yet: the refused change lands on the collection's title).
    const char* title = "Title";
};

std::string read_text(const std::string& path) {
    std::ifstream in(rt::data_path(path));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string replay_name(const ArenaRun& a) {
    return std::string("tests/replays/") + a.room + (a.hard ? "_hard" : "") + ".txt";
}

// What one play of an arena showed.
struct Watch {
    int talks = 0, paragraphs = 0;
    std::string speaker_1, speaker_2;
    int deaths = 0;
    std::string game, world;  // `current_game` and `stage_type` in the arena
    int health_at_start = -1; // of the last life
    int hits = 0;             // of the last life
    bool corpse_seen = false;
    bool key_seen = false;
};

int paragraphs_of(const std::string& text) {
    int n = 1;
    for (char ch : text.substr(0, text.find_last_not_of('|') + 1))
        n += ch == '|';
    return n;
}

test::Replay arena_replay(const ArenaRun& a, const std::string& script, long frames, Watch& seen,
                          bool possum = false) {
    test::Replay r;
    r.room = a.room;
    r.script = script;
    r.frames = frames;
    r.after_start_up = true;
    r.draw = false;
    r.setup = [a](rt::World& w) {
        global = Global{};
        // Progress of a player who has reached level 7: an arena must leave it as it is.
        const std::string ini = std::string("[save1]\nhard_mode=") + (a.hard ? "1" : "0") +
                                "\nhighest_level=7\nlast_stage_played=7\n";
        rt::Bytes save(ini.begin(), ini.end());
        save.push_back(0);
        w.save_area().storage().write("kibbet4_save.sav", save);
    };
    auto was_dead = std::make_shared<bool>(false);
    auto last_health = std::make_shared<int>(-1);
    auto boss_id = std::make_shared<long>(-1);
    r.after_frame = [&seen, a, was_dead, last_health, boss_id, possum](rt::World& w) {
        if (w.room_name() != a.room) return true;
        if (possum) global.possum_mode = true; // as the title's switch leaves it, after the start-up
        seen.game = global.current_game;
        seen.world = global.stage_type;
        if (auto* box = w.first<dialog_box>(); box && !box->dialog_text.empty()) {
            if (seen.talks == 0 || seen.speaker_2.empty()) {
                seen.talks = 1;
                seen.paragraphs = paragraphs_of(box->dialog_text);
                seen.speaker_1 = box->character_1;
                seen.speaker_2 = box->character_2;
            }
        }
        kibbet* k = w.first<kibbet>();
        if (k && k->dead && !*was_dead) ++seen.deaths;
        *was_dead = k && k->dead;
        const rt::TypeInfo* bt = rt::types().find(a.boss);
        if (!bt) return false; // a run that watches the talk only
        // A boss removed by its killing hit in the step it takes it: that hit spent the health it had left.
        if (w.count(*bt) == 0 && *last_health > 0) {
            seen.hits += *last_health;
            *last_health = 0;
        }
        for (rt::Entity* e : w.all(*bt)) {
            const auto* b = e->as<boss_frame>();
            if (b->id() != *boss_id) { // a new life: the room started again
                *boss_id = b->id();
                seen.health_at_start = -1;
                seen.hits = 0;
                *last_health = -1;
            }
            if (b->go && seen.health_at_start < 0) seen.health_at_start = b->boss_health;
            if (*last_health >= 0 && b->boss_health < *last_health)
                seen.hits += *last_health - b->boss_health;
            *last_health = b->boss_health;
        }
        if (*a.corpse)
            if (const rt::TypeInfo* ct = rt::types().find(a.corpse); ct && w.count(*ct) > 0)
                seen.corpse_seen = true;
        seen.key_seen = seen.key_seen || w.count<key>() > 0;
        return false;
    };
    return r;
}

class K1Arena : public ::testing::TestWithParam<ArenaRun> {};

TEST_P(K1Arena, TheReplayBeatsTheBossWithItsModesHitsAndLeavesTheArena) {
    const ArenaRun a = GetParam();
    const std::string script = read_text(replay_name(a));
    ASSERT_FALSE(script.empty()) << replay_name(a);
    Watch seen;
    test::ReplayResult r = test::run_replay(arena_replay(a, script, a.frames + 1, seen));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(seen.talks, 1);
    EXPECT_EQ(seen.paragraphs, a.paragraphs);
    EXPECT_EQ(seen.speaker_1, "kibbet");
    EXPECT_EQ(seen.speaker_2, a.boss);
    EXPECT_EQ(seen.deaths, a.deaths);
    EXPECT_EQ(seen.health_at_start, a.hits);
    EXPECT_EQ(seen.hits, a.hits) << "every hit of the last life landed";
    if (*a.corpse) {
        EXPECT_TRUE(seen.corpse_seen) << a.corpse;
    }
    EXPECT_EQ(seen.key_seen, a.key);
    EXPECT_EQ(seen.game, a.game) << "an arena plays under its boss's game";
    EXPECT_EQ(seen.world, a.world);
    ASSERT_GE(r.rooms.size(), 2u);
    EXPECT_EQ(r.rooms.back(), a.title) << "the sibling ends the arena";
    EXPECT_EQ(global.highest_level, 7) << "an arena is not progress";
    EXPECT_EQ(global.last_stage_played, 7);
    EXPECT_TRUE(global.hard_list.empty());
    EXPECT_EQ(r.rooms.size(), 3u + a.deaths) << "the start-up, a restart for every death, then the next room";
}

// Cut short before the sibling, the same replay stays in the arena.
TEST_P(K1Arena, TheReplayCutShortStaysInTheArena) {
    const ArenaRun a = GetParam();
    const std::string script = read_text(replay_name(a));
    Watch seen;
    test::ReplayResult r = test::run_replay(arena_replay(a, script, a.frames - 600, seen));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.world->room_name(), a.room);
}

INSTANTIATE_TEST_SUITE_P(
    FirstGame, K1Arena,
    ::testing::Values(
        // clang-format off
                             ArenaRun{"ArenaBoss1", "boss1", "boss1_dead", false, 3, 0, 2444, 5, "Garden"},
                             ArenaRun{"ArenaBoss1", "boss1", "boss1_dead", true, 5, 1, 3468, 5, "Garden"},
                             ArenaRun{"ArenaBoss2", "boss2", "boss2_dead", false, 4, 0, 2696, 5, "Yard"},
                             ArenaRun{"ArenaBoss2", "boss2", "boss2_dead", true, 4, 1, 2512, 5, "Yard"},
                             ArenaRun{"ArenaBoss3", "boss3", "boss3_dead", false, 5, 0, 2352, 8, "Factory"},
                             ArenaRun{"ArenaBoss3", "boss3", "boss3_dead", true, 6, 1, 2711, 8, "Factory"},
                             ArenaRun{"ArenaBoss4", "boss4", "", false, 4, 0, 2122, 11, "Sky"},
                             ArenaRun{"ArenaBoss4", "boss4", "", true, 5, 1, 2542, 11, "Sky"},
                             ArenaRun{"ArenaBoss5", "boss5", "boss5_dead", false, 3, 0, 2442, 8, "Pit", false},
                             ArenaRun{"ArenaBoss5", "boss5", "boss5_dead", true, 5, 1, 3388, 8, "Pit", false} // clang-format on
        ),
    [](const auto& info) { return std::string(info.param.room) + (info.param.hard ? "_hard" : ""); });

INSTANTIATE_TEST_SUITE_P(ThirdGame, K1Arena,
                         ::testing::Values(
                             // clang-format off
        ArenaRun{"Level110", "boss11", "boss11_dead", false, 3, 0, 2052, 7, "Garden", true, "kibbet3", "K3Title"},
        ArenaRun{"Level110", "boss11", "boss11_dead", true, 3, 1, 2523, 7, "Garden", true, "kibbet3", "K3Title"},
        ArenaRun{"Level120", "boss12", "boss12_dead", false, 4, 0, 3324, 8, "Yard", true, "kibbet3", "K3Title"},
        ArenaRun{"Level120", "boss12", "boss12_dead", true, 4, 1, 3726, 8, "Yard", true, "kibbet3", "K3Title"},
        ArenaRun{"Level130", "boss13", "boss13_dead", false, 4, 0, 3764, 10, "Factory", true, "kibbet3", "K3Title"},
        ArenaRun{"Level130", "boss13", "boss13_dead", true, 4, 1, 4160, 10, "Factory", true, "kibbet3", "K3Title"} // clang-format on
                             ),
                         [](const auto& info) {
                             return std::string(info.param.room) + (info.param.hard ? "_hard" : "");
                         });

// In possum mode the third game's bosses never talk: the fight starts with no conversation.
TEST(K3ArenaTalk, PossumModeHasNoTalk) {
    for (const auto& [room, boss] : {std::pair{"Level110", "boss11"}, std::pair{"Level120", "boss12"},
                                     std::pair{"Level130", "boss13"}}) {
        SCOPED_TRACE(room);
        const ArenaRun a{room, "", "", false, 0, 0, 0, 0, ""};
        Watch seen;
        test::ReplayResult r =
            test::run_replay(arena_replay(a, read_text(replay_name(a)), 1000, seen, /*possum=*/true));
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(seen.talks, 0);
        rt::Entity* e = r.world->all(*rt::types().find(boss)).first();
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->as<boss_frame>()->go) << "the fight started without a talk";
    }
}

// In possum mode the first game's bosses greet the father with the screech exchange.
TEST(K1ArenaTalk, PossumModeTalksTheScreechExchange) {
    for (const char* room : {"ArenaBoss1", "ArenaBoss2", "ArenaBoss3", "ArenaBoss4", "ArenaBoss5"}) {
        SCOPED_TRACE(room);
        const std::string boss = std::string("boss") + room[9];
        const ArenaRun a{room, "", "", false, 0, 0, 0, 2, ""};
        Watch seen;
        test::ReplayResult r =
            test::run_replay(arena_replay(a, read_text(replay_name(a)), 300, seen, /*possum=*/true));
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(seen.paragraphs, 2);
        EXPECT_EQ(seen.speaker_1, "baby6");
        EXPECT_EQ(seen.speaker_2, boss);
    }
}

} // namespace
