/*
 * Runs the three earlier titles on one base: title_earlier::on_create builds the camera, frame,
 * scenery and theme, asking look() for what differs. A start passes the guard in start() and runs
 * the title's start_show(), which arms al_cover; cover() then arms al_room, and that alarm picks
 * the room. Leaving backwards uses the same two alarms with exit_to_title raised, so it ends in
 * Title instead of a map. The on_alarm overrides must pass on what they don't handle, or input
 * would stay refused and the prompt would not blink.
 */
#include "frontend/titles_earlier.h"

#include "frontend/menu_common.h"
#include "frontend/title_k4.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shared/games.h"
#include "shared/rooms.h"
#include "shared/sibling_sprites.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

RT_TYPE(title_k1, title_earlier) {
    t.field("xbox_can_start", &title_k1::xbox_can_start, false);
}
RT_TYPE(title_k2, title_earlier) {
    t.field("xbox_can_start", &title_k2::xbox_can_start, false);
}
RT_TYPE(title_k3, title_k2) {}
RT_TYPE(logo_k1, rt::Entity) {
    t.sprite("logo_k1");
}
RT_TYPE(logo_k2, rt::Entity) {
    t.sprite("logo_k2");
}
RT_TYPE(logo_k3, rt::Entity) {
    t.sprite("logo_k3");
}
RT_TYPE(k1_title_left_corner, rt::Entity) {
    t.sprite("k1_title_left_corner");
}
RT_TYPE(k1_title_right_corner, rt::Entity) {
    t.sprite("k1_title_right_corner");
}
RT_TYPE(title_water, rt::Entity) {
    t.sprite("title_water");
}
RT_TYPE(title_front_clouds, rt::Entity) {
    t.sprite("title_front_clouds");
}
RT_TYPE(title_back_clouds_k1, rt::Entity) {
    t.sprite("title_back_clouds_k1");
}
RT_TYPE(title_back_clouds, rt::Entity) {
    t.sprite("title_back_clouds");
}
RT_TYPE(title_back_clouds_k3, title_back_clouds) {
    t.sprite("title_back_clouds_k3");
}
RT_TYPE(title_leaf, rt::Entity) {
    t.sprite("title_leaf");
}
RT_TYPE(jumping_kibbet, rt::Entity) {
    t.sprite("jumping_kibbet");
}

using menu::w;

namespace {
const rt::SoundName pop_sound("pop");
const rt::SpriteName logo_k1_without_hero("logo_k1_nohero");
const rt::SpriteName jumping_kibbet_jump("jumping_kibbet_jump");
const rt::SpriteName big_dirt_puff("puff_big_dirt");
// Frames of the first game's start: the rise, the jump image, the fall's start.
constexpr int rise_frames = 36;
constexpr int jump_image_after = 12;
constexpr int fall_after = 30;
// Frames from Escape or the exit button to the cover.
constexpr int back_out_cover_after = 6;
} // namespace

namespace older_titles {

std::string room_after_start(Game game, double last, double highest) {
    struct Rooms {
        const char* maps[5]; // worlds 5, 4, 3, 2 (41, 31, 21, 11 up), then world 1
        const char* new_game;
    };
    static const Rooms k1 = {
        {"MapCastleMobile", "MapCaveMobile", "MapSnowMobile", "MapBeachMobile", "MapForestMobile"},
        "CutsceneIntro"};
    static const Rooms k2 = {{"MapSpace", "MapTemple", "MapSwamp", "MapMeadow", "MapOffice"},
                             "CutsceneOffice"};
    static const Rooms k3 = {{"MapSea", "MapPort", "MapSewer", "MapDesert", "MapJungle"},
                             "CutsceneKibbet3Intro"};
    const Rooms& r = game == Game::first ? k1 : game == Game::second ? k2 : k3;
    // The third game's levels are brought down to the common scale, so 121 becomes 21 and gives
    // MapSewer. The new-game test below still reads the raw last: 101 becomes stage 1 but is
    // itself above 1, so it gives MapJungle even with highest 0.
    const double stage = game == Game::third ? last - 100 : last;
    if (stage >= 41) return r.maps[0];
    if (stage >= 31) return r.maps[1];
    if (stage >= 21) return r.maps[2];
    if (stage >= 11) return r.maps[3];
    if (last <= 1 && highest < 1) return r.new_game;
    return r.maps[4];
}

} // namespace older_titles

// --- the shared frame -----------------------------------------------------------------------------------

void title_earlier::on_create() {
    exit_to_title = false;
    back_clouds_pacer = false;
    const Look l = look();
    if (l.resets_origins) restore_sibling_origins();
    global.camerax = 0;
    global.cameray = 0;
    w().create<title_camera>(w().room_width() / 2.0, w().room_height() / 2.0 - 24, 0);
    open_frame();
    w().audio().stop_all();
    make_scenery();
    // The earlier titles play their theme once, whatever the music setting.
    w().audio().play(l.theme);
    if (l.block_reveal)
        start_transition_in();
    else
        start_title_transition_in();
    // The member exit_button hides the class of that name, hence the leading :: in the create
    // call.
    if (global.mobile)
        exit_button = w().create<::exit_button>(global.camerax + 16, global.cameray + 16, depth - 1);
}

void title_earlier::start() {
    // go is tested too, because al_live still raises can_start at frame 30 when the exit button
    // has already begun to leave.
    if (!can_start || go) return;
    can_start = false;
    go = true;
    start_show();
}

void title_earlier::cover() {
    if (look().spin_cover)
        start_spin_transition_out();
    else
        start_transition_out();
    // The delay counts from the cover: for the second game, 6 frames to the cover and 120 more
    // make 126 from start().
    alarm[al_room] = look().room_after_cover;
}

void title_earlier::back_out() {
    // start_show is left out, so no pop or jump plays, and the theme goes on until al_room stops
    // it.
    alarm[al_cover] = back_out_cover_after;
}

void title_earlier::on_alarm(int n) {
    if (frame_alarm(n)) return;
    switch (n) {
    case al_cover:
        cover();
        break;
    case al_room:
        if (exit_to_title) {
            w().audio().stop_all();
            w().goto_room("Title");
            break;
        }
        global.start_overworld_music = true;
        w().goto_room(
            older_titles::room_after_start(look().game, global.last_stage_played, global.highest_level));
        break;
    default:
        break;
    }
}

void title_earlier::on_step() {
    const rt::Input& in = w().input();
    // The exit button doesn't ask for can_start, so it works in the first 30 frames as well.
    // Raising go here, ahead of the other input, keeps the same touch from also counting as a
    // start.
    if (!go && global.mobile && exit_button && menu::touched(*exit_button.get())) {
        exit_button->show_pressed();
        can_start = false;
        go = true;
        exit_to_title = true;
        menu::click();
        back_out();
    }
    if (picker_holds()) return;
    if (!go) {
        read_pads();
        fetch_user();
    }
    // The pad's back leads to Title whenever it comes: before the start it starts with the exit flag up.
    if (in.pad_released(global.pad(), menu::back_button())) {
        // Once a start is under way start() returns at once, but the flag still turns al_room
        // towards Title.
        exit_to_title = true;
        start();
    }
    double tx = 0, ty = 0;
    if (global.mobile && !settings_open && menu::touch_began(tx, ty) && ty > global.cameray + 94) start();
    if (in.key_pressed(rt::Key::Enter)) start();
    // Comes after Enter, whose start() lowers can_start and raises go, so with both keys in one
    // step the start wins.
    if (in.key_pressed(rt::Key::Escape) && can_start && !go) {
        can_start = false;
        go = true;
        exit_to_title = true;
        back_out();
    }
}

void title_earlier::on_draw(rt::Canvas& c) {
    const Look l = look();
    const double vx = global.camerax, vy = global.cameray;
    const double sh = global.screen_height;
    if (can_start && !global.mobile && !go)
        menu::draw_text(c, global.cutscene_font_white, vx + 16, vy + 16,
                        global.keyboard_mode                    ? "# BACK"
                        : global.console_mode == console_switch ? ") BACK"
                                                                : "[ BACK");
    const double logo_h = logo ? logo->sprite_height() : 0;
    if (prompt_shown()) {
        const double cx = std::round(w().room_width() / 2.0);
        // In room pixels. With a 540 px room and screen, cameray -24 and a 200 px logo, the top is
        // 270 - 124 + 200 = 346 under the logo, else -24 + 270 - 124 + 200 + 30 = 352.
        const double top =
            l.prompt_under_logo ? w().room_height() / 2.0 - 124 + logo_h : vy + sh / 2 - 124 + logo_h + 30;
        menu::draw_text(c, l.prompt_font, cx, top, touch_to_start_text, rt::HAlign::Centre);
        // The change-user line keeps to the view, in any room size.
        if (xbox_can_start)
            menu::draw_text(c, l.prompt_font, change_user_x(), change_user_y(), change_user_text,
                            rt::HAlign::Centre);
    }
    draw_user(c, l.name_colour);
}

double title_earlier::change_user_x() const {
    return std::round(global.camerax + global.screen_width / 2);
}

double title_earlier::change_user_y() const {
    const double logo_h = logo ? logo->sprite_height() : 0;
    // Without prompt_under_logo this is 34 px below the prompt: both add 30, and -90 stands
    // against -124, giving 386 where the prompt is at 352.
    return global.cameray + global.screen_height / 2 - 90 + logo_h + (look().prompt_under_logo ? 0 : 30);
}

// --- the first game's title -----------------------------------------------------------------------------

title_earlier::Look title_k1::look() const {
    // The values go by position in Look: the block reveal is on, the spinning cover off, the room
    // changes 84 frames after the cover, origins are left alone and the prompt sits under the
    // logo.
    return {Game::first,
            "k1_title_theme",
            global.cutscene_font_blue,
            true,
            false,
            84,
            false,
            true,
            rt::make_colour(99, 176, 249)};
}

void title_k1::make_scenery() {
    clouds_width = 960;
    const double sw = global.screen_width, sh = global.screen_height;
    const double rw = w().room_width(), rh = w().room_height();
    // Worked out from the centre given to title_camera rather than read from the camera globals.
    // With a 960 by 540 room and screen the left is 0 and the bottom 516, so the corners are
    // placed at y 196.
    const double view_left = rw / 2 - sw / 2, view_bottom = rh / 2 - 24 + sh / 2;
    w().create_on_layer<k1_title_left_corner>(view_left, view_bottom - 320, "Instances");
    w().create_on_layer<k1_title_right_corner>(view_left + sw - 416, view_bottom - 320, "Instances");
    double wx = -2;
    for (int i = 0; i < 4; ++i) {
        title_water* water = w().create_on_layer<title_water>(wx, view_bottom - 50, "BackInstances");
        wx += water->sprite_width();
    }
    logo = w().create_on_layer<logo_k1>(rw / 2 - 145, rh / 2 - 124, "Instances");
    // The extra band fills the right side while the first drifts off the left: a 960 px room gets
    // two, at 0 and 960.
    const int bands = static_cast<int>(std::ceil(rw / 960)) + 1;
    for (int i = 0; i < bands; ++i) {
        w().create_on_layer<title_front_clouds>(960.0 * i, view_bottom - 318, "Clouds");
        w().create_on_layer<title_back_clouds_k1>(960.0 * i, view_bottom - 318, "BackClouds");
    }
}

void title_k1::start_show() {
    logo_k1* l = static_cast<logo_k1*>(logo.get());
    if (!l) return;
    // The logo loses its hero in the same step as the leaping one is created over it, so he isn't
    // seen twice.
    l->show_without_hero();
    jumping_kibbet = w().create<::jumping_kibbet>(l->x + 76, l->y + 6, l->depth + 1);
    w().audio().stop_all();
    play_effect(pop_sound);
    w().tweens().y_by(*jumping_kibbet.get(), -120, rise_frames, rt::Ease::OutQuad);
    alarm[al_show] = jump_image_after;
    alarm[al_show2] = fall_after;
}

void title_k1::on_alarm(int n) {
    switch (n) {
    case al_show:
        if (auto* k = static_cast<::jumping_kibbet*>(jumping_kibbet.get())) k->show_jump();
        return;
    case al_show2: {
        const double sh = global.screen_height;
        if (rt::Entity* k = jumping_kibbet.get()) {
            // The hero rose at the logo's depth plus 1; minus 1 moves him to its other side for
            // the fall.
            k->depth = logo ? logo->depth - 1 : k->depth;
            // Falls to 10 px below the view in a time that grows with the screen height: 540 / 600
            // * 60 = 54 frames.
            w().tweens().y_to(*k, global.cameray + sh + 10, sh / 600 * 60, rt::Ease::InQuad);
        }
        // The added 0.1 is 6 frames: at height 540 the cover comes 60 frames from here, 6 after
        // the fall ends and 90 after start().
        alarm[al_cover] = (sh / 600 + 0.1) * 60;
        return;
    }
    default:
        title_earlier::on_alarm(n);
    }
}

// Front bands move a pixel every frame, back bands every other frame, as the frames are drawn; a band gone
// off the left comes back on the right.
void title_k1::on_frame_end() {
    back_clouds_pacer = !back_clouds_pacer;
    const double wrap_to = 960 * std::ceil(global.screen_width / 960);
    auto drift = [&](rt::Entity& band) {
        band.x -= 1;
        // With a 960 px screen a band at -960 goes to 960, just right of the one that has reached
        // 0.
        if (band.x <= -960) band.x = wrap_to;
    };
    for (title_front_clouds* b : w().all<title_front_clouds>())
        drift(*b);
    if (back_clouds_pacer)
        for (title_back_clouds_k1* b : w().all<title_back_clouds_k1>())
            drift(*b);
}

void logo_k1::show_without_hero() {
    sprite_index = rt::sprites().require(logo_k1_without_hero);
}

void jumping_kibbet::on_create() {
    const double half = sprite_width() / 2;
    const double px = x + half - 8, py = y + half - 8;
    for (int side : {-1, 1}) {
        puff* p = spawn_puff(px + 32 * side, py, depth + 1, big_dirt_puff,
                             {64.0 * side, -64, 18, rt::Ease::OutBack});
        if (p) p->depth = 0;
    }
}

void jumping_kibbet::show_jump() {
    sprite_index = rt::sprites().require(jumping_kibbet_jump);
    image_index = 0;
}

// --- the second and third games' titles -----------------------------------------------------------------

title_earlier::Look title_k2::look() const {
    return {Game::second, "k2_title_theme", global.cutscene_font_shadow, false, true, 120, true,
            false,        0xFFFFFF};
}

// The logo and the back cloud bands, 480 px apart (camerax and cameray are still 0 here).
template <class Logo, class Clouds> void title_k2::place_logo_and_clouds() {
    clouds_width = 480;
    const double rw = w().room_width(), rh = w().room_height();
    logo = w().create<Logo>(rw / 2 - 204, rh / 2 - 148, -5);
    const int bands = static_cast<int>(std::ceil(rw / clouds_width)) + 1;
    for (int i = 0; i < bands; ++i)
        w().create_on_layer<Clouds>(clouds_width * i, global.screen_height - 352, "BackClouds");
}

void title_k2::make_scenery() {
    place_logo_and_clouds<logo_k2, title_back_clouds>();
    alarm[al_leaves] = 24;
}

void title_k2::start_show() {
    w().audio().stop_all();
    play_effect(pop_sound);
    alarm[al_cover] = titles::cover_after;
}

void title_k2::on_alarm(int n) {
    if (n != al_leaves) {
        title_earlier::on_alarm(n);
        return;
    }
    if (w().layer("Leaves")) {
        const int count = w().random().irandom_range(0, 3);
        for (int i = 0; i < count; ++i)
            w().create_on_layer<title_leaf>(
                global.camerax + global.screen_width + w().random().irandom_range(0, 64),
                w().random().random_range(global.cameray, global.cameray + global.screen_height - 96),
                "Leaves");
    }
    alarm[al_leaves] = 24;
}

// The back bands move a pixel every other frame (the first included) as the frames are drawn, wrapping by
// the view.
void title_k2::on_frame_end() {
    // title_k3 has no drift of its own: its clouds derive from title_back_clouds and rely on this
    // loop.
    back_clouds_pacer = !back_clouds_pacer;
    if (back_clouds_pacer)
        for (title_back_clouds* b : w().all<title_back_clouds>()) {
            b->x -= 1;
            if (b->x <= global.camerax - clouds_width)
                b->x = global.camerax + clouds_width * std::ceil(global.screen_width / clouds_width);
        }
}

title_earlier::Look title_k3::look() const {
    // Repeats the second game's values instead of inheriting them, so a change meant for both
    // looks has to be made in each.
    return {Game::third, "k3_title_theme", global.cutscene_font_shadow, false, true, 120, true,
            false,       0xFFFFFF};
}

void title_k3::make_scenery() {
    // al_leaves isn't armed here, so the inherited leaf alarm stays idle.
    place_logo_and_clouds<logo_k3, title_back_clouds_k3>();
}

// --- drifting props -------------------------------------------------------------------------------------

void title_back_clouds::on_step() {
    y = global.cameray + global.screen_height - 452;
}

void title_leaf::on_create() {
    hspeed = -(1.5 + w().random().random_range(0, 1.5));
    vspeed = 0.4;
    image_speed = 0.25;
}

void title_leaf::on_step() {
    sway += 0.08;
    // The sine swings the fall speed between -0.2 and 1, so a leaf briefly rises; at 0.08 a step
    // one sway takes about 79 steps.
    vspeed = 0.4 + std::sin(sway) * 0.6;
    // New leaves keep coming, so those out of view are removed; the 64 px let the image clear the
    // edge first.
    if (x < global.camerax - 64) destroy();
}
