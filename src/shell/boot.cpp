#include "shell/boot.h"

#include "runtime/data_dir.h"
#include "runtime/log.h"
#include "runtime/painter.h"
#include "shell/global.h"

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

rt::SoundBank& game_sounds() {
    static rt::SoundBank bank;
    return bank;
}

void load_game_assets() {
    if (g_assets_loaded) return;
    rt::load_sprite_assets();
    game_sounds().load_dir(rt::data_path("assets/sounds"));
    game_sounds().make_current();
    g_assets_loaded = true;
}

std::unique_ptr<rt::World> make_game_world(BootOptions options) {
    load_game_assets();
    // A run in the same process as an earlier one starts from the same shared state as a fresh program.
    global.reset_defaults();
    rt::World::Options o;
    o.seed = options.seed;
    o.draw = options.draw;
    o.storage = std::move(options.storage);
    auto world = std::make_unique<rt::World>(std::move(o));
    world->set_fallback_room(title_room);
    return world;
}

bool enter_first_room(rt::World& world, const std::string& room) {
    if (!valid_room_name(room)) {
        rt::debug_log("room " + room + ": not a room name");
        return false;
    }
    return world.start_room(room);
}
