#include "shell/boot.h"

#include "runtime/data_dir.h"
#include "runtime/log.h"
#include "runtime/painter.h"
#include "shared/console_modes.h"
#include "shared/games.h"
#include "shared/rooms.h"
#include "shared/sibling_sprites.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/start_up.h"

namespace {
bool g_assets_loaded = false;
} // namespace

bool valid_room_name(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

int console_mode_named(const std::string& name) {
    if (name == "phone") return console_phone;
    if (name == "desktop") return console_store;
    return -1;
}

rt::SoundBank& game_sounds() {
    static rt::SoundBank bank;
    return bank;
}

void load_game_assets() {
    if (g_assets_loaded) return;
    rt::load_sprite_assets();
    remember_sibling_origins();
    game_sounds().load_dir(rt::data_path("assets/sounds"));
    game_sounds().make_current();
    g_assets_loaded = true;
}

std::string fallback_room_from(rt::World& world, const std::string& from) {
    // A room of an earlier game falls back on the collection's title where this build holds it.
    if (game_of_room(from) != Game::fourth && world.rooms().exists(collection_title_room))
        return collection_title_room;
    return title_room;
}

std::unique_ptr<rt::World> make_game_world(BootOptions options) {
    load_game_assets();
    // A run in the same process as an earlier one starts from the same shared state as a fresh program.
    global.reset_defaults();
    set_build_console_mode(options.console_mode);
    rt::World::Options o;
    o.seed = options.seed;
    o.draw = options.draw;
    o.storage = std::move(options.storage);
    auto world = std::make_unique<rt::World>(std::move(o));
    world->set_fallback_room(title_room);
    world->set_fallback_rule(
        [w = world.get()](const std::string& from) { return fallback_room_from(*w, from); });
    return world;
}

bool enter_first_room(rt::World& world, const std::string& room) {
    if (!valid_room_name(room)) {
        rt::debug_log("room " + room + ": not a room name");
        return false;
    }
    return world.start_room(room);
}

bool enter_room_after_start_up(rt::World& world, const std::string& room,
                               const std::function<void()>& before_room) {
    if (room == first_room || !valid_room_name(room)) return enter_first_room(world, room);
    try {
        world.rooms().get(room); // a missing room fails before any start-up is spent on it
    } catch (const rt::RoomError&) {
        return world.start_room(room); // fails again, with the reason in last_error() and the log
    }
    if (!enter_first_room(world)) return false;
    // The loading scene asks for the load a few frames in; step it until that load has been served, so the
    // named room starts with the saved progress and settings (bounded, should the controller be missing).
    bool asked = false;
    for (int i = 0; i < 240; ++i) {
        world.frame();
        const global_controller* g = find_global_controller();
        if (!g) break;
        asked = asked || g->try_to_load || g->loading;
        if (asked && !g->try_to_load && !g->loading) break;
    }
    world.audio().stop_all(); // the logo's sounds end with its scene
    // The room plays under its own game, as the game select would start it.
    global.current_game = current_game_value(game_of_room(room));
    if (before_room) before_room();
    return world.start_room(room);
}
