#include "shell/loading_scene_k4.h"

#include "shell/global.h"
#include "shell/logo_scene.h"
#include "shell/shell.h"
#include "shell/start_up.h"

RT_TYPE(loading_scene_k4, nullptr) {}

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

    const double W = global.screen_width, H = global.screen_height;
    logo = w.create<qoj_logo>(W / 2 - 128, H / 2 - 32, 0);
    w.create<intro_logo_mask>(W / 2 - 128, H / 2 - 32, -2);
    dude = w.create<intro_flyburg>(-532, H / 2 - 202, -4);
}

void loading_scene_k4::on_step() {
    rt::Entity* flyer = dude.get();
    if (exit_go || !flyer || flyer->x <= global.screen_width + 256) return;
    exit_go = true;
    alarm[1] = 60;
    alarm[2] = 96;
}

void loading_scene_k4::on_alarm(int n) {
    switch (n) {
    case 0:
        request_load();
        break;
    case 1:
        if (auto* l = logo.get()) static_cast<qoj_logo*>(l)->fade();
        break;
    case 2:
        rt::world().goto_room("K4Title");
        break;
    default:
        break;
    }
}
