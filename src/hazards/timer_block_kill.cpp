/*
 * Registers the deadly part under hazards, with its own sprite.
 */
#include "hazards/timer_block_kill.h"
#include "shared/hazards.h"

RT_TYPE(timer_block_kill, hazards) {
    t.sprite("timer_block_kill");
}
