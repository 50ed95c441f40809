/*
 * Sets a tween going at creation and needs no step code.
 */
#include "hazards/block_turn.h"

RT_TYPE(block_turn, rt::Entity) {
    t.sprite("block_turn");
}

void block_turn::on_create() {
    image_angle = 0;
    rt::world().tweens().angle_to(*this, 180, 12, rt::Ease::InOutQuad);
}
