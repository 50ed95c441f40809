/*
 * Registers the shared category types without a parent; start_point also gets a sprite.
 */
#include "level/categories.h"

RT_TYPE(walls, nullptr) {}
RT_TYPE(platforms, nullptr) {}
RT_TYPE(hazards, nullptr) {}
RT_TYPE(hurt_area, nullptr) {}
RT_TYPE(crates, nullptr) {}
RT_TYPE(quicksand_area, nullptr) {}
RT_TYPE(start_point, nullptr) {
    t.sprite("start_point");
}
