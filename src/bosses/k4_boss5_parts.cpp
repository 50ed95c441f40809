/*
 * Runs the bomb, the blob and the spring of the last boss's fight. The bomb and the blob stop
 * acting once their `dead` flag is set, and the bomb's two endings, go_off and splat_out, both
 * test it, so only the first one takes effect. The bomb looks up the ride in the world to learn
 * whether the fight is won. The spring acts from its collision event alone and writes straight
 * into the vspeed of what it throws.
 */
#include "bosses/k4_boss5_parts.h"

#include "bosses/k4_boss4_blast.h"
#include "bosses/k4_boss5_ride.h"
#include "enemies/chase_maureen.h"
#include "enemies/enemy_toolkit.h"
#include "enemies/swoopers.h"
#include "hazards/boulders.h"
#include "hazards/danger_doors.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shared/crates.h"
#include "shared/platforms.h"
#include "shared/sick_sundae.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName spring_plain("k4_boss5_spring"), spring_bounce("k4_boss5_spring_bounce");
const rt::SoundName splat_sound("splat"), bounce_sound("bounce"), boing_sound("spring_boing");
constexpr double pi = 3.14159265358979323846;

// The fight is over once the vehicle has sunk.
bool fight_won() {
    // With no ride in the world the loop finds nothing and the answer is false, so bombs keep
    // flying.
    for (const k4_boss5_ride* r : rt::world().all<k4_boss5_ride>())
        if (r->in_quicksand) return true;
    return false;
}
} // namespace

RT_TYPE(k4_boss5_bomb, rt::Entity) {
    t.sprite("k4_boss5_bomb");
    t.collides<kibbet>();
    t.collides<flying_pizza_punk>();
}
RT_TYPE(k4_boss5_blob, enemy_danger) {
    t.sprite("k4_boss5_blob");
}
RT_TYPE(k4_boss5_spring, spring_base) {
    t.sprite("k4_boss5_spring");
    t.collides<sick_sundae>();
    t.collides<boulder>();
    t.collides<k4_boss5_ride>();
}

// --- the bomb ---------------------------------------------------------------------------------------------

void k4_boss5_bomb::on_create() {
    tiles = enemy::collision_layer();
    follow = current_hero();
    if (const rt::Entity* k = follow.get()) {
        // The vertical difference is negated because y grows downward while angles grow
        // counter-clockwise. A hero straight above gives 90 degrees and so an image angle of 0.
        // Without a hero no motion is set.
        const double d = std::atan2(-(k->y - y), k->x - x) * 180.0 / pi;
        motion_set(d, 1.5);
        image_angle = direction() - 90;
    }
}

void k4_boss5_bomb::go_off() {
    if (dead) return;
    // Set before the blast, so a collision arriving after this step's own go_off cannot set off a
    // second one.
    dead = true;
    k4_blast(*this);
    destroy();
}

void k4_boss5_bomb::splat_out() {
    if (dead) return;
    dead = true;
    enemy::splat(*this, splat_sound);
}

void k4_boss5_bomb::on_step() {
    if (dead) return;
    if (fight_won()) return splat_out();
    if (enemy::remove_if_out_of_room(*this)) return;
    const rt::Box b = box();
    const double v = vspeed;
    // Floor tiles count only while it descends, and both bottom corners are probed ahead of the
    // move: at a vspeed of 1.5 the probe lies ceil(1.5) + 1 = 3 px below the box.
    if (v > 0 && (enemy::solid(tiles, b.left, b.bottom + std::ceil(v) + 1) ||
                  enemy::solid(tiles, b.right, b.bottom + std::ceil(v) + 1)))
        return go_off();
    // The vertical test comes before the sideways one, so a wall met both ways explodes the bomb
    // rather than splatting it.
    if (place_meeting<walls>(0, v)) return go_off();
    if (enemy::tile_ahead(tiles, b, hspeed)) return go_off();
    if (place_meeting<walls>(hspeed, 0)) return splat_out();
    const rt::Entity* k = follow.get();
    if (!k) return;
    // From level flight it takes 160 steps of 0.025 to reach the limit of 4. Once the bomb is no
    // longer right of the hero, vspeed stays as it was.
    if (x > k->x) vspeed = std::clamp(vspeed + (k->y < y ? -0.025 : 0.025), -4.0, 4.0);
    if (x < k->x - 190) go_off();
}

void k4_boss5_bomb::on_collision(rt::Entity& other) {
    if (dead) return;
    if (auto* punk = other.as<flying_pizza_punk>()) punk->dead = true;
    go_off();
}

// --- the blob ---------------------------------------------------------------------------------------------

void k4_boss5_blob::on_create() {
    tiles = enemy::collision_layer();
}

void k4_boss5_blob::on_step() {
    if (dead) return;
    if (enemy::remove_if_out_of_room(*this)) return;
    const bool seen = enemy::on_screen(*this);
    // tile_bounce has to stand before `seen`, because it does the bouncing as well as the testing;
    // the other way round, a blob off screen would not bounce on tiles.
    if (enemy::tile_bounce(*this, tiles, -60) && seen) {
        play_effect(bounce_sound);
        enemy::sided_rumble("Small Thud", *this);
    }
    const auto bounce_on = [&](const rt::TypeInfo& t) {
        // vspeed is read afresh in each call, so after a bounce on a wall the crates and platforms
        // are tested along the new upward speed.
        if (!place_meeting(0, vspeed, t)) return;
        vspeed = -40 * speed_unit;
        if (seen) play_effect(bounce_sound);
    };
    bounce_on(rt::type_of<walls>());
    bounce_on(rt::type_of<crates>());
    bounce_on(rt::type_of<platforms>());
    if (enemy::tile_ahead(tiles, box(), hspeed) || place_meeting<walls>(hspeed, 0) ||
        place_meeting<crates>(hspeed, 0) || place_meeting<danger_door>(hspeed, 0)) {
        // Returning here skips the fall below, and `dead` keeps later steps from splatting it
        // again.
        dead = true;
        enemy::splat(*this, splat_sound);
        return;
    }
    enemy::fall(*this, 1, 24);
}

// --- the spring -------------------------------------------------------------------------------------------

void k4_boss5_spring::on_create() {
    idle = rt::sprites().require(spring_plain);
    bouncing = rt::sprites().require(spring_bounce);
}

void k4_boss5_spring::on_collision(rt::Entity& other) {
    if (springing) return;
    double launch = 0;
    bool always_heard = false;
    if (other.is<chase_maureen>()) {
        launch = -74;
        always_heard = true;
    } else if (const auto* s = other.as<sick_sundae>()) {
        if (s->dead) return;
        launch = -74;
    } else if (other.is<boulder>()) {
        launch = -74;
    } else if (const auto* r = other.as<k4_boss5_ride>()) {
        // A dead target leaves before vspeed and the animation are touched, so the spring stays
        // ready for the next one.
        if (r->dead) return;
        launch = -110;
    } else {
        return;
    }
    other.vspeed = launch * speed_unit;
    start_animation();
    if (always_heard || on_screen(*this)) play_effect(boing_sound);
}
