#include "support/replay.h"

#include "runtime/data_dir.h"
#include "runtime/input.h"
#include "runtime/world_hash.h"
#include "shell/boot.h"

#include <fstream>
#include <sstream>

namespace test {

ReplayResult run_replay(const Replay& r) {
    ReplayResult out;
    auto script = std::make_shared<rt::InputScript>(rt::InputScript::parse(r.script));
    BootOptions boot;
    boot.seed = r.seed;
    boot.draw = r.draw;
    boot.console_mode = r.console_mode;
    out.world = make_game_world(std::move(boot));
    rt::World& w = *out.world;
    // The script as seen from a room whose first frame has the number `base`.
    auto script_from = [script](long base) {
        return
            [script, base](rt::World& world) { script->apply(world.frame_number() - base, world.input()); };
    };
    if (r.setup) r.setup(w);
    long base = 0;
    if (r.after_start_up) {
        out.entered = enter_room_after_start_up(w, r.room);
        base = w.frame_number();
    } else {
        w.before_frame = script_from(0);
        out.entered = enter_first_room(w, r.room);
    }
    w.before_frame = script_from(base);
    if (out.entered) {
        for (long i = 0; i < r.frames && !w.exit_requested(); ++i) {
            w.frame();
            ++out.frames;
            if (r.hash_every > 0 && (w.frame_number() - base) % r.hash_every == 0)
                out.hashes.push_back(rt::world_hash(w));
            if (r.after_frame && r.after_frame(w)) break;
        }
    }
    out.hash = rt::world_hash(w);
    out.rooms = w.room_history();
    return out;
}

std::uint64_t replay_hash(const Replay& r) {
    return run_replay(r).hash;
}

namespace {
std::string read_data_file(const std::string& rel) {
    std::ifstream f(rt::data_path(rel));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
} // namespace

Replay fixture_room_replay(const std::string& room, const std::string& room_file,
                           const std::string& script_file, long frames) {
    Replay r;
    r.room = room;
    r.frames = frames;
    r.draw = false;
    r.script = read_data_file(script_file);
    const std::string json = read_data_file(room_file);
    r.setup = [room, json](rt::World& w) { w.rooms().add_json(room, json); };
    return r;
}

} // namespace test
