/*
 * Runs the collection's title screen and the ripple of its sea. On creation the title resets the
 * view and the audio, then builds its camera, frame and logo. Keys, pads and touches all lead to
 * start(), which begins the wipe and sets an alarm that changes to the game selection. The ripple
 * is separate: a clock swings back and forth in the step, and the draw uses it to shift rows of
 * the finished picture.
 */
#include "frontend/title.h"

#include "frontend/menu_common.h"
#include "frontend/title_k4.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shared/sibling_sprites.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>
#include <numbers>

RT_TYPE(kc_logo, bobbing) {
    t.sprite("kc_logo");
}
// xbox_can_start is declared as a field so that the game shell can read it by name.
RT_TYPE(title, title_frame) {
    t.field("xbox_can_start", &title::xbox_can_start, false);
}
RT_TYPE(sea_shader, rt::Entity) {}

using menu::w;

namespace {
const rt::SoundName collection_theme("kc_title_theme");
const rt::SoundName woosh_sound("woosh");
} // namespace

namespace collection {
double prompt_top(double logo_height) {
    // With cameray 0, a screen height of 540 and a logo 200 high this gives 270 - 124 + 200 + 30 =
    // 376.
    return global.cameray + global.screen_height / 2 - 124 + logo_height + 30;
}
} // namespace collection

void kc_logo::on_create() {
    start_bob(1, 0, 4);
}

// --- the title ------------------------------------------------------------------------------------------

void title::on_create() {
    fade_actor = w().create<sea_light_fade>(0, 0, 0);
    global.game_paused = false;
    restore_sibling_origins();
    global.camerax = 0;
    global.cameray = 0;
    w().create<title_camera>(w().room_width() / 2.0, w().room_height() / 2.0 - 24, 0);
    open_frame();
    // This has to come before the theme is started, or it would silence the theme as well.
    w().audio().stop_all();
    logo = w().create<kc_logo>(w().room_width() / 2.0, w().room_height() / 2.0 - 50, -5);
    if (!global.music_disabled) w().audio().loop(collection_theme);
    start_title_transition_in();
}

void title::on_alarm(int n) {
    // The frame gets each alarm first, and only those it does not take are looked at here.
    if (frame_alarm(n)) return;
    if (n == al_select) {
        global.start_overworld_music = true;
        w().goto_room("GameSelect");
    }
}

void title::start() {
    if (!input_live()) return;
    can_start = false;
    // From here on the step skips pads and touches, even in the same step when Enter made the
    // start. The room changes only when al_select runs out, which leaves time for the wipe.
    go = true;
    play_effect(woosh_sound);
    start_wipe_out_up();
    alarm[al_select] = collection::select_after;
}

void title::on_step() {
    const rt::Input& in = w().input();
    if (global.console_mode == console_store) touch_to_start_text = titles::prompt_text();
    // Keys are events of their own: they act even while the account picker is open.
    if (in.key_pressed(rt::Key::Enter)) start();
    if (in.key_pressed(rt::Key::Escape) && input_live()) w().request_exit();
    // While the account picker is open nothing else of the step runs.
    if (showing_account_picker) return;
    if (!go) {
        read_pads();
        fetch_user();
        if (global.console_mode == console_store && !global.keyboard_mode && input_live() &&
            in.pad_released(global.pad(), menu::back_button()))
            w().request_exit();
        double tx = 0, ty = 0;
        // Touches in the top 64 of the view do not start the game, which keeps the corner with the
        // settings button free. While the popup is open, taps on it do not start the game either.
        if (global.mobile && !settings_open && menu::touch_began(tx, ty) && ty > global.cameray + 64) start();
    }

    // The fade actor's x serves as a percentage: x 50 gives alpha 0.5. Without the actor the layer
    // is invisible.
    if (rt::Layer* l = w().layer("Background_2")) l->data.alpha = fade_actor ? fade_actor->x * 0.01 : 0;
    if (rt::Layer* l = w().layer("Backgrounds_1")) l->data.y = global.cameray + global.screen_height - 344;
    if (rt::Layer* l = w().layer("Backgrounds_2")) l->data.x = global.camerax + global.screen_width / 2 - 544;
}

void title::on_end_step() {
    follow_view_layers();
}

void title::on_draw(rt::Canvas& c) {
    const double vx = global.camerax, vy = global.cameray;
    if (prompt_shown()) {
        // Without a logo its height counts as 0, so the prompt moves up instead of failing.
        const double logo_h = logo ? logo->sprite_height() : 0;
        const double cx = std::round(vx + global.screen_width / 2);
        const double top = collection::prompt_top(logo_h);
        menu::draw_text(c, global.cutscene_font_white, cx, top, touch_to_start_text, rt::HAlign::Centre);
        if (xbox_can_start)
            menu::draw_text(c, global.cutscene_font_white, cx, top + 34, change_user_text,
                            rt::HAlign::Centre);
    }
    draw_user(c);
    if (global.console_mode == console_store && input_live())
        menu::draw_text(c, global.cutscene_font_white, vx + 16, vy + 16,
                        global.keyboard_mode ? "# EXIT" : "[ EXIT");
}

// --- the sea ripple -------------------------------------------------------------------------------------

void sea_shader::on_create() {
    time = 0;
    speed = 20;
    rising = true;
}

void sea_shader::on_step() {
    // The clock swings between about 0 and 50000. The speed changes by only 1 a step, so each turn
    // is smooth and overshoots: after reaching 50000 at speed 20, time runs on by 19 + 18 + ... +
    // 1 = 190 before it comes back. The rising flag keeps the overshoot from flipping the
    // direction again.
    if (rising && time >= 50000)
        rising = false;
    else if (!rising && time <= 0)
        rising = true;
    speed = rising ? std::min(speed + 1, 20.0) : std::max(speed - 1, -20.0);
    time += speed;
}

namespace {

// The sea's rows sway sideways, more the nearer they are to the bottom; the sky above the horizon (three
// fifths down the screen) stays still. `offset` is the view's top in screen heights, so the swell keeps
// its place in the room.
void ripple_sea(rt::Image& img, double time, double offset) {
    const int w = img.width, h = img.height;
    if (w <= 0 || h <= 0) return;
    const int horizon = h * 3 / 5;
    std::vector<rt::Pixel> row(static_cast<std::size_t>(w));
    for (int r = horizon; r < h; ++r) {
        const double depth = static_cast<double>(r - horizon) / std::max(1, h - horizon);
        // The amplitude grows from 1 at the horizon to just under 3.5 at the bottom, so after
        // rounding a row moves by at most 3 pixels. At full speed time * 0.004 advances by 0.08 a
        // step, about 79 steps for one sway.
        const double amplitude = 1 + 2.5 * depth;
        const int shift = static_cast<int>(std::lround(
            amplitude * std::sin(0.11 * (r + offset * h) + time * 0.004 + depth * std::numbers::pi)));
        if (shift == 0) continue;
        rt::Pixel* line = img.pixels.data() + static_cast<std::size_t>(r) * w;
        // The row is copied first because it is rewritten in place; reading from the line itself
        // would pick up pixels already moved. The clamp repeats the edge pixel where the shift
        // leaves a gap.
        std::copy(line, line + w, row.begin());
        for (int x = 0; x < w; ++x)
            line[x] = row[static_cast<std::size_t>(std::clamp(x - shift, 0, w - 1))];
    }
}

} // namespace

void sea_shader::on_draw_gui(rt::Canvas& c) {
    // On the title the ripple pauses while the settings popup is open, so the panel is not
    // distorted; in other rooms it always runs.
    if (w().room_name() == "Title")
        if (const title* t = w().first<title>(); t && t->settings_open) return;
    ripple_sea(c.frame(), time, global.cameray / global.screen_height);
}
