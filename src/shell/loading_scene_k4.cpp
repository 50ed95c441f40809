#include "shell/loading_scene_k4.h"

#include "runtime/input.h"
#include "shared/console_modes.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "shell/start_up.h"

RT_TYPE(loading_scene_k4, logo_loading_scene) {}

void loading_scene_k4::on_create() {
    auto& w = rt::world();
    w.frame_paced_by_sleep = true;
    fit_view();
    assign_defaults();
    global.current_game = "kibbet3";
    build_sprite_fonts();
    create_marker_file("kibbet4.ini");
    tablet_test();
    alarm[0] = 6;
    place_logo_and_cover();
    dude = w.create<intro_flyburg>(-532, global.screen_height / 2 - 202, -4);
}

// A desktop player with no pad would otherwise see pad glyphs on the title until a key is pressed. The
// pads present at start have been announced by now; a pad's first input still turns the mode off.
void loading_scene_k4::keyboard_mode_without_pads() {
    if (global.console_mode != console_store) return;
    const auto& in = rt::world().input();
    bool any_pad = false;
    for (int s = 0; s < rt::pad_slots && !any_pad; ++s)
        any_pad = in.pad_connected(s);
    if (!any_pad) global.keyboard_mode = true;
}

void loading_scene_k4::on_step() {
    arm_exit_past(global.screen_width + 256, 60, 96);
}

void loading_scene_k4::on_alarm(int n) {
    switch (n) {
    case 0:
        keyboard_mode_without_pads();
        request_load();
        break;
    case 1:
        fade_logo();
        break;
    case 2:
        rt::world().goto_room("K4Title");
        break;
    default:
        break;
    }
}
