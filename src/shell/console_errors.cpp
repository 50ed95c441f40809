/*
 * Shows console errors as a dimming backdrop and a panel that drops in and waits for a button. The
 * backdrop creates its panel through make_panel and links the two; the panel silences the game,
 * accepts input after 6 frames, and on confirmation clears the error and sets alarm 1. That alarm
 * either enters the room "Title", for the user error, or destroys both objects.
 */
#include "shell/console_errors.h"

#include "runtime/canvas.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shell/console_services.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "shell/start_up.h"

namespace {
const rt::SoundName click_sound("click");
} // namespace

RT_TYPE(user_error, error_backdrop) {
    t.sprite("console_error_dim");
}
RT_TYPE(controller_error_overlay, error_backdrop) {
    t.sprite("console_error_dim");
}
RT_TYPE(save_corrupt, error_backdrop) {
    t.sprite("console_error_dim");
}
RT_TYPE(save_full, error_backdrop) {
    t.sprite("console_error_dim");
}
RT_TYPE(user_error_inner, error_panel) {
    t.sprite("console_error_panel");
}
RT_TYPE(controller_error_inner, error_panel) {
    t.sprite("console_error_panel");
}
RT_TYPE(save_corrupt_inner, error_panel) {
    t.sprite("console_error_panel");
}
RT_TYPE(save_full_inner, error_panel) {
    t.sprite("console_error_panel");
}

// --- backdrop ------------------------------------------------------------------------------------------

void error_backdrop::on_create() {
    // Runs 5 px past each edge: the corner is moved out by 5 and the size grows by 10.
    auto& w = rt::world();
    const double W = global.screen_width, H = global.screen_height;
    x = global.camerax - 5;
    y = global.cameray - 5;
    if (sprite_index != rt::no_sprite) {
        const rt::Sprite& s = rt::sprites().get(sprite_index);
        image_xscale = (W + 10) / s.width;
        image_yscale = (H + 10) / s.height;
    }
    image_alpha = 0;
    w.tweens().fade_to(*this, 0.86, 24, rt::Ease::InOutQuad);
    error_panel* p = make_panel(global.camerax + W / 2, global.cameray - 126);
    // The link the panel later follows to destroy the backdrop along with itself.
    p->backdrop = this;
    inner = p;
    // Drops from 126 px above the view's top: with H 270 and cameray 0, from y -126 to 135 - 56 =
    // 79. The target is fixed here and does not follow the camera, as the backdrop does.
    w.tweens().y_to(*p, global.cameray + H / 2 - 56, 42, rt::Ease::OutBounce);
}

void error_backdrop::on_step() {
    x = global.camerax - 5;
    y = global.cameray - 5;
}

error_panel* user_error::make_panel(double px, double py) {
    return rt::world().create<user_error_inner>(px, py, panel_depth());
}
error_panel* controller_error_overlay::make_panel(double px, double py) {
    return rt::world().create<controller_error_inner>(px, py, panel_depth());
}
error_panel* save_corrupt::make_panel(double px, double py) {
    return rt::world().create<save_corrupt_inner>(px, py, panel_depth());
}
error_panel* save_full::make_panel(double px, double py) {
    return rt::world().create<save_full_inner>(px, py, panel_depth());
}

// --- panel ---------------------------------------------------------------------------------------------

std::string error_panel::prompt() const {
    // Face button 1: the Xbox-style glyph on Xbox, the PlayStation-style one elsewhere.
    return std::string("PRESS ") + (global.console_mode == console_xbox ? "{" : "`") + " TO " +
           prompt_action();
}

void error_panel::on_create() {
    auto& w = rt::world();
    if (kind() == Kind::controller)
        w.audio().set_master(0); // everything plays on, unheard
    else
        w.audio().stop_all();
    stop_pad_vibration();
    alarm[0] = 6;
}

void error_panel::on_alarm(int n) {
    auto& w = rt::world();
    if (n == 0) {
        can_press_buttons = true;
    } else if (n == 1) {
        if (kind() == Kind::user) {
            // Both objects are left in place here; the error was already cleared in on_step.
            w.goto_room("Title");
            return;
        }
        clear_console_error();
        // Undoes the mute from on_create; the other kinds stopped their sounds, and nothing here
        // restarts them.
        if (kind() == Kind::controller) w.audio().set_master(1);
        if (rt::Entity* b = backdrop.get()) b->destroy();
        destroy();
    }
}

void error_panel::on_step() {
    // button_pressed lets one confirmation through, so further presses during the 6 frames before
    // alarm 1 cannot restart that countdown.
    if (!can_press_buttons || button_pressed) return;
    auto& w = rt::world();
    auto& in = w.input();
    bool confirmed = false;
    if (kind() != Kind::user && global.console_mode == console_xbox) {
        // Any pad of the signed-in user may confirm, and becomes the player's.
        for (int slot = 0; slot < rt::pad_slots && !confirmed; ++slot) {
            // A pad counts only if its user is active_user; the first such pad to release the
            // button wins, as the loop ends on confirmation.
            if (!in.pad_connected(slot) || console_services().pad_user(slot) != global.active_user) continue;
            if (in.pad_released(slot, rt::PadButton::FaceDown)) {
                confirmed = true;
                global.playing_index = slot;
            }
        }
    } else if (in.pad_pressed(global.pad(), rt::PadButton::FaceDown)) {
        // Has to come before play_effect below, or it would cut off the click too.
        if (kind() == Kind::user) w.audio().stop_all();
        confirmed = true;
    }
    if (!confirmed) return;
    button_pressed = true;
    play_effect(click_sound);
    clear_console_error();
    alarm[1] = 6;
}

void error_panel::on_draw(rt::Canvas& c) {
    // Texts only: the title in the dialog font with a black shadow 2 px below it, the prompt in the white
    // sprite font.
    const double cx = x + sprite_width() / 2;
    c.set_halign(rt::HAlign::Centre);
    c.set_valign(rt::VAlign::Top);
    c.set_alpha(1);
    c.set_font(dialog_font());
    c.set_colour(rt::colour::black);
    c.draw_text(cx, y + 32, title());
    c.set_colour(rt::colour::white);
    c.draw_text(cx, y + 30, title());
    c.set_font(global.cutscene_font_white);
    c.draw_text(cx, y + 64, prompt());
    // Only the horizontal alignment is put back; the font, colour and vertical alignment stay as
    // set here.
    c.set_halign(rt::HAlign::Left);
}
