/*
 * Small helpers that let critter code ask about the hero without handling a missing one by
 * pointer: the absence comes back as an empty optional.
 */
#include "level/critter_common.h"

#include "player/hero.h"
#include "shell/effects.h"
#include "shell/global.h"

#include <cmath>

const rt::Entity* room_hero() {
    return current_hero();
}

std::optional<double> hero_gap(const rt::Entity& critter) {
    const rt::Entity* hero = room_hero();
    if (!hero) return std::nullopt;
    return rt::box_distance(critter.box(), hero->box());
}

std::optional<double> hero_x() {
    const rt::Entity* hero = room_hero();
    if (!hero) return std::nullopt;
    return hero->x;
}

void three_puffs_up(double x, double y, const std::string& sprite) {
    for (double dx : {0.0, -16.0, 16.0})
        spawn_puff_on_layer(x, y, "Instances", sprite, PuffMove{dx, -16});
}

double point_direction(double x1, double y1, double x2, double y2) {
    // The y difference is negated because screen y grows downwards. From (0, 0) to (0, 10),
    // straight down, atan2 gives -90, which becomes 270.
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / 3.14159265358979323846;
    return d < 0 ? d + 360.0 : d;
}

void critter_show(rt::Entity& e, const std::string& name) {
    e.show(rt::sprites().require(name));
}
