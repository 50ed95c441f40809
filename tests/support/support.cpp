#include "support/support.h"

#include "shell/global.h"

namespace {
// Game tests start from the shared state's defaults.
const bool installed = [] {
    test::reset_game_state = [] { global.reset_defaults(); };
    return true;
}();
} // namespace
