#include "hazards/timer_block_kill.h"

RT_TYPE(timer_block_kill, hazards) {
    t.sprite("timer_block_kill");
}
