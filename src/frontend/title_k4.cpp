/*
 * Plays this title from creation to the room change. on_create sets up the camera, light, logo and
 * theme, and on_step turns touch, Enter and pad releases into start(), which hands over to alarm 4
 * for the cover and alarm 5 for the next room. title_camera publishes the view's corner to
 * global.camerax and global.cameray, from which the backdrop layers are placed, while
 * sea_light_fade lends its x as a layer's opacity. The prompt is drawn in screen coordinates, so
 * no camera offset is added there.
 */
#include "frontend/title_k4.h"

#include "frontend/menu_common.h"
#include "frontend/settings_popup.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shared/sibling_sprites.h"
#include "shared/worlds.h"
#include "shell/console_services.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

RT_TYPE(sea_light_fade, rt::Entity) {}
RT_TYPE(title_camera, rt::Entity) {}
RT_TYPE(logo_k4, rt::Entity) {
    t.sprite("logo_k4");
}
RT_TYPE(title_k4, title_frame) {
    t.field("xbox_can_start", &title_k4::xbox_can_start, false);
}

using menu::w;

namespace {
const rt::SoundName title_theme("k4_title_theme");
const rt::SoundName pop_sound("pop");
} // namespace

namespace titles {

std::string room_after_start(double last, double highest) {
    // Both must hold for the intro: last 1 with highest 0 plays it, while last 1 with highest 1
    // goes to that level's world map.
    if (last <= 1 && highest < 1) return "CutsceneK4Intro";
    return world_of_level(last).map_room;
}

} // namespace titles

// --- the light swing ------------------------------------------------------------------------------------

void sea_light_fade::on_create() {
    x = 0;
    sea_light_in = true;
    alarm[0] = 6;
}

void sea_light_fade::on_alarm(int n) {
    if (n != 0) return;
    // Snaps to the leg's starting value before the tween, so the first leg leaves the initial 0
    // for 40. Each leg moves for 60 of the 72 frames between alarms and rests for 12; a full swing
    // takes 144.
    x = sea_light_in ? 40 : 100;
    w().tweens().x_to(*this, sea_light_in ? 100 : 40, 60, rt::Ease::InOutQuad);
    sea_light_in = !sea_light_in;
    alarm[0] = 72;
}

// --- the fixed camera -----------------------------------------------------------------------------------

void title_camera::on_create() {
    camera_width = global.screen_width;
    camera_height = global.screen_height;
    publish();
}

void title_camera::on_step() {
    publish();
}

void title_camera::publish() {
    // x and y are the view's centre: at (480, 246) with a 960 by 540 screen the corner is (0,
    // -24).
    global.camerax = x - camera_width / 2;
    global.cameray = y - camera_height / 2;
    w().view().x = global.camerax;
    w().view().y = global.cameray;
}

// --- the title ------------------------------------------------------------------------------------------

void title_k4::on_create() {
    global.game_paused = false;
    clouds_pos = clouds_pacer = clouds_pos2 = clouds_pacer2 = 0;
    fade_actor = w().create<sea_light_fade>(0, 0, 0);
    // The second and third games' endings turn the siblings about their centres; the title draws them
    // from their corners again.
    restore_sibling_origins();

    global.camerax = 0;
    global.cameray = 0;
    w().create<title_camera>(w().room_width() / 2.0, w().room_height() / 2.0 - 24, 0);

    open_frame();
    w().audio().stop_all();

    // In front of the backdrop, behind the prompt (drawn by the title in the screen layer).
    logo = w().create<logo_k4>(w().room_width() / 2.0 - 194, w().room_height() / 2.0 - 148, -1);
    w().audio().play(title_theme);
}

void title_k4::on_alarm(int n) {
    if (frame_alarm(n)) {
        if (n == al_live && global.mobile)
            w().create<settings_button>(global.camerax + global.screen_width - 52, global.cameray + 16, -2);
        return;
    }
    switch (n) {
    case 4:
        start_spin_transition_out();
        // 132 - 6 = 126 frames, so the room changes 132 frames after start(), not after the cover.
        alarm[5] = titles::room_after - titles::cover_after;
        break;
    case 5:
        global.start_overworld_music = true;
        w().goto_room(titles::room_after_start(global.last_stage_played, global.highest_level));
        break;
    default:
        break;
    }
}

void title_k4::start() {
    if (!can_start || go) return;
    can_start = false;
    go = true;
    w().audio().stop_all();
    play_effect(pop_sound);
    alarm[4] = titles::cover_after;
}

void title_k4::on_step() {
    if (showing_account_picker) return;
    // The store prompt depends on keyboard_mode, so it is chosen again each step; the other modes
    // keep their text, which choose_user may have replaced.
    if (global.console_mode == console_store) touch_to_start_text = titles::prompt_text();
    const rt::Input& in = w().input();

    // Touch anywhere below the settings corner, unless the popup is open.
    double tx = 0, ty = 0;
    if (global.mobile && !settings_open && menu::touch_began(tx, ty) && ty > global.cameray + 94) start();
    if (in.key_pressed(rt::Key::Enter)) start();
    // Enter and the pads come before the exit test below: a start taken here lowers can_start, so
    // Escape in the same step no longer ends the program.
    read_pads();
    // The desktop build names Escape (or the back button) as the way out.
    if (global.console_mode == console_store && can_start &&
        (in.key_pressed(rt::Key::Escape) || in.pad_pressed(global.pad(), menu::back_button())))
        w().request_exit();

    if (rt::Layer* l = w().layer("Background_2")) l->data.alpha = fade_actor ? fade_actor->x * 0.01 : 0;
    place_layers();
}

void title_k4::on_end_step() {
    place_layers();
    follow_view_layers();
}

void title_k4::place_layers() {
    auto place = [](const char* name, double lx, double ly) {
        if (rt::Layer* l = w().layer(name)) {
            l->data.x = lx;
            l->data.y = ly;
        }
    };
    const double cx = global.camerax, cy = global.cameray;
    place("bg1", cx * 0.8, cy * 0.7 + 40);
    place("bg2", cx - clouds_pos2, cy * 0.8 + 40);
    place("bg3", cx - clouds_pos, cy);
    place("bg4", cx, cy);
}

// The two cloud layers drift as the frames are drawn, each wrapping after 754 px.
void title_k4::on_frame_end() {
    auto drift = [](int& pos, int& pacer, int every) {
        if (++pacer < every) return;
        pacer = 0;
        // The reset and the step happen in one call, so 754 is followed by 1; after its first move
        // pos stays within 1 to 754.
        if (pos >= 754) pos = 0;
        ++pos;
    };
    drift(clouds_pos, clouds_pacer, 21);
    drift(clouds_pos2, clouds_pacer2, 6);
}

void title_k4::on_draw_gui(rt::Canvas& c) {
    const double sw = global.screen_width, sh = global.screen_height;
    if (prompt_shown()) {
        const double logo_h = logo ? logo->sprite_height() : 0;
        // With height 540 and a 200 px logo this is 270 - 124 + 200 + 30 = 376, and the
        // change-user line is at 410.
        const double py = (sh / 2 - 124) + logo_h + 30;
        menu::draw_text(c, global.cutscene_font_purple, std::round(sw / 2), py, touch_to_start_text,
                        rt::HAlign::Centre);
        if (xbox_can_start)
            menu::draw_text(c, global.cutscene_font_purple, std::round(sw / 2), py + 34, change_user_text,
                            rt::HAlign::Centre);
    }
    if (global.console_mode == console_store && can_start)
        menu::draw_text(c, global.cutscene_font_white, 16, 16, global.keyboard_mode ? "# EXIT" : "[ EXIT");
}
