/*
 * Moves a fish by speed alone: two alarms give it pushes, and each step brakes it and turns it
 * back at solid tiles. Alarm 0 starts a random dart once the last push has mostly faded, and alarm
 * 1 overrides the motion when the hero is near. The picture follows from hspeed and the direction,
 * so every push ends in choose_image.
 */
#include "level/fish.h"

#include "level/critter_common.h"
#include "player/hero.h"
#include "runtime/frame_count.h"
#include "shared/rooms.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>

RT_TYPE(fish, rt::Entity) {
    t.sprite("fish_idle_left");
}

namespace {
double toward_zero(double v, double by) {
    // Clamping at zero keeps the brake from reversing a slow fish: 0.05 braked by 0.1 gives 0, not
    // -0.05.
    return v > 0 ? std::max(0.0, v - by) : std::min(0.0, v + by);
}
bool solid(double px, double py) {
    return rt::world().tile_at_pixel("Collisions", px, py) != 0;
}
} // namespace

void fish::on_create() {
    const std::string set = room_rules().title_fish ? "fish_title_" : "fish_";
    idle_left = set + "idle_left";
    swim_left = set + "swim_left";
    idle_right = set + "idle_right";
    swim_right = set + "swim_right";
    critter_show(*this, idle_left);
    alarm[0] = 60;
    alarm[1] = 12;
}

void fish::choose_image() {
    // The art is symmetric top to bottom, so a turned image never shows upside down.
    if (hspeed > 0) {
        critter_show(*this, swim_left);
        image_angle = direction() - 180;
    } else {
        critter_show(*this, swim_right);
        image_angle = direction();
    }
}

void fish::on_alarm(int n) {
    const double sa = global.stencyladjust;
    auto& rnd = rt::world().random();
    if (n == 0) {
        // Both parts must be below 5 * sa, so a dart along one axis at 8 * sa has to lose more
        // than 3 * sa, about 31 steps of braking, before the next one.
        if (std::fabs(hspeed) < 5 * sa && std::fabs(vspeed) < 5 * sa) {
            image_index = 0;
            motion_set(rnd.irandom_range(0, 360), 8 * sa);
            choose_image();
        }
        alarm[0] = rt::frames_of_seconds(rnd.irandom_range(10, 100) / 100.0);
    } else if (n == 1) {
        // Leaving before the re-arm ends this check for good in such a room.
        if (room_rules().fearless_fish) return;
        auto gap = hero_gap(*this);
        if (gap && *gap < 90) {
            const rt::Entity* hero = current_hero();
            motion_set(point_direction(x, y, hero->x, hero->y) + 180, 30 * sa);
            choose_image();
        }
        alarm[1] = 12;
    }
}

void fish::on_step() {
    const double sa = global.stencyladjust;
    choose_image();
    hspeed = toward_zero(hspeed, 0.1 * sa);
    vspeed = toward_zero(vspeed, 0.1 * sa);
    const int last = image_number() - 1;
    if (image_index >= last) image_index = last;

    const rt::Box b = box();
    if (vspeed > 0) {
        const double py = b.bottom + std::ceil(vspeed) + 1;
        // The reversed speed is negative, so the upward test below also runs in this step and may
        // turn it back again.
        if (solid(b.left, py) || solid(b.right, py)) vspeed = -vspeed;
    }
    if (vspeed < 0) {
        const double py = b.top + std::ceil(vspeed) + 1;
        if (solid(b.left, py) || solid(b.right, py)) vspeed = -vspeed;
    }
    if (hspeed > 0) {
        const double px = b.right + hspeed;
        if (solid(px, b.top) || solid(px, b.bottom)) hspeed = -hspeed;
    }
    if (hspeed < 0) {
        const double px = b.left + hspeed;
        if (solid(px, b.top) || solid(px, b.bottom)) hspeed = -hspeed;
    }
}

// The animation holds on its last frame.
void fish::on_animation_end() {
    image_index = image_number() - 1;
}
