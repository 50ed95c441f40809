#pragma once
// The bosses of the four games in one table: each boss's number and game, its entity type and the room it
// is fought in, the caption of its level tile, its speaker key and voice, the dialog-read flag of `global`
// it shares with its number, the theme its fight loops and how its key comes down. The boss frame, the
// dialog box, the level-select panel and the world map's clearing read it.
#include "shared/games.h"

#include <span>
#include <string>
#include <string_view>

using BossGame = Game;

// How the key to the exit appears at the defeat.
enum class KeyForm {
    rising, // dropped at the boss or its corpse, rising 128 px over 36 steps, hovering from step 39
    corpse, // created by the bursting corpse at its own depth, no rise, hovering from its start
    own,    // a drop of the boss's own (falling to a line, or standing still before it hovers)
    none,   // no key: the level ends another way
};

struct BossInfo {
    int number; // 1 to 15 for the earlier games' bosses, 1 to 5 for this game's
    BossGame game;
    const char* type;    // the entity type, also the second speaker key of its conversation
    const char* room;    // the room it is fought in
    const char* caption; // the level tile's caption of its level; "" where this game has no tile for it
    const char* voice;   // the dialog box's voice of its speaker key
    bool own_voice;      // speaks with a voice named after its key where the sound bank holds one
    const char* theme;   // the loop its fight plays
    KeyForm key;
    const char* flag; // the name of its dialog-read flag in `global`, shared by the bosses of one number
};

// The highest boss number, and so the last index of `global.boss_dialog_read`.
inline constexpr int max_boss_number = 15;

// clang-format off
inline constexpr BossInfo bosses[] = {
    {1, BossGame::fourth, "k4_boss1", "Level10", "PROF. CHEDDAR", "boss", true, "k4_boss_theme", KeyForm::corpse, "boss1_dialog_read"},
    {2, BossGame::fourth, "k4_boss2", "Level20", "EGGS",          "boss", true, "k4_boss_theme", KeyForm::corpse, "boss2_dialog_read"},
    {3, BossGame::fourth, "k4_boss3", "Level30", "AXOLOTASPICE",  "boss", true, "k4_boss_theme", KeyForm::corpse, "boss3_dialog_read"},
    {4, BossGame::fourth, "k4_boss4", "Level40", "BERTHA",        "boss", true, "k4_boss_theme", KeyForm::corpse, "boss4_dialog_read"},
    {5, BossGame::fourth, "k4_boss5", "Level50", "DUKE CURRY",    "boss", true, "k4_boss_theme", KeyForm::none,   "boss5_dialog_read"},
    {1,  BossGame::first,  "boss1",  "ArenaBoss1",  "", "boss",    false, "k1_boss_theme", KeyForm::rising, "boss1_dialog_read"},
    {2,  BossGame::first,  "boss2",  "ArenaBoss2",  "", "boss",    false, "k1_boss_theme", KeyForm::rising, "boss2_dialog_read"},
    {3,  BossGame::first,  "boss3",  "ArenaBoss3",  "", "boss",    false, "k1_boss_theme", KeyForm::rising, "boss3_dialog_read"},
    {4,  BossGame::first,  "boss4",  "ArenaBoss4",  "", "boss",    false, "k1_boss_theme", KeyForm::own,    "boss4_dialog_read"},
    {5,  BossGame::first,  "boss5",  "ArenaBoss5",  "", "boss",    false, "k1_boss_theme", KeyForm::rising, "boss5_dialog_read"},
    {6,  BossGame::second, "boss6",  "Level60",     "", "boss",    false, "k2_boss_theme", KeyForm::corpse, "boss6_dialog_read"},
    {7,  BossGame::second, "boss7",  "Level70",     "", "boss",    false, "k2_boss_theme", KeyForm::rising, "boss7_dialog_read"},
    {8,  BossGame::second, "boss8",  "Level80",     "", "boss",    false, "k2_boss_theme", KeyForm::corpse, "boss8_dialog_read"},
    {9,  BossGame::second, "boss9",  "Level90",     "", "boss",    true,  "k2_boss_theme", KeyForm::own,    "boss9_dialog_read"},
    {10, BossGame::second, "boss10", "Level100",    "", "boss",    true,  "k2_boss_theme", KeyForm::own,    "boss10_dialog_read"},
    {11, BossGame::third,  "boss11", "Level110",   "", "boss",    false, "k3_boss_theme", KeyForm::corpse, "boss11_dialog_read"},
    {12, BossGame::third,  "boss12", "Level120",   "", "boss",    false, "k3_boss_theme", KeyForm::corpse, "boss12_dialog_read"},
    {13, BossGame::third,  "boss13", "Level130",   "", "boss",    false, "k3_boss_theme", KeyForm::corpse, "boss13_dialog_read"},
    {14, BossGame::third,  "boss14", "Level140",   "", "boss",    false, "k3_boss_theme", KeyForm::corpse, "boss14_dialog_read"},
    {15, BossGame::third,  "boss15", "Level150",   "", "dolphin", false, "k3_boss_theme", KeyForm::corpse, "boss15_dialog_read"},
};
// clang-format on

// The boss of a game and number; null when there is none.
const BossInfo* boss_of(BossGame game, int number);
// The boss whose type (and speaker key) is `key`; null for any other name.
const BossInfo* boss_keyed(std::string_view key);
// The boss fought in a room; null for a room without one.
const BossInfo* boss_in_room(std::string_view room);
// The boss of this game's level `level` (room "Level<level>"); null for a level without one.
const BossInfo* boss_of_level(int level);
// This game's bosses, in the order of their levels.
std::span<const BossInfo> this_games_bosses();
