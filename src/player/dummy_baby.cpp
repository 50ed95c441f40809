/*
 * Registers the marker type with an empty setup, assigning no sprite.
 */
#include "player/dummy_baby.h"

RT_TYPE(dummy_baby, rt::Entity) {}
