#pragma once
// What the ambient critters share: the hero gap they react to, and the three little puffs they kick up.
#include "runtime/world.h"

#include <optional>
#include <string>

// The hero of the room as a plain entity (null in a room without one).
const rt::Entity* room_hero();
// The gap between the critter's box and the hero's (0 when they overlap); none in a room without a hero.
std::optional<double> hero_gap(const rt::Entity& critter);
// The hero's x, when there is a hero.
std::optional<double> hero_x();
// Three puffs at (x, y) moving 16 px up, up-left and up-right in 18 frames.
void three_puffs_up(double x, double y, const std::string& sprite);
// The direction in degrees (counter-clockwise, y down) from one point to another.
double point_direction(double x1, double y1, double x2, double y2);
// Changes a critter's image, restarting the animation only when it differs.
void critter_show(rt::Entity& e, const std::string& name);
