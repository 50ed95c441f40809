/*
 * Throws four pieces from where a crate stood and lets each fall until it is below the view.
 * throw_debris creates them and then sets their image and launch speed; after that each piece runs
 * on its own step, which adds gravity up to the cap drawn at creation.
 */
#include "objects/crate_debris.h"

#include "runtime/names.h"
#include "shell/global.h"

#include <algorithm>

namespace {
const rt::SpriteName crate_debris_sprites[] = {
    rt::SpriteName("crate_debris"), rt::SpriteName("crate_debris_2"), rt::SpriteName("crate_debris_3"),
    rt::SpriteName("crate_debris_4")};
const rt::SpriteName exploding_debris_sprites[] = {
    rt::SpriteName("exploding_crate_debris_1"), rt::SpriteName("exploding_crate_debris_2"),
    rt::SpriteName("exploding_crate_debris_3"), rt::SpriteName("exploding_crate_debris_4")};
const rt::SpriteName barrel_debris_sprites[] = {
    rt::SpriteName("barrel_debris_1"), rt::SpriteName("barrel_debris_2"), rt::SpriteName("barrel_debris_3"),
    rt::SpriteName("barrel_debris_4")};
} // namespace

RT_TYPE(crate_debris, rt::Entity) {
    t.sprite("crate_debris");
}

void crate_debris::on_create() {
    // The random cap spreads the pieces as they fall: one may level off at 28 times stencyladjust,
    // another at 48.
    gravity_speed = rt::world().random().irandom_range(28, 48) * global.stencyladjust;
}

void crate_debris::on_step() {
    // Only the lower edge of the view counts, so a piece thrown above the view lives on and falls
    // back through it.
    if (y > global.screen_height + global.cameray) {
        destroy();
        return;
    }
    vspeed = std::min(vspeed + 2 * global.stencyladjust * global.stepadjust, gravity_speed);
}

void throw_debris(const rt::Entity& crate, DebrisLook look, bool blast) {
    struct Piece {
        double dx, dy, hspeed, vspeed;
    };
    // Both tables run top left, top right, bottom left, bottom right, and the image arrays share
    // that index. With stepadjust at 1, a piece launched at -20 stops rising after 10 steps, one
    // at -40 after 20.
    const Piece slow[] = {{0, 0, -5, -20}, {32, 0, 5, -20}, {0, 32, -5, 0}, {32, 32, 5, 0}};
    const Piece fast[] = {{0, 0, -20, -40}, {32, 0, 20, -40}, {0, 32, -20, -20}, {32, 32, 20, -20}};
    const Piece* pieces = blast ? fast : slow;
    for (int i = 0; i < 4; ++i) {
        auto* d =
            rt::world().create<crate_debris>(crate.x + pieces[i].dx, crate.y + pieces[i].dy, crate.depth);
        if (look == DebrisLook::barrel)
            d->sprite_index = rt::sprites().require(barrel_debris_sprites[i]);
        else if (look == DebrisLook::exploding)
            d->sprite_index = rt::sprites().require(exploding_debris_sprites[i]);
        else if (i > 0) // the first keeps the piece's own image
            d->sprite_index = rt::sprites().require(crate_debris_sprites[i]);
        d->hspeed = pieces[i].hspeed * global.stencyladjust;
        d->vspeed = pieces[i].vspeed * global.stencyladjust;
    }
}
