/*
 * Adapts the shared corpse to the third game by replacing its burst sound, key place and piece
 * positions, and by stopping that game's theme.
 */
#include "bosses/boss_corpse_k3.h"

#include "runtime/names.h"

namespace {
const rt::SoundName k3_theme("k3_boss_theme"), explosion_sound("explosion");
} // namespace

void k3_boss_corpse::on_create() {
    k4_boss_corpse::on_create();
    rt::world().audio().stop(k3_theme);
}

std::string k3_boss_corpse::burst_sound() const {
    return explosion_sound;
}

void k3_boss_corpse::key_point(double& kx, double& ky) const {
    // Both offsets come from the corpse's width.
    kx = x + sprite_width() / 2 - 16;
    // With width 160, a corpse at (200, 300) leaves its key at (264, 364).
    ky = y + sprite_width() / 2 - 16;
}

void k3_boss_corpse::gib_point(double& gx, double& gy) {
    gx = x + rt::world().random().irandom_range(0, 138);
    gy = y + 120;
}
