#include "support/support.h"

#include "runtime/painter.h"
#include "shell/global.h"

namespace {
// Game tests start from the shared state's defaults, with the game's sprite table loaded once (the
// boxes of every type come from it).
const bool installed = [] {
    test::reset_game_state = [] {
        static const bool loaded = (rt::load_sprite_assets(), true);
        (void)loaded;
        global.reset_defaults();
    };
    return true;
}();
} // namespace
