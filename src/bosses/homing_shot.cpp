/*
 * Steers a shot toward the hero and turns its first contact into a delayed explosion. Creation
 * sets separate alarms for the trail, the lit look and the arming; on_step then steers and probes
 * the tiles. Tile hits and touches both go through ev_burst, which marks the shot dead and sets
 * al_blast, and that alarm creates the blast and removes the shot.
 */
#include "bosses/homing_shot.h"

#include "bosses/k4_boss4_blast.h"
#include "enemies/enemy_toolkit.h"
#include "objects/level_effects.h"
#include "player/hero.h"
#include "shell/effects.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;

// Degrees counter-clockwise from (x1, y1) toward (x2, y2), y growing downward.
double point_direction(double x1, double y1, double x2, double y2) {
    // The y difference is negated because y grows downward: a target straight above gives 90, one
    // straight below gives -90, returned as 270.
    const double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / pi;
    return d < 0 ? d + 360 : d;
}
// The signed turn from `from` to `to`, -180 to 180 degrees.
double angle_difference(double to, double from) {
    // Takes the short way round: to 10 from 350 gives -160, then 200, then 20, not -340. The added
    // 360 is needed because fmod keeps the sign of a negative value. Exactly opposite headings
    // give -180.
    return std::fmod(std::fmod(to - from + 180.0, 360.0) + 360.0, 360.0) - 180.0;
}
} // namespace

void homing_shot::on_create() {
    follow = current_hero();
    tiles = enemy::collision_layer();
    alarm[al_trail] = first_trail();
    alarm[al_look] = 30;
    alarm[al_arm] = 84;
}

void homing_shot::on_alarm(int n) {
    switch (n) {
    case al_trail:
        spawn_puff(x - 8, y - 8, depth + 1, trail_sprite());
        alarm[al_trail] = trail_period();
        break;
    case al_look:
        sprite_index = rt::sprites().require(lit_sprite());
        break;
    case al_arm:
        chase = can_hit_boss = true;
        break;
    case al_blast:
        k4_blast(*this);
        destroy();
        break;
    default:
        break;
    }
}

void homing_shot::on_step() {
    if (dead) {
        set_speed(0);
        return;
    }
    if (enemy::remove_if_out_of_room(*this)) return;
    if (chase) {
        // Without a hero to follow, the shot keeps its last course and speed.
        if (const rt::Entity* k = follow.get()) {
            const double to = point_direction(x, y, k->x, k->y);
            const double turn = std::clamp(angle_difference(to, direction()), -1.5, 1.5);
            motion_set(direction() + turn, 1.5);
            image_angle = direction() - 90;
        }
    }
    const rt::Box b = box();
    const bool landing = vspeed > 0 && (enemy::solid(tiles, b.left, b.bottom + std::ceil(vspeed) + 1) ||
                                        enemy::solid(tiles, b.right, b.bottom + std::ceil(vspeed) + 1));
    if (landing || enemy::tile_ahead(tiles, b, hspeed)) user_event(ev_burst);
}

void homing_shot::on_collision(rt::Entity& other) {
    // Until it is armed the shot ignores its own boss, so it can start out overlapping it.
    if (other.is(hero_type()) || (can_hit_boss && is_its_boss(other))) user_event(ev_burst);
}

void homing_shot::on_user(int n) {
    // Contact can go on for several steps; without the dead test each one would set al_blast back
    // to 6 and put off the explosion.
    if (n != ev_burst || dead) return;
    dead = true;
    vspeed = 0;
    flash_white = true;
    alarm[al_blast] = 6;
}

void homing_shot::on_draw(rt::Canvas& c) {
    level_effects::draw_flashing(*this, c, flash_white);
}
