/*
 * Registers the two turn markers with a sprite each, whose width centres the boss.
 */
#include "bosses/boss9_turn.h"

RT_TYPE(boss9_turn_left, boss9_turn) {
    t.sprite("boss9_turn_left");
}
RT_TYPE(boss9_turn_right, boss9_turn) {
    t.sprite("boss9_turn_right");
}
