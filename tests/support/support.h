#pragma once
// Helpers shared by the tests: a fresh world with default shared state, and tiny rooms written inline.
#include "runtime/world.h"

#include <memory>

namespace test {

// A world that is the current one, with `global` reset to its defaults and the debug log cleared.
std::unique_ptr<rt::World> make_world(std::uint64_t seed = 1, bool draw = false);

} // namespace test
