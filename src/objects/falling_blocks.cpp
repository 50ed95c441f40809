#include "objects/falling_blocks.h"

RT_TYPE(falling_blocks, rt::Entity) {
    t.sprite("falling_block");
}
