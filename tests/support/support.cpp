#include "support/support.h"

#include "runtime/log.h"
#include "shell/global.h"

namespace test {

std::unique_ptr<rt::World> make_world(std::uint64_t seed, bool draw) {
    rt::World::Options o;
    o.seed = seed;
    o.draw = draw;
    auto w = std::make_unique<rt::World>(std::move(o));
    global.reset_defaults();
    rt::debug_log().clear();
    return w;
}

} // namespace test
