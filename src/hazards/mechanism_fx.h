#pragma once
// Small things the mechanisms share: the rumble chosen by the hero's side and puffs on the instance layer.
// (The camera shake is the camera's `shake_camera`.)
#include "runtime/world.h"

#include <string>

namespace fx {

// The left pattern when the hero is right of `e` (its x greater), else the right one.
void sided_rumble(const rt::Entity& e, const char* left, const char* right);
// A puff on layer "Instances" at depth 0, moved by (dx, dy) in 18 frames with easing out-back.
void puff(double x, double y, double dx, double dy, const std::string& sprite = "puff");
// Four puffs from one point to the four diagonals, 32 px each way.
void diagonal_puffs(double x, double y);

} // namespace fx
