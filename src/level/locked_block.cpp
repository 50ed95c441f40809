/*
 * Opens a block in timed stages and, on request, turns it back. User event 0 starts the delay,
 * then alarms 0, 1, 2 and 4 run 6 frames apart: hide the block behind a turning piece, shake the
 * camera, drop the piece, and remove or open the block. User event 1 takes a separate path over
 * alarm 3. `go` and `reset` keep repeated events from restarting either path.
 */
#include "level/locked_block.h"

#include "player/camera.h"
#include "player/hero.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName button_block_sprite("button_block");
const rt::SpriteName button_block_hidden_sprite("button_block_hidden");
const rt::SpriteName button_block_open_sprite("button_block_open");
const rt::SpriteName locked_block_turn_sprite("locked_block_turn");
const rt::LateType block_turn_type("block_turn");
} // namespace

RT_TYPE(locked_block, walls) {
    t.sprite("locked_block");
    t.field("lock_number", &locked_block::lock_number, 0.0);
    t.field("extra_delay", &locked_block::extra_delay, 0.0);
    t.field("boss_hole_sensor", &locked_block::boss_hole_sensor, false);
}

void locked_block::on_user(int n) {
    if (n == 0) { // fire_button_block
        if (go) return;
        go = true;
        // Both delays are in seconds: 0.5 from the level and 1 from the key start the opening
        // after 1.5 s.
        alarm[0] = rt::frames_of_seconds(extra_delay + go_delay);
    } else if (n == 1) { // reset_lock
        if (!go || reset) return;
        reset = true;
        // Clearing `go` lets user event 0 open the block again.
        go = false;
        sprite_index = rt::sprites().require(locked_block_turn_sprite);
        image_index = 0;
        alarm[3] = 12.6;
    }
}

void locked_block::on_alarm(int n) {
    switch (n) {
    case 0: {
        sprite_index = rt::sprites().require(button_block_hidden_sprite);
        play_effect("poof");
        rt::Entity* hero = current_hero();
        rumble(hero && hero->x > x ? "Block Left" : "Block Right");
        turn_block = rt::world().create_on_layer(*block_turn_type, x + 16, y + 16, "Instances");
        alarm[1] = 6;
        break;
    }
    case 1:
        shake_camera(0.8);
        alarm[2] = 6;
        break;
    case 2:
        if (rt::Entity* piece = turn_block.get()) piece->destroy();
        turn_block.reset();
        sprite_index = rt::sprites().require(button_block_hidden_sprite);
        alarm[4] = 6;
        break;
    case 3:
        sprite_index = rt::sprites().require(button_block_sprite);
        reset = false;
        break;
    case 4:
        // Without this rule the block is gone, so only a block under it can still be reset after
        // opening.
        if (room_rules().boss8_key_hole)
            sprite_index = rt::sprites().require(button_block_open_sprite);
        else
            destroy();
        break;
    default:
        break;
    }
}
