#pragma once
// A fresh current world for runtime tests (no game code involved).
#include "runtime/log.h"
#include "runtime/world.h"

#include <memory>

namespace test {

inline std::unique_ptr<rt::World> make_world(std::uint64_t seed = 1, bool draw = false) {
    rt::World::Options o;
    o.seed = seed;
    o.draw = draw;
    rt::debug_log().clear();
    return std::make_unique<rt::World>(std::move(o));
}

} // namespace test
