#include "support/replay.h"

#include "runtime/input.h"
#include "runtime/world_hash.h"
#include "shell/boot.h"

namespace test {

ReplayResult run_replay(const Replay& r) {
    ReplayResult out;
    auto script = std::make_shared<rt::InputScript>(rt::InputScript::parse(r.script));
    BootOptions boot;
    boot.seed = r.seed;
    boot.draw = r.draw;
    out.world = make_game_world(std::move(boot));
    rt::World& w = *out.world;
    w.before_frame = [script](rt::World& world) { script->apply(world.frame_number(), world.input()); };
    if (r.setup) r.setup(w);
    out.entered = enter_first_room(w, r.room);
    if (out.entered) {
        for (long i = 0; i < r.frames && !w.exit_requested(); ++i) {
            w.frame();
            if (r.hash_every > 0 && w.frame_number() % r.hash_every == 0)
                out.hashes.push_back(rt::world_hash(w));
        }
    }
    out.hash = rt::world_hash(w);
    out.rooms = w.room_history();
    return out;
}

std::uint64_t replay_hash(const Replay& r) {
    return run_replay(r).hash;
}

} // namespace test
