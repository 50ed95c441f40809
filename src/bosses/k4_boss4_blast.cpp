/*
 * Ends a shot in a blast centred on its box; the source is read while k4_blast runs, so
 * k4_boss5_bomb calls it before destroying itself.
 */
#include "bosses/k4_boss4_blast.h"

#include "enemies/enemy_toolkit.h"
#include "objects/explosions.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "runtime/names.h"
#include "shell/shell.h"

namespace {
const rt::SoundName explosion_sound("explosion");
} // namespace

double box_centre_x(const rt::Entity& e) {
    // The added 1 takes the right edge as a covered pixel: edges 10 and 19 give 15, not 14.5.
    const rt::Box b = e.box();
    return (b.left + b.right + 1) / 2.0;
}
double box_centre_y(const rt::Entity& e) {
    const rt::Box b = e.box();
    return (b.top + b.bottom + 1) / 2.0;
}

void k4_blast(const rt::Entity& source) {
    play_effect(explosion_sound);
    shake_camera(0.8);
    enemy::sided_rumble("Explode", source);
    rt::world().create<explosion>(box_centre_x(source) - 80, box_centre_y(source) - 80, source.depth);
}
