// The earlier games' bosses, each in its arena room, fought headless by the replays kept in tests/replays/
// from the first press to the sibling: normal mode, and hard mode with a first try lost and a retry
// that skips the talk. Each run must land the hits its mode needs, beat the boss, open the way with
// the key (or the boss's own end) and leave the room; the same replay cut short must not.
#include "arena_replay.h"

#include "shell/global.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace boss_test;

class BossArena : public ::testing::TestWithParam<ArenaRun> {};

TEST_P(BossArena, TheReplayBeatsTheBossWithItsModesHitsAndLeavesTheArena) {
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
    // Its game's title, or where that has no room, the collection's: never a level by the digits of the
    // arena's name.
    EXPECT_EQ(r.rooms.back(), a.title) << "the sibling ends the arena";
    EXPECT_EQ(global.highest_level, 7) << "an arena is not progress";
    EXPECT_EQ(global.last_stage_played, 7);
    EXPECT_TRUE(global.hard_list.empty());
    EXPECT_EQ(r.rooms.size(), 3u + a.deaths) << "the start-up, a restart for every death, then the next room";
}

// Cut short before the sibling, the same replay stays in the arena.
TEST_P(BossArena, TheReplayCutShortStaysInTheArena) {
    const ArenaRun a = GetParam();
    const std::string script = read_text(replay_name(a));
    Watch seen;
    test::ReplayResult r = test::run_replay(arena_replay(a, script, a.frames - 600, seen));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.world->room_name(), a.room);
}

INSTANTIATE_TEST_SUITE_P(
    FirstGame, BossArena,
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

INSTANTIATE_TEST_SUITE_P(
    SecondGame, BossArena,
    ::testing::Values(
        // clang-format off
                             ArenaRun{"Level60", "boss6", "boss6_dead", false, 3, 0, 2728, 6, "Garden", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level60", "boss6", "boss6_dead", true, 5, 1, 4378, 6, "Garden", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level70", "boss7", "boss7_dead", false, 3, 0, 5700, 11, "Yard", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level70", "boss7", "boss7_dead", true, 5, 1, 8080, 11, "Yard", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level80", "boss8", "boss8_dead", false, 3, 0, 3450, 8, "Factory", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level80", "boss8", "boss8_dead", true, 5, 1, 5716, 8, "Factory", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level90", "boss9", "boss9_dead", false, 4, 0, 2936, 12, "Sky", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level90", "boss9", "boss9_dead", true, 6, 1, 3654, 12, "Sky", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level100", "boss10", "", false, 4, 0, 2460, 11, "Pit", true, "kibbet2", "K2Title"},
                             ArenaRun{"Level100", "boss10", "", true, 7, 1, 4420, 11, "Pit", true, "kibbet2", "K2Title"}
        // clang-format on
        ),
    [](const auto& info) { return std::string(info.param.room) + (info.param.hard ? "_hard" : ""); });

INSTANTIATE_TEST_SUITE_P(ThirdGame, BossArena,
                         ::testing::Values(
                             // clang-format off
        ArenaRun{"Level110", "boss11", "boss11_dead", false, 3, 0, 2052, 7, "Garden", true, "kibbet3", "K3Title"},
        ArenaRun{"Level110", "boss11", "boss11_dead", true, 3, 1, 2523, 7, "Garden", true, "kibbet3", "K3Title"},
        ArenaRun{"Level120", "boss12", "boss12_dead", false, 4, 0, 3324, 8, "Yard", true, "kibbet3", "K3Title"},
        ArenaRun{"Level120", "boss12", "boss12_dead", true, 4, 1, 3726, 8, "Yard", true, "kibbet3", "K3Title"},
        ArenaRun{"Level130", "boss13", "boss13_dead", false, 4, 0, 3764, 10, "Factory", true, "kibbet3", "K3Title"},
        ArenaRun{"Level130", "boss13", "boss13_dead", true, 4, 1, 4160, 10, "Factory", true, "kibbet3", "K3Title"},
        ArenaRun{"Level140", "boss14", "boss14_dead", false, 5, 0, 4196, 11, "Sky", true, "kibbet3", "K3Title"},
        ArenaRun{"Level140", "boss14", "boss14_dead", true, 5, 1, 6210, 11, "Sky", true, "kibbet3", "K3Title"},
        ArenaRun{"Level150", "boss15", "boss15_dead", false, 6, 0, 9918, 16, "Pit", true, "kibbet3", "K3Title"},
        ArenaRun{"Level150", "boss15", "boss15_dead", true, 8, 1, 16074, 16, "Pit", true, "kibbet3", "K3Title"} // clang-format on
                             ),
                         [](const auto& info) {
                             return std::string(info.param.room) + (info.param.hard ? "_hard" : "");
                         });

// In possum mode the second and third games' bosses skip their talk and start the fight.
TEST(BossArenaTalk, PossumModeSkipsTheSecondGamesTalks) {
    for (const auto& [room, boss] :
         {std::pair{"Level60", "boss6"}, std::pair{"Level70", "boss7"}, std::pair{"Level80", "boss8"},
          std::pair{"Level90", "boss9"}, std::pair{"Level100", "boss10"}, std::pair{"Level110", "boss11"},
          std::pair{"Level120", "boss12"}, std::pair{"Level130", "boss13"}, std::pair{"Level140", "boss14"},
          std::pair{"Level150", "boss15"}}) {
        SCOPED_TRACE(room);
        const ArenaRun a{room, boss, "", false, 0, 0, 0, 0, ""};
        Watch seen;
        test::ReplayResult r =
            test::run_replay(arena_replay(a, read_text(replay_name(a)), 1000, seen, /*possum=*/true));
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(seen.talks, 0);
        EXPECT_TRUE(seen.fought);
    }
}

// In possum mode the first game's bosses greet the father with the screech exchange.
TEST(BossArenaTalk, PossumModeTalksTheScreechExchange) {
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
