#include "shared/button_block.h"

RT_TYPE(button_block, walls) {
    t.sprite("button_block");
    t.field("button_number", &button_block::button_number, 0.0);
}
