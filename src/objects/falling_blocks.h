#pragma once
// Blocks that fall once stood on. The hero reads their boxes: they stop its rise from below and its
// sideways motion. While falling a block kills the hero when the hero's top lies below the block's y.
#include "runtime/world.h"

class falling_blocks : public rt::Entity {};
