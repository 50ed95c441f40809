#pragma once
// The turning piece of an opening block (a locked block or a button block): created on layer "Instances"
// at the block's x + 16, y + 16, it turns its image from 0 to 180 degrees in 12 frames; the block that
// made it removes it 12 frames later.
#include "runtime/world.h"

class block_turn : public rt::Entity {
  public:
    void on_create() override;
};
