#pragma once
// The deadly part of a timer block. Boarding Momato removes every one of them.
#include "shared/hazards.h"

class timer_block_kill : public hazards {};
