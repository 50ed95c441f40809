#pragma once
// The blast that the sky boss's candle and the last boss's bombs end in.
#include "runtime/world.h"

// The blast of the boss's shots: the explosion sound, a shake of 0.8, "Explode Left" or "Explode Right" by
// the hero's side, and an explosion whose top-left corner is 80 px left of and above the source's centre.
void k4_blast(const rt::Entity& source);
// The middle of an entity's box.
double box_centre_x(const rt::Entity& e);
double box_centre_y(const rt::Entity& e);
