/*
 * The alarm sets the flag that lets an animation end destroy the star, so loops of the first image
 * leave it alive.
 */
#include "player/exit_star.h"

#include "runtime/names.h"
#include "runtime/sprite.h"

#include <algorithm>

namespace {
const rt::SpriteName exit_star_fade_sprite("exit_star_fade");
} // namespace

RT_TYPE(exit_star, rt::Entity) {
    t.sprite("exit_star");
}

void exit_star::on_create() {
    alarm[0] = 42;
}

void exit_star::on_step() {
    // Clamped so the star stops instead of reversing.
    set_speed(std::max(0.0, speed() - 0.4));
    depth = -8;
}

void exit_star::on_alarm(int n) {
    if (n != 0) return;
    fading = true;
    sprite_index = rt::sprites().require(exit_star_fade_sprite);
    image_index = 0;
}

void exit_star::on_animation_end() {
    if (fading) destroy();
}
