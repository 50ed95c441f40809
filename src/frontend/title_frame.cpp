/*
 * Runs the part common to the title screens: choosing the playing pad, letting input go live and
 * blinking the prompt. A derived title calls open_frame on creation, passes alarms 0 and 1 on to
 * frame_alarm and calls read_pads in its step. A confirm release then leads through choose_user to
 * the title's own start(), except on Xbox, where one release picks the user and a later one
 * starts. The flags xbox_can_start, can_start and go carry the state between these calls.
 */
#include "frontend/title_frame.h"

#include "frontend/menu_common.h"
#include "shared/console_modes.h"
#include "shell/console_services.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace titles {

std::string prompt_text() {
    if (global.mobile) return "TOUCH TO START";
    switch (global.console_mode) {
    case console_xbox:
        return "PRESS {";
    case console_playstation:
        return "PRESS ` TO START";
    case console_switch:
        return "PRESS ( TO START";
    case console_store:
        return global.keyboard_mode ? "PRESS $ TO START" : "PRESS { TO START";
    default:
        return "PRESS ANY BUTTON";
    }
}

} // namespace titles

void title_frame::on_user(int n) {
    if (n == ev_start) start();
}

void title_frame::open_frame() {
    settings_open = false;
    showing_account_picker = false;
    xbox_can_start = false;
    xbox_picture_set = false;
    can_start = false;
    flash_on = false;
    go = false;
    touch_to_start_text = titles::prompt_text();
    alarm[al_live] = refuse_frames;
    alarm[al_blink] = blink_frames;
}

bool title_frame::frame_alarm(int n) {
    switch (n) {
    case al_live:
        can_start = true;
        return true;
    case al_blink:
        // Toggles until an Xbox user is chosen, then stays on. As flash_on begins false, it goes
        // on at frame 12, off at 24 and on at 36; with can_start raised at 30, the prompt is first
        // seen at about frame 36.
        flash_on = !(flash_on && !xbox_can_start);
        alarm[al_blink] = blink_frames;
        return true;
    default:
        return false;
    }
}

void title_frame::choose_user(int pad) {
    global.playing_index = pad;
    global.active_user = console_services().pad_user(pad);
    if (global.console_mode == console_xbox) {
        console_services().bind_save_user(global.active_user);
        if (loads_on_sign_in()) request_load();
        touch_to_start_text = "{ START GAME";
        xbox_can_start = true;
        return;
    }
    // Off Xbox the release that chooses the pad is also the start; start() itself refuses it while
    // can_start is down.
    start();
}

void title_frame::read_pads() {
    const rt::Input& in = rt::world().input();
    if (go) return;
    if (!xbox_can_start) {
        for (int pad = 0; pad < rt::pad_slots; ++pad) {
            if (!in.pad_released(pad, menu::confirm_button())) continue;
            // Xbox: a pad without a signed-in user has no one to play for.
            if (global.console_mode == console_xbox &&
                !console_services().user_signed_in(console_services().pad_user(pad)))
                continue;
            choose_user(pad);
        }
        return;
    }
    if (in.pad_released(global.pad(), menu::confirm_button())) start();
}

void title_frame::fetch_user() {
    if (!xbox_can_start || xbox_picture_set || showing_account_picker) return;
    // Latches, so later steps return at once and xbox_signed_in is raised one time per title.
    xbox_picture_set = true;
    global.xbox_signed_in = true;
}

void title_frame::draw_user(rt::Canvas& c, std::uint32_t colour) const {
    if (!xbox_can_start || !xbox_picture_set) return;
    menu::draw_text(c, global.cutscene_font_white, global.camerax + 64, global.cameray + 24,
                    global.display_name, rt::HAlign::Left, colour);
}

void title_frame::follow_view_layers() {
    rt::World& w = rt::world();
    if (rt::Layer* l = w.layer("Background_2")) {
        l->data.x = global.camerax + global.screen_width / 2 - 1204;
        l->data.y = global.cameray;
    }
    if (rt::Layer* l = w.layer("transition")) {
        l->data.x = global.camerax;
        l->data.y = global.cameray;
    }
}
