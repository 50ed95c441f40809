/*
 * Runs the timed logo scenes that lead into the earlier games and the test level, and moves the
 * two figures that cross the logo. Each scene's on_create resets the shared record `global`, then
 * arms an alarm or asks for the load at once; later alarms change the room. The three game scenes
 * reset through start_up, while loading_scene does its own reset and keeps other fields. The
 * figures drag the logo's cover on each step and set their sounds' gain by their distance from the
 * view's centre.
 */
#include "shell/earlier_loading_scenes.h"

#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "shell/start_up.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName intro_momato_bounce_sprite("intro_momato_bounce");
} // namespace

RT_TYPE(loading_scene_k1, earlier_loading_scene) {}
RT_TYPE(loading_scene_k2, earlier_loading_scene) {}
RT_TYPE(loading_scene_k3, earlier_loading_scene) {}
RT_TYPE(loading_scene, earlier_loading_scene) {}
RT_TYPE(intro_burgurgular, rt::Entity) {
    t.sprite("intro_burgurgular");
}
RT_TYPE(intro_momato, rt::Entity) {
    t.sprite("intro_momato");
}

namespace {

double k() {
    return global.stencyladjust;
}

// Distance in px from an entity's centre to the view's centre.
double distance_to_view_centre(const rt::Entity& e) {
    return std::abs(e.x + e.sprite_width() / 2 - (global.camerax + global.screen_width / 2));
}

// The gain falls in a straight line with distance: 1 at the centre, 0.5 at 500 px and 0 from 1000
// px on, where the max stops it from going negative.
double gain_at(double d) {
    return std::max(0.0, 100 - d * 0.1) * 0.01;
}

} // namespace

void earlier_loading_scene::start_up(const std::string& marker) {
    create_marker_file(marker);
    // The fonts of the first room stay in use, and the selected game and the checkpoint's camera are kept.
    const Global kept = global;
    fit_view();
    assign_defaults();
    global.cutscene_font_white = kept.cutscene_font_white;
    global.cutscene_font_blue = kept.cutscene_font_blue;
    global.cutscene_font_red = kept.cutscene_font_red;
    global.cutscene_font_black = kept.cutscene_font_black;
    global.cutscene_font_shadow = kept.cutscene_font_shadow;
    global.cutscene_font_purple = kept.cutscene_font_purple;
    global.cutscene_font_mono = kept.cutscene_font_mono;
    global.font_tiny = kept.font_tiny;
    global.current_game = kept.current_game;
    global.checkpoint_camera = kept.checkpoint_camera;
    tablet_test();
}

void earlier_loading_scene::leave(const std::string& room) {
    rt::world().goto_room(room);
    rt::world().audio().set_gain("bounce", 1);
}

// --- first game ----------------------------------------------------------------------------------------

void loading_scene_k1::on_create() {
    start_up("kckibbet1.ini");
    const double W = global.screen_width, H = global.screen_height;
    logo = rt::world().create_on_layer<qoj_logo>(W / 2 - 128, H / 2 - 32, "Instances");
    alarm[0] = 6;
}

void loading_scene_k1::on_alarm(int n) {
    switch (n) {
    case 0:
        request_load();
        alarm[1] = 120;
        alarm[2] = 144;
        break;
    case 1:
        fade_logo();
        break;
    case 2:
        leave("K1Intro");
        break;
    default:
        break;
    }
}

// --- second game ---------------------------------------------------------------------------------------

void loading_scene_k2::on_create() {
    start_up("kckibbet2.ini");
    place_logo_and_cover();
    dude = rt::world().create<intro_burgurgular>(-332, global.screen_height / 2 - 142, -4);
    request_load();
}

void loading_scene_k2::on_step() {
    arm_exit_past(global.screen_width, 60, 90);
}

void loading_scene_k2::on_alarm(int n) {
    if (n == 1) {
        fade_logo();
    } else if (n == 2) {
        leave("K2Title");
    }
}

// --- third game ----------------------------------------------------------------------------------------

void loading_scene_k3::on_create() {
    start_up("kckibbet3.ini");
    place_logo_and_cover();
    dude = rt::world().create<intro_momato>(-332, global.screen_height / 2 - 142, -4);
    alarm[0] = 6;
}

void loading_scene_k3::on_step() {
    arm_exit_past(global.screen_width, 60, 90);
}

void loading_scene_k3::on_alarm(int n) {
    if (n == 0) {
        request_load();
    } else if (n == 1) {
        fade_logo();
    } else if (n == 2) {
        leave("K3Title");
    }
}

// --- generic -------------------------------------------------------------------------------------------

void loading_scene::on_create() {
    rt::world().frame_paced_by_sleep = true;
    // It keeps PS5 mode, the one font it does not build and the lists of the game that ran before: it
    // makes lists only when none exist yet.
    const Global kept = global;
    fit_view();
    assign_defaults();
    global.ps5 = kept.ps5;
    global.cutscene_font_purple = kept.cutscene_font_purple;
    // An empty best_times stands for all five lists: no game has filled them, so the ones in place
    // after assign_defaults stay.
    if (!kept.best_times.empty()) {
        global.no_stars_list = kept.no_stars_list;
        global.stars_list = kept.stars_list;
        global.hard_list = kept.hard_list;
        global.best_times = kept.best_times;
        global.best_times_h = kept.best_times_h;
    }
    global.current_game = "none";
    build_sprite_fonts(false);
    global.tablet = false;
    alarm[0] = 120;
}

void loading_scene::on_alarm(int n) {
    if (n == 0) leave("TestLevel1");
}

// --- the walking burglar -------------------------------------------------------------------------------

void intro_burgurgular::on_create() {
    hspeed = 30 * k();
}

void intro_burgurgular::on_step() {
    // The cover is dragged before the sound check, so that it moves with sound off too.
    drag_logo_cover(*this);
    if (global.sound_disabled) return;
    auto& audio = rt::world().audio();
    const double gain = gain_at(distance_to_view_centre(*this));
    audio.set_gain("big_step_1", gain);
    audio.set_gain("big_step_2", gain);
    // One footstep in each half of the walk animation.
    const double f = image_index;
    // step_played makes each footstep sound once, although several steps can fall within its three
    // frames. Frames 3 to 5 and those from 9 on clear it. The animation needs a frame from 9 on,
    // or the flag would still be set on the wrap to 0 and the first footstep would stay silent.
    if (f < 3) {
        if (!step_played) audio.play("big_step_1");
        step_played = true;
    } else if (f >= 6 && f < 9) {
        if (!step_played) audio.play("big_step_2");
        step_played = true;
    } else {
        step_played = false;
    }
}

// --- the hopping Momato --------------------------------------------------------------------------------

void intro_momato::on_create() {
    hspeed = 28 * k();
    fall_limit = 48 * k();
    const intro_logo_mask* cover = rt::world().first<intro_logo_mask>();
    // The y at which a fall ends: 128 above the cover's or, with no cover, 18 below the starting
    // y. The scene calls place_logo_and_cover before it creates this entity, so that the cover can
    // be found here.
    ground_line = (cover ? cover->y : y + 18 + 128) - 128;
}

// Falls while y is above ground_line, gaining speed up to fall_limit. The first step at or past
// the line stops it, restarts the bounce image and arms alarm 1, which hops 12 frames later.
// grounded keeps the following steps from arming that alarm again, which would put the hop off for
// ever.
void intro_momato::on_step() {
    drag_logo_cover(*this);
    if (y < ground_line) {
        vspeed = std::min(vspeed + 2 * k() * global.stepadjust, fall_limit);
        return;
    }
    if (!grounded) {
        grounded = true;
        hspeed = 0;
        vspeed = 0;
        sprite_index = rt::sprites().require(intro_momato_bounce_sprite);
        image_index = 0;
        alarm[1] = 12;
    }
    if (vspeed > 0) vspeed = 0;
}

void intro_momato::on_alarm(int n) {
    if (n != 1) return;
    // Starting 2 px above the line makes the next step take the falling branch; at the line itself
    // it would land again and lose its upward speed.
    y = ground_line - 2;
    vspeed = -60 * k();
    hspeed = 28 * k();
    grounded = false;
    // Silent once the sprite's right edge reaches the view's: with camerax 0, a 960 px view and a
    // 200 px sprite, it sounds while x < 760.
    if (!global.sound_disabled && x < global.camerax + global.screen_width - sprite_width()) {
        auto& audio = rt::world().audio();
        audio.set_gain("bounce", gain_at(distance_to_view_centre(*this)));
        audio.play("bounce");
    }
}
