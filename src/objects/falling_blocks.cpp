#include "objects/falling_blocks.h"

RT_TYPE(falling_blocks, nullptr) {
    t.sprite("falling_block");
}
