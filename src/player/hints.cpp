/*
 * Draws two prompts in different passes: the steering hint over the screen in the GUI pass, the
 * keyboard prompt in room coordinates, moved with the camera each end step.
 */
#include "player/hints.h"

#include "player/kibbet.h"
#include "shared/console_modes.h"
#include "shell/global.h"

RT_TYPE(direction_hint_display, rt::Entity) {
    t.sprite("direction_hint");
}
RT_TYPE(keyboard_hint, rt::Entity) {
    t.sprite("keyboard_hint");
}

void direction_hint_display::on_create() {
    hide = false;
    if (global.stage_type == "Snow" || global.stage_type == "Space") image_blend = 11584511;
}

void direction_hint_display::on_draw(rt::Canvas&) {} // drawn over the screen only

void direction_hint_display::on_draw_gui(rt::Canvas& c) {
    // Without a linked hero the `fly_burg` test is skipped and the hint can still show.
    const kibbet* hero = player.get();
    if (hide || (hero && hero->fly_burg) || !global.mobile || !global.direction_hint ||
        global.dialog_box_open || global.gameover || global.game_paused)
        return;
    const bool smooth =
        global.interpolate || (global.console_mode == console_switch && rt::world().display().height < 800);
    c.set_linear_filter(smooth);
    draw_self(c);
    // The filter is canvas state, so it is switched off again to keep it from affecting later
    // drawing.
    c.set_linear_filter(false);
}

void keyboard_hint::on_create() {
    alarm[0] = 60;
}

void keyboard_hint::on_alarm(int n) {
    // Stays set once the 60 frames are over; from then on `keyboard_mode` alone decides the
    // drawing.
    if (n == 0) go = true;
}

void keyboard_hint::on_end_step() {
    // Pinned to the view's bottom-right corner with a 16 px margin.
    x = global.camerax + global.screen_width - (sprite_width() + 16);
    y = global.cameray + global.screen_height - (sprite_height() + 16);
}

void keyboard_hint::on_draw(rt::Canvas& c) {
    if (go && global.keyboard_mode) draw_self(c);
}
