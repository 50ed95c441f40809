/*
 * Registers the four arena edge markers, which share one sprite and differ only by type, so code
 * finds each edge by its type.
 */
#include "bosses/boss_boundaries.h"

#include "runtime/world.h"

RT_TYPE(boss_boundary_left, boss_boundary) {
    t.sprite("boss_boundary");
}
RT_TYPE(boss_boundary_right, boss_boundary) {
    t.sprite("boss_boundary");
}
RT_TYPE(boss_boundary_top, boss_boundary) {
    t.sprite("boss_boundary");
}
RT_TYPE(boss_boundary_bottom, boss_boundary) {
    t.sprite("boss_boundary");
}
