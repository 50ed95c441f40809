#include "objects/crate_debris.h"

#include "runtime/names.h"
#include "shell/global.h"

#include <algorithm>

namespace {
const rt::SpriteName crate_debris_sprites[] = {
    rt::SpriteName("crate_debris"), rt::SpriteName("crate_debris_2"), rt::SpriteName("crate_debris_3"),
    rt::SpriteName("crate_debris_4")};
const rt::SpriteName barrel_debris_sprites[] = {
    rt::SpriteName("barrel_debris_1"), rt::SpriteName("barrel_debris_2"), rt::SpriteName("barrel_debris_3"),
    rt::SpriteName("barrel_debris_4")};
} // namespace

RT_TYPE(crate_debris, rt::Entity) {
    t.sprite("crate_debris");
}

void crate_debris::on_create() {
    gravity_speed = rt::world().random().irandom_range(28, 48) * global.stencyladjust;
}

void crate_debris::on_step() {
    if (y > global.screen_height + global.cameray) {
        destroy();
        return;
    }
    vspeed = std::min(vspeed + 2 * global.stencyladjust * global.stepadjust, gravity_speed);
}

void smash_into_debris(const rt::Entity& crate, bool barrel) {
    const struct {
        double dx, dy, hspeed, vspeed;
    } pieces[] = {{0, 0, -5, -20}, {32, 0, 5, -20}, {0, 32, -5, 0}, {32, 32, 5, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* d =
            rt::world().create<crate_debris>(crate.x + pieces[i].dx, crate.y + pieces[i].dy, crate.depth);
        if (barrel || i > 0)
            d->sprite_index =
                rt::sprites().require(barrel ? barrel_debris_sprites[i] : crate_debris_sprites[i]);
        d->hspeed = pieces[i].hspeed * global.stencyladjust;
        d->vspeed = pieces[i].vspeed * global.stencyladjust;
    }
}
