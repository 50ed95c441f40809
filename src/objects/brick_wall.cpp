/*
 * Turns a brick wall into four puffs and three loose bricks when its user event is raised, then
 * removes the wall. Each brick picks a random spin and vertical speed as it is created, and from
 * then on falls by itself until it is below the view.
 */
#include "objects/brick_wall.h"

#include "runtime/names.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"

#include <algorithm>

namespace {
const rt::SpriteName puff_sprite("puff_small");
const rt::SpriteName brick_1_sprite("brick_wall_brick_1");
const rt::SpriteName brick_2_sprite("brick_wall_brick_2");
} // namespace

RT_TYPE(brick_wall, walls) {
    t.sprite("brick_wall");
}
RT_TYPE(brick_wall_mask, walls) {
    t.sprite("brick_wall");
}
RT_TYPE(brick_wall_brick, rt::Entity) {
    t.sprite("brick_wall_brick_1");
}

void brick_wall::on_user(int n) {
    if (n != ev_crumble_brick_wall) return;
    const double h = sprite_height();
    for (const auto& [dx, dy] : {std::pair{-32, -32}, {32, -32}, {-32, 32}, {32, 32}})
        spawn_puff_on_layer(x + h / 2 - 8, y + h / 2 - 8, "Instances", puff_sprite,
                            PuffMove{double(dx), double(dy)})
            ->depth = 0;
    const struct {
        double dx, dy;
        const rt::SpriteName& sprite;
    } bricks[] = {{0, 0, brick_1_sprite}, {0, 16, brick_2_sprite}, {16, 16, brick_2_sprite}};
    for (const auto& b : bricks)
        rt::world().create<brick_wall_brick>(x + b.dx, y + b.dy, depth)->sprite_index =
            rt::sprites().require(b.sprite);
    destroy();
}

void brick_wall_brick::on_create() {
    rt::Random& r = rt::world().random();
    turning_speed = r.irandom_range(-100, 100);
    // The vertical speed may point up or down, so the bricks spread, while the sideways speed is
    // the same for all.
    vspeed = r.irandom_range(-40, 40) * global.stencyladjust;
    hspeed = 38 * global.stencyladjust;
}

// The fall gains one `stencyladjust` per step and is capped at 48 of them; a brick starting at -40
// rises for 40 steps first.
void brick_wall_brick::on_step() {
    // Its gravity is per frame, not scaled to hundredths of a second.
    vspeed = std::min(vspeed + global.stencyladjust, 48 * global.stencyladjust);
    if (y > global.cameray + global.screen_height) {
        destroy();
        return;
    }
    if (turning_speed != 0) image_angle += turning_speed * 0.0174;
}
