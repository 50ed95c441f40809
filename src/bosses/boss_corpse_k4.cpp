/*
 * Times a defeated boss's corpse with two alarms set at its creation, then turns it into a key and
 * a shower of gibs. burst() runs that sequence once and ends by destroying the corpse, asking
 * virtual hooks for whatever differs between corpses. The k2 class fills in some of those hooks
 * for another game and leaves gib_type() to the classes derived from it.
 */
#include "bosses/boss_corpse_k4.h"

#include "bosses/boss_gibs.h"
#include "enemies/enemy_toolkit.h"
#include "hazards/mechanism_fx.h"
#include "level/key.h"
#include "objects/level_effects.h"
#include "player/camera.h"
#include "runtime/names.h"
#include "shared/bosses.h"
#include "shared/games.h"
#include "shared/speed_units.h"
#include "shell/shell.h"

namespace {
const rt::SoundName k4_theme("k4_boss_theme");
} // namespace

std::string k4_boss_corpse::stopped_theme() const {
    return k4_theme;
}

// An override has to call this, or neither alarm is set and the corpse never bursts.
void k4_boss_corpse::on_create() {
    rt::world().audio().stop(stopped_theme());
    flash_white = true;
    alarm[al_flash] = 6;
    alarm[al_burst] = 60;
}

void k4_boss_corpse::on_alarm(int n) {
    if (n == al_flash)
        flash_white = false;
    else if (n == al_burst)
        burst();
}

void k4_boss_corpse::burst() {
    rt::World& w = rt::world();
    shake_camera(1.2);
    enemy::sided_rumble("Cannon", *this);
    if (leaves_key()) {
        double kx = x, ky = y;
        key_point(kx, ky);
        key_made(*w.create<key>(kx, ky, depth));
    }
    play_effect(burst_sound());
    rt::Random& r = w.random();
    for (int i = 0; i < gib_count(); ++i) {
        double gx = x, gy = y;
        gib_point(gx, gy);
        rt::Entity* g = w.create(gib_type(), gx, gy, depth);
        // Only a boss_gib has a turning speed. Another gib type skips this draw, which shifts the
        // random numbers after it.
        if (auto* gib = g->as<boss_gib>()) gib->turning_speed = r.irandom_range(-50, 50);
        g->vspeed = r.irandom_range(-64, -50) * speed_unit;
        g->hspeed = r.irandom_range(-24, 24) * speed_unit;
    }
    burst_extras();
    destroy();
}

void k4_boss_corpse::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}

// --- the second game's corpses --------------------------------------------------------------------------

std::string k2_boss_corpse::burst_sound() const {
    return "explosion";
}

// The row is used without a null test, so the boss table must keep number 6 of the second game.
std::string k2_boss_corpse::stopped_theme() const {
    return boss_of(BossGame::second, 6)->theme;
}

// A corpse 96 px wide at x 200 puts the key at 200 + 48 - 16 = 232, so a 32 px key is centred
// across it.
void k2_boss_corpse::key_point(double& kx, double& ky) const {
    kx = x + sprite_width() / 2 - 16;
    ky = y + sprite_width() / 2 - 16;
}

// The start varies only along the top edge, from x to x + 64 inclusive.
void k2_boss_corpse::gib_point(double& gx, double& gy) {
    gx = x + rt::world().random().irandom_range(0, 64);
    gy = y;
}
