/*
 * Opens and closes a block on two events. Firing waits out go_delay, then a chain of alarms hides
 * the block behind a turning piece, shakes the camera, removes the piece and finally destroys the
 * block or leaves it as an open hole. A reset shows the turning image and then brings the closed
 * one back. The flags go and reset keep a repeated event from restarting either course.
 */
#include "shared/button_block.h"
#include "shared/rooms.h"

#include "hazards/block_turn.h"
#include "hazards/mechanism_fx.h"
#include "player/camera.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName button_block_sprite("button_block");
const rt::SpriteName button_block_hidden_sprite("button_block_hidden");
const rt::SpriteName button_block_open_sprite("button_block_open");
const rt::SpriteName locked_block_turn_sprite("locked_block_turn");
const rt::SoundName poof_sound("poof");
} // namespace

RT_TYPE(button_block, walls) {
    t.sprite("button_block");
    t.field("button_number", &button_block::button_number, 0.0);
    t.field("boss_hole_sensor", &button_block::boss_hole_sensor, false);
}

namespace {
// The opening, in steps of 6 frames from the end of the delay, and the closing.
enum : int { al_open = 0, al_shake = 1, al_turned = 2, al_closed = 3, al_gone = 4 };
} // namespace

void button_block::on_create() {
    closed_id = rt::sprites().require(button_block_sprite);
    hidden_id = rt::sprites().require(button_block_hidden_sprite);
    open_id = rt::sprites().require(button_block_open_sprite);
    turning_id = rt::sprites().require(locked_block_turn_sprite);
}

void button_block::on_user(int n) {
    if (n == ev_fire_button_block) {
        if (go) return;
        go = true;
        // go_delay is read only at this moment, so whoever fires the block must write it before
        // sending the event.
        alarm[al_open] = rt::frames_of_seconds(go_delay);
    } else if (n == ev_reset_button_block) {
        // Only a fired block can be reset, and a reset under way is not restarted.
        if (!go || reset) return;
        reset = true;
        go = false;
        sprite_index = turning_id;
        image_index = 0;
        alarm[al_closed] = 12.6;
    }
}

void button_block::on_alarm(int n) {
    switch (n) {
    case al_open:
        sprite_index = hidden_id;
        play_effect(poof_sound);
        fx::sided_rumble(*this, "Block Left", "Block Right");
        // The piece turns for 12 frames, which is the 6 + 6 up to al_turned, so it is removed just
        // as its turn ends.
        turn_block = rt::world().create_on_layer<block_turn>(x + 16, y + 16, "Instances");
        alarm[al_shake] = 6;
        break;
    case al_shake:
        shake_camera(0.8);
        alarm[al_turned] = 6;
        break;
    case al_turned:
        if (rt::Entity* piece = turn_block.get()) piece->destroy();
        turn_block.reset();
        sprite_index = hidden_id;
        alarm[al_gone] = 6;
        break;
    case al_closed:
        sprite_index = closed_id;
        reset = false;
        break;
    case al_gone:
        // In some rooms (Level10, the burglar's arena) the blocks stay as open holes the hero and a boss
        // can pass.
        if (room_rules().button_blocks_stay_open)
            sprite_index = open_id;
        else
            destroy();
        break;
    default:
        break;
    }
}
