#pragma once
// Small things the mechanisms share: their sounds (silent while sound is off), the view test, the camera
// shake, the rumble chosen by the hero's side, puffs on the instance layer and frame counts from seconds.
#include "runtime/world.h"

#include <string>

namespace fx {

void play(const char* sound);
// Inside the view: x strictly between its left and right edges, y strictly between its top and bottom.
bool in_view(const rt::Entity& e);
void shake(double value);
// The left pattern when the hero is right of `e` (its x greater), else the right one.
void sided_rumble(const rt::Entity& e, const char* left, const char* right);
// A puff on layer "Instances" at depth 0, moved by (dx, dy) in 18 frames with easing out-back.
void puff(double x, double y, double dx, double dy, const std::string& sprite = "puff");
// Four puffs from one point to the four diagonals, 32 px each way.
void diagonal_puffs(double x, double y);
// Seconds as frames, snapped to the whole frame when a hair off it (0.2 s is 12 frames, not 12.000...01).
double frames_of(double seconds);

} // namespace fx
