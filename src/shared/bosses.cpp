/*
 * Holds one constant table of bosses and answers lookups on it by game and number, type, room or
 * level. The searches scan from the top and return a pointer into the table, or null when no row
 * matches. The table is never written and lasts for the whole run, so callers may keep these
 * pointers and spans without owning them.
 */
#include "shared/bosses.h"

#include "shared/games.h"

namespace {
// clang-format off
constexpr BossInfo bosses[] = {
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
} // namespace

std::span<const BossInfo> all_bosses() {
    return bosses;
}

// Needs both values because numbers repeat between games: number 2 is "k4_boss2" in the fourth
// game and "boss2" in the first.
const BossInfo* boss_of(BossGame game, int number) {
    for (const BossInfo& b : bosses)
        if (b.game == game && b.number == number) return &b;
    return nullptr;
}

// Compares whole names by content and case, so "boss1" finds neither "boss10" nor "k4_boss1".
// Types must stay unique, since a later duplicate would never be reached.
const BossInfo* boss_keyed(std::string_view key) {
    for (const BossInfo& b : bosses)
        if (key == b.type) return &b;
    return nullptr;
}

// No two rows share a room, so the order of the rows does not affect the answer.
const BossInfo* boss_in_room(std::string_view room) {
    for (const BossInfo& b : bosses)
        if (room == b.room) return &b;
    return nullptr;
}

// Level 20 becomes "Level20" and finds the row captioned EGGS; level 15 becomes "Level15", which
// no row has, and gives null. The temporary string lives until the search returns, and the result
// points into the table, not into that string.
const BossInfo* boss_of_level(int level) {
    return boss_in_room("Level" + std::to_string(level));
}

// Takes the first five rows by position without looking at their game, so the fourth game's rows
// must stay at the head of the table, in level order. Adding a sixth means raising this count as
// well.
std::span<const BossInfo> this_games_bosses() {
    return std::span<const BossInfo>(bosses).first(5);
}
