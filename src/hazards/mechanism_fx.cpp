/*
 * Gives mechanisms their shared feedback: a rumble that depends on the hero's side, and puffs that
 * drift from a point.
 */
#include "hazards/mechanism_fx.h"

#include "player/camera.h"
#include "player/hero.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace fx {

void sided_rumble(const rt::Entity& e, const char* left, const char* right) {
    const rt::Entity* k = current_hero();
    // With no hero, or one at exactly the same x, the right pattern plays.
    rumble(k && k->x > e.x ? left : right);
}

void puff(double x, double y, double dx, double dy, const std::string& sprite) {
    spawn_puff_on_layer(x, y, "Instances", sprite, {dx, dy, 18, rt::Ease::OutBack})->depth = 0;
}

void diagonal_puffs(double x, double y) {
    for (const auto& [dx, dy] : {std::pair{-32, -32}, {32, -32}, {-32, 32}, {32, 32}})
        puff(x, y, dx, dy);
}

} // namespace fx
