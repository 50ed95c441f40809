/*
 * Runs a block's countdown with two alarms. Firing flips the block out of its resting state and
 * starts the tick alarm. Each tick shortens the wait for the next, shows the flash image and sets
 * the second alarm, which puts the counting image back and, after the last tick, returns the block
 * to rest. The solid and deadly parts are separate entities held by reference, made and removed as
 * the state changes.
 */
#include "hazards/timer_block.h"

#include "hazards/mechanism_fx.h"
#include "hazards/timer_block_kill.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SpriteName timer_block_flash_sprite("timer_block_flash"),
    timer_block_reverse_flash_sprite("timer_block_reverse_flash");
const rt::SpriteName timer_block_sprite("timer_block");
const rt::SpriteName timer_block_on_sprite("timer_block_on");
const rt::SoundName tick_sound("tick");
const rt::SoundName tock_sound("tock");
} // namespace

RT_TYPE(timer_block, rt::Entity) {
    t.sprite("timer_block");
    t.field("reverse", &timer_block::reverse, false);
    t.field("button_number", &timer_block::button_number, 0.0);
}
RT_TYPE(timer_block_solid, walls) {
    t.sprite("timer_block_solid");
}

namespace {
enum : int { al_tick = 0, al_after_flash = 2 };

// The part may already be gone, destroyed from elsewhere, so the reference is tested before use
// and cleared either way.
void remove(rt::Ref<rt::Entity>& part) {
    if (rt::Entity* e = part.get()) e->destroy();
    part.reset();
}
} // namespace

// On: its image and solid part, and for a reverse block its deadly part (never in possum mode).
void timer_block::switch_on() {
    sprite_index = on_id;
    if (!solid_part) solid_part = rt::world().create<timer_block_solid>(x, y, depth);
    if (reverse && !global.possum_mode && !deadly_part)
        deadly_part = rt::world().create<timer_block_kill>(x, y, depth - 1);
}

void timer_block::switch_off() {
    sprite_index = off_id;
    remove(solid_part);
    remove(deadly_part);
}

void timer_block::on_create() {
    on_id = rt::sprites().require(timer_block_on_sprite);
    off_id = rt::sprites().require(timer_block_sprite);
    flash_id = rt::sprites().require(reverse ? timer_block_reverse_flash_sprite : timer_block_flash_sprite);
    // switch_on() reads on_id, so the images have to be found first.
    if (reverse) switch_on();
}

void timer_block::on_user(int n) {
    // A block already counting ignores a second firing, so its countdown is not restarted.
    if (n != ev_fire_timer_block || go) return;
    timer = global.hard_mode && !room_rules().hard_keeps_hotdogs_and_timers ? 0.62 : 0.7;
    go = true;
    if (reverse)
        switch_off();
    else
        switch_on();
    const double h = sprite_height();
    fx::diagonal_puffs(x + h / 2 - 8, y + h / 2 - 8);
    alarm[al_tick] = rt::frames_of_seconds(timer);
}

void timer_block::on_alarm(int n) {
    if (n == al_tick) {
        // From 0.7 the waits run 0.7, 0.65 ... 0.05: 14 ticks in about 5.25 seconds. From 0.62 the
        // thirteenth tick would reach -0.03 and is set to 0.
        timer -= 0.05;
        if (timer < 1e-9) timer = 0; // the last tick lands on 0, not a hair above it
        sprite_index = flash_id;
        // The alternation moves on only with a tick heard.
        if (make_sound && play_effect(tock ? tock_sound : tick_sound) >= 0) tock = !tock;
        alarm[al_after_flash] = 3;
        if (timer != 0) alarm[al_tick] = rt::frames_of_seconds(timer);
    } else if (n == al_after_flash) {
        sprite_index = reverse ? off_id : on_id;
        // timer is 0 here after the last tick; until then the block stays in its switched state.
        if (timer != 0) return;
        go = false;
        if (reverse)
            switch_on();
        else
            switch_off();
        const double h = sprite_height();
        fx::diagonal_puffs(x + h / 2 - 8, y + h / 2 - 8);
    }
}

void timer_block::on_destroy() {
    remove(solid_part);
    remove(deadly_part);
}
