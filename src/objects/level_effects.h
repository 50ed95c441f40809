#pragma once
// The small effects the level objects share: sided rumbles and the puffs thrown from a bottom edge. (The
// in-view test is the path runner's `path::in_view`; sounds go through the shell's `play_effect`; the camera
// shake is the camera's `shake_camera`.)
#include "runtime/names.h"
#include "runtime/world.h"

#include <string>

namespace level_effects {

// "<base> Left" when the hero stands right of `source_x`, else "<base> Right" ("Big Thud", "Spike").
void sided_rumble(const std::string& base, double source_x);
// Three puffs from the bottom edge of a box, thrown left, up and right over 18 frames.
void bottom_puffs(const rt::Entity& e, const std::string& sprite, double y, const double moves[3][2]);

// The shake of a trembling block, -1 to 1 px on an axis (0: x, 1: y), anew each frame. It spends none of
// the game's random numbers, so drawing never changes what happens.
int jitter(const rt::Entity& e, int axis);
// Draws the entity's image moved by (dx, dy): all white while `white`, else in its own colours.
void draw_flashing(const rt::Entity& e, rt::Canvas& c, bool white, double dx = 0, double dy = 0);

} // namespace level_effects
