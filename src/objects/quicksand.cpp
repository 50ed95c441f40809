// Quicksand: the hero's contact with a quicksand area (a category placed by the level). The step turns it
// into the sinking state.
#include "player/kibbet.h"
#include "shared/categories.h"
#include "shell/global.h"

namespace {
void touch_quicksand(kibbet& k, rt::Entity& other) {
    if (k.quicksand_immune || global.stage_type == "Pit") return;
    k.quicksand_check = true;
    k.quicksand_y = other.y;
}
const kibbet_contact contact_quicksand = kibbet_contact::with<quicksand_area>(&touch_quicksand);
} // namespace
