#include "shared/button_block.h"

#include "hazards/block_turn.h"
#include "hazards/mechanism_fx.h"

RT_TYPE(button_block, walls) {
    t.sprite("button_block");
    t.field("button_number", &button_block::button_number, 0.0);
    t.field("boss_hole_sensor", &button_block::boss_hole_sensor, false);
}

namespace {
// The opening, in steps of 6 frames from the end of the delay, and the closing.
enum : int { al_open = 0, al_shake = 1, al_turned = 2, al_closed = 3, al_gone = 4 };
} // namespace

void button_block::on_user(int n) {
    if (n == 0) { // fire_button_block
        if (go) return;
        go = true;
        alarm[al_open] = fx::frames_of(go_delay);
    } else if (n == 1) { // reset_button_block
        if (!go || reset) return;
        reset = true;
        go = false;
        sprite_index = rt::sprites().require("locked_block_turn");
        image_index = 0;
        alarm[al_closed] = 12.6;
    }
}

void button_block::on_alarm(int n) {
    switch (n) {
    case al_open:
        sprite_index = rt::sprites().require("button_block_hidden");
        fx::play("poof");
        fx::sided_rumble(*this, "Block Left", "Block Right");
        turn_block = rt::world().create_on_layer<block_turn>(x + 16, y + 16, "Instances");
        alarm[al_shake] = 6;
        break;
    case al_shake:
        fx::shake(0.8);
        alarm[al_turned] = 6;
        break;
    case al_turned:
        if (rt::Entity* piece = turn_block.get()) piece->destroy();
        turn_block.reset();
        sprite_index = rt::sprites().require("button_block_hidden");
        alarm[al_gone] = 6;
        break;
    case al_closed:
        sprite_index = rt::sprites().require("button_block");
        reset = false;
        break;
    case al_gone:
        // Level10's blocks stay as open holes the hero (and a boss) can pass.
        if (rt::world().room_name() == "Level10")
            sprite_index = rt::sprites().require("button_block_open");
        else
            destroy();
        break;
    default:
        break;
    }
}
