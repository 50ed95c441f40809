// The bosses' table: every boss of the four games once, with the flag, speaker key, voice, theme and room
// that the frame, the dialog box, the level tiles and the map's clearing read.
#include "level/dialog_box.h"
#include "runtime/types.h"
#include "shared/bosses.h"
#include "shared/games.h"
#include "shell/boot.h"
#include "shell/global.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Bosses, EveryBossOfTheFourGamesOnceByGameAndNumber) {
    load_game_assets();
    struct Game {
        BossGame game;
        int first, last;
        const char* key;
        const char* theme;
    };
    int rows = 0;
    for (const Game& g : {Game{BossGame::fourth, 1, 5, "k4_boss", "k4_boss_theme"},
                          Game{BossGame::first, 1, 5, "boss", "k1_boss_theme"},
                          Game{BossGame::second, 6, 10, "boss", "k2_boss_theme"},
                          Game{BossGame::third, 11, 15, "boss", "k3_boss_theme"}})
        for (int n = g.first; n <= g.last; ++n) {
            const BossInfo* b = boss_of(g.game, n);
            ASSERT_NE(b, nullptr) << g.key << n;
            SCOPED_TRACE(b->type);
            ++rows;
            EXPECT_EQ(b->type, g.key + std::to_string(n));
            EXPECT_EQ(boss_keyed(b->type), b);
            EXPECT_STREQ(b->theme, g.theme);
            EXPECT_EQ(b->flag, "boss" + std::to_string(n) + "_dialog_read");
            // This game's bosses end its world's last level; the earlier games' have arenas of their own, the
            // second and third games' named by the levels they end.
            const std::string room = g.game == BossGame::first ? "ArenaBoss" + std::to_string(n)
                                                               : "Level" + std::to_string(10 * n);
            EXPECT_EQ(b->room, room);
            EXPECT_EQ(boss_in_room(room), b);
            // The earlier games' bosses that have a voice of their own in the sound bank speak with it.
            EXPECT_EQ(b->own_voice,
                      g.game == BossGame::fourth || game_sounds().has(std::string(b->type) + "_voice_a"));
        }
    EXPECT_EQ(rows, static_cast<int>(all_bosses().size()));
    EXPECT_EQ(boss_of(BossGame::fourth, 6), nullptr);
    EXPECT_EQ(boss_keyed("boss16"), nullptr);
    EXPECT_EQ(boss_keyed("bossBLANK"), nullptr);
    EXPECT_EQ(boss_in_room("Level11"), nullptr);
}

TEST(Bosses, ThisGamesBossesCaptionTheirLevelsAndAreBuilt) {
    const char* captions[] = {"PROF. CHEDDAR", "EGGS", "AXOLOTASPICE", "BERTHA", "DUKE CURRY"};
    int i = 0;
    for (const BossInfo& b : this_games_bosses()) {
        SCOPED_TRACE(b.type);
        EXPECT_EQ(b.game, BossGame::fourth);
        EXPECT_EQ(boss_of_level(10 * (i + 1)), &b);
        EXPECT_STREQ(b.caption, captions[i++]);
        EXPECT_NE(rt::types().find(b.type), nullptr);
    }
    EXPECT_EQ(i, 5);
    for (int level : {1, 9, 11, 49})
        EXPECT_EQ(boss_of_level(level), nullptr) << level;
}

TEST(Bosses, VoicesAndThemesAreSoundsOfTheBank) {
    load_game_assets();
    for (const BossInfo& b : all_bosses()) {
        SCOPED_TRACE(b.type);
        EXPECT_TRUE(game_sounds().has(std::string(b.voice) + "_voice_a"));
        EXPECT_TRUE(game_sounds().has(b.theme));
    }
    EXPECT_STREQ(boss_keyed("boss15")->voice, "dolphin");
    EXPECT_STREQ(boss_keyed("boss14")->voice, "boss");
}

// Bosses of one number share one flag, reached by its name; the map's clearing takes all seventeen.
TEST(Bosses, DialogReadFlagsByNumberAndByName) {
    Global g;
    for (const BossInfo& b : all_bosses())
        EXPECT_EQ(g.dialog_read_flag(b.flag), &g.boss_dialog_read[b.number]) << b.type;
    EXPECT_EQ(g.dialog_read_flag("momato_dialog_read"), &g.momato_dialog_read);
    EXPECT_EQ(g.dialog_read_flag("dolphin_dialog_read"), &g.dolphin_dialog_read);
    EXPECT_EQ(g.dialog_read_flag("boss16_dialog_read"), nullptr);
    const auto names = Global::dialog_read_flag_names();
    EXPECT_EQ(names.size(), 17u);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 17u);
    for (std::string_view n : names)
        *g.dialog_read_flag(n) = true;
    g.clear_dialog_read_flags();
    for (int n = 0; n <= max_boss_number; ++n)
        EXPECT_FALSE(g.boss_dialog_read[n]) << n;
    EXPECT_FALSE(g.momato_dialog_read);
    EXPECT_FALSE(g.dolphin_dialog_read);
}

// The dialog box takes a boss's voice from its row, whatever the number of digits in its key.
TEST(Bosses, TheDialogBoxVoicesEveryBossByItsRow) {
    load_game_assets();
    struct Case {
        const char* key;
        const char* voice;
    };
    for (const Case& c : {Case{"boss1", "boss"}, Case{"boss9", "boss9"}, Case{"boss10", "boss10"},
                          Case{"boss12", "boss"}, Case{"boss14", "boss"}, Case{"boss15", "dolphin"},
                          Case{"boss16", "kibbet"}, Case{"boss01", "kibbet"}, Case{"bossBLANK", "kibbet"},
                          Case{"k4_boss6", "kibbet"}, Case{"k4_boss10", "kibbet"}})
        EXPECT_EQ(dialog_box::voice_for(c.key, false), c.voice) << c.key;
    // This game's bosses speak with a voice named after their key where the bank holds one.
    for (const BossInfo& b : this_games_bosses()) {
        const bool own = game_sounds().has(std::string(b.type) + "_voice_a");
        EXPECT_EQ(dialog_box::voice_for(b.type, false), own ? std::string(b.type) : std::string(b.voice))
            << b.type;
    }
}
