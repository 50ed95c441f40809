#pragma once
// The bosses of the four games in one table: each boss's number and game, its entity type and the room it
// is fought in, the caption of its level tile, its speaker key and voice, the dialog-read flag of `global`
// it shares with its number, the theme its fight loops and how its key comes down. The boss frame, the
// dialog box, the level-select panel and the world map's clearing read it.
#include <span>
#include <string>
#include <string_view>

enum class Game; // its values: shared/games.h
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

// The rows (src/shared/bosses.cpp): this game's bosses by number, then the earlier games' by number.
std::span<const BossInfo> all_bosses();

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
