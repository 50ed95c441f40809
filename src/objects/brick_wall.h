#pragma once
// A breakable wall: user event 0 (`crumble_brick_wall`) bursts it into bricks and removes it.
#include "shared/categories.h"

class brick_wall : public walls {};
