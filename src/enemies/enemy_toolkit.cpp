/*
 * Gives the enemies shared tile probes, small movement steps and ways to remove a piece, and
 * registers the contact that kills the hero. The probes read single pixels of a tile layer the
 * caller passes in, and a null layer reads as empty. floor_below and ceiling_above run the same
 * sweep in opposite directions, and tile_bounce relies on floor_below to find its landing. splat
 * destroys the entity it is given; remove_if_out_of_room does so only when it returns true.
 */
#include "enemies/enemy_toolkit.h"

#include "objects/springs.h"
#include "player/hero.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

RT_TYPE(enemy_danger, rt::Entity) {}

namespace {
// The hero dies when his hurtbox, not just his body, meets one.
void touch_enemy_danger(kibbet& k, rt::Entity& other) {
    if (!hurtbox_meets(k, other)) return;
    // Asked at the moment of contact, so an enemy that turns harmless stops killing while it is
    // still in the room.
    if (const auto* d = other.as<enemy_danger>(); d && d->harmless()) return;
    kill_hero_by(k, other);
}
const kibbet_contact contact_enemy_danger = kibbet_contact::with<enemy_danger>(&touch_enemy_danger);

const rt::SpriteName puff_small_sprite("puff_small");
constexpr double tile_size = 32;
} // namespace

namespace enemy {

rt::Layer* collision_layer() {
    return rt::world().layer("Collisions");
}

bool solid(const rt::Layer* tiles, double px, double py) {
    return tiles && tiles->tile_at_pixel(px, py) != 0;
}

namespace {
// A solid tile under either corner of the box's edge at `edge`, `reach` px beyond it in direction `dir`
// (+1 down, -1 up), and at every tile on the way, so a fast body never skips one.
bool corners_beyond(const rt::Layer* tiles, const rt::Box& b, double edge, double dir, double reach) {
    const auto hit = [&](double d) {
        return solid(tiles, b.left, edge + dir * d) || solid(tiles, b.right, edge + dir * d);
    };
    // A reach of 70 probes 32, 64 and finally 70. A reach of 32 or less, negative ones included,
    // skips the loop and probes only its end.
    for (double d = tile_size; d < reach; d += tile_size)
        if (hit(d)) return true;
    return hit(reach);
}
} // namespace

bool floor_below(const rt::Layer* tiles, const rt::Box& b, double reach) {
    return corners_beyond(tiles, b, b.bottom, 1, reach);
}

bool ceiling_above(const rt::Layer* tiles, const rt::Box& b, double reach) {
    return corners_beyond(tiles, b, b.top, -1, reach);
}

bool tile_ahead(const rt::Layer* tiles, const rt::Box& b, double dx) {
    const double edge = (dx > 0 ? b.right : b.left) + dx;
    return solid(tiles, edge, b.top) || solid(tiles, edge, b.bottom);
}

int step_to_contact(rt::Entity& e, int sx, int sy, int limit, const std::function<bool()>& blocked) {
    int moved = 0;
    while (moved < limit) {
        e.x += sx;
        e.y += sy;
        // `blocked` takes no position: it runs after the entity has moved and must judge it where
        // it now stands. The blocked pixel is then taken back, so the entity ends on the last free
        // one.
        if (blocked()) {
            e.x -= sx;
            e.y -= sy;
            break;
        }
        ++moved;
    }
    return moved;
}

double direction_to(double x1, double y1, double x2, double y2) {
    constexpr double degrees = 180 / 3.14159265358979323846;
    // y is negated because it grows downward. From (0, 0) to (0, 10) atan2 gives -90, which the
    // next line turns into 270.
    const double d = std::atan2(-(y2 - y1), x2 - x1) * degrees;
    return d < 0 ? d + 360 : d;
}

bool on_screen(const rt::Entity& e) {
    return ::on_screen(e);
}

void sided_rumble(const std::string& name, const rt::Entity& source) {
    const rt::Entity* hero = current_hero();
    if (!hero) return;
    rumble(name + (hero->x > source.x ? " Left" : " Right"));
}

bool tile_bounce(rt::Entity& e, const rt::Layer* tiles, double bounce) {
    // A speed of 3.2 looks 5 px down. A piece that rests or rises is refused first, so one that
    // has just bounced is not bounced again on its way up.
    if (e.vspeed <= 0 || !floor_below(tiles, e.box(), std::ceil(e.vspeed) + 1)) return false;
    e.vspeed = bounce * speed_unit;
    return true;
}

void fall(rt::Entity& e, double accel, double cap) {
    // Only downward speed is capped; a rising piece has a negative speed and passes through min
    // untouched.
    e.vspeed = std::min(e.vspeed + accel * speed_unit * step_unit, cap * speed_unit);
}

void splat(rt::Entity& e, const std::string& sound, bool only_on_screen) {
    const rt::Box b = e.box();
    // The middle of the box less 8 px: edges 100 and 131 give 116, so 108.
    const double mx = (b.left + b.right + 1) / 2.0 - 8, my = (b.top + b.bottom + 1) / 2.0 - 8;
    for (const auto& [dx, dy] : {std::pair{-16, -16}, {16, -16}, {-16, 16}, {16, 16}})
        spawn_puff(mx, my, 0, puff_small_sprite, {double(dx), double(dy), 18, rt::Ease::OutBack});
    if (!sound.empty() && (!only_on_screen || on_screen(e))) play_effect(sound);
    e.destroy();
}

bool remove_if_out_of_room(rt::Entity& e, double margin) {
    const rt::World& w = rt::world();
    const rt::Box b = e.box();
    // The whole box must be past the margin. In a room 480 high with a margin of 64, a top at 544
    // stays and one at 545 goes.
    if (b.top <= w.room_height() + margin && b.right >= -margin && b.left <= w.room_width() + margin)
        return false;
    e.destroy();
    return true;
}

} // namespace enemy

RT_TYPE(exclamation, rt::Entity) {
    t.sprite("exclamation");
}
