#pragma once
// Start-up of a game world, shared by the game, the headless runner and the scenario tests: the art and
// sound tables, a world with the storage it is given, and the first room.
#include "runtime/sound_bank.h"
#include "runtime/storage.h"
#include "runtime/world.h"
#include "shared/console_modes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The room the game starts in.
inline constexpr const char* first_room = "K4LoadingScene";
// Where a room change to a room that cannot be entered goes instead: this game's title, or from a room of
// an earlier game (by the rooms table) the collection's title where the build holds it.
inline constexpr const char* title_room = "K4Title";
inline constexpr const char* collection_title_room = "Title";
std::string fallback_room_from(rt::World& world, const std::string& from);

// Room names are plain words (letters, digits, underscores): a name from the command line never reaches
// outside the rooms folder.
bool valid_room_name(const std::string& name);

struct BootOptions {
    std::uint64_t seed = 1;
    bool draw = true;
    std::unique_ptr<rt::Storage> storage; // null: files kept in memory
    int console_mode = console_phone;     // the platform mode: 6 phone, 4 desktop store build
};

// The platform mode named on a command line: "phone" 6, "desktop" 4; -1 for any other name.
int console_mode_named(const std::string& name);

// Reads the sprite table and the sound definitions from the data folder, once per process (later calls do
// nothing). A malformed asset file throws std::runtime_error naming the file and the entry.
void load_game_assets();
// The sounds read by load_game_assets (empty before it).
rt::SoundBank& game_sounds();

// A fresh world, made the current one, with the game's assets loaded, the title as the fallback of a
// refused room change, and no room entered yet, so that the caller can report the display first.
std::unique_ptr<rt::World> make_game_world(BootOptions options);
// Enters the named room (the first room by default). False, with the reason in world.last_error() and
// the debug log, when the room cannot be loaded.
bool enter_first_room(rt::World& world, const std::string& room = first_room);
// Enters a room by name as the game would reach it: the first room's start-up runs first (the view fit,
// the defaults, the fonts, the global controller and the load of the save), then the named room is
// entered, so a level started this way loads and saves progress as in the game's own flow; it plays under
// its game's `current_game` (the rooms table's). `before_room`, when given, runs between the start-up and
// the room's entry (a test sets there what the map's switches leave, such as possum mode). The first room
// itself is entered as enter_first_room does. False as enter_first_room.
bool enter_room_after_start_up(rt::World& world, const std::string& room,
                               const std::function<void()>& before_room = {});
