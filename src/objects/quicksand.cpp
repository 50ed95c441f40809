// Quicksand: the strip lays its companion along itself, and the hero's contact with the strip (the step
// turns it into the sinking state).
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "shared/hazards.h"
#include "shared/quicksand_area.h"
#include "shared/worlds.h"
#include "shell/global.h"

// The deep part of a strip: sinking into it is deadly.
class quicksand_area_hurt : public hazards {};
RT_TYPE(quicksand_area_hurt, hazards) {
    t.sprite("quicksand_area_hurt");
}

void quicksand_area::on_create() {
    auto* h = rt::world().create<quicksand_area_hurt>(x, y, depth);
    const double own = h->sprite_width() / h->image_xscale;
    if (own > 0) h->image_xscale = sprite_width() / own;
    hurt = h->id();
}

namespace {
void touch_quicksand(kibbet& k, rt::Entity& other) {
    if (k.quicksand_immune || !world_or_plain(global.stage_type).quicksand_holds) return;
    k.quicksand_check = true;
    k.quicksand_y = other.y;
}
const kibbet_contact contact_quicksand = kibbet_contact::with<quicksand_area>(&touch_quicksand);
} // namespace
