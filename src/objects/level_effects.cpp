/*
 * Stateless helpers for rumbles, puffs, trembling and flashing: they work from their arguments,
 * the hero or the frame number, and none changes the entity it is given.
 */
#include "objects/level_effects.h"

#include "player/camera.h"
#include "player/hero.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace level_effects {

void sided_rumble(const std::string& base, double source_x) {
    const rt::Entity* k = current_hero();
    rumble(base + (k && k->x > source_x ? " Left" : " Right"));
}

void bottom_puffs(const rt::Entity& e, const std::string& sprite, double y, const double moves[3][2]) {
    // The right bound is made exclusive: a box from 100 to 131 gives 132, and the puffs start at
    // 100, 108 and 124.
    const double left = e.bbox_left(), right = e.bbox_right() + 1;
    const double xs[3] = {left, left + (right - left) / 2 - 8, right - 8};
    for (int i = 0; i < 3; ++i)
        spawn_puff_on_layer(xs[i], y, "Instances", sprite,
                            PuffMove{moves[i][0], moves[i][1], 18, rt::Ease::OutBack})
            ->depth = 0;
}

int jitter(const rt::Entity& e, int axis) {
    const long frame = rt::world().frame_number();
    // Hashes id, frame and axis, so the two axes can differ while repeated calls in one frame
    // agree; remainders 0, 1, 2 become -1, 0, 1.
    unsigned h =
        static_cast<unsigned>(e.id()) * 2654435761u ^ static_cast<unsigned>(frame * 2 + axis) * 40503u;
    h ^= h >> 13;
    return static_cast<int>(h % 3) - 1;
}

void draw_flashing(const rt::Entity& e, rt::Canvas& c, bool white, double dx, double dy) {
    if (white)
        c.draw_sprite_silhouette(e.sprite_index, e.image_index, e.x + dx, e.y + dy, e.image_xscale,
                                 e.image_yscale, e.image_angle, e.image_alpha);
    else
        c.draw_sprite_ext(e.sprite_index, e.image_index, e.x + dx, e.y + dy, e.image_xscale, e.image_yscale,
                          e.image_angle, e.image_blend, e.image_alpha);
}

} // namespace level_effects
