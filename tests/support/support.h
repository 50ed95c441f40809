#pragma once
// Helpers shared by the tests: a fresh current world (the game's tests also get `global` reset to its
// defaults through the hook that the game's test support installs).
#include "runtime/log.h"
#include "runtime/world.h"

#include <memory>

namespace test {

// Set by the game's test support: resets the game's shared state before each new world.
inline void (*reset_game_state)() = nullptr;

// A world that is the current one, with the debug log cleared (and `global` reset in game tests).
inline std::unique_ptr<rt::World> make_world(std::uint64_t seed = 1, bool draw = false) {
    rt::World::Options o;
    o.seed = seed;
    o.draw = draw;
    if (reset_game_state) reset_game_state(); // before the world, so types find their sprites
    auto w = std::make_unique<rt::World>(std::move(o));
    rt::debug_log().clear();
    return w;
}

} // namespace test
