/*
 * Lets the player pick one of three games by pad, keys or touch, then enters the room that belongs
 * to it. The step turns input into calls to move(), choose() and back(), which user events can
 * also reach. move() changes the selection and highlight() shows it on the buttons. choose() and
 * back() set the destination and end in leave(), which starts a chain of two alarms: the first
 * covers the screen, the second changes the room. Both do nothing when live() is false.
 */
#include "frontend/game_select.h"

#include "frontend/menu_common.h"
#include "frontend/title_k4.h"
#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>

RT_TYPE(kc_k1_button, kc_game_button) {
    t.sprite("kc_k1_button");
}
RT_TYPE(kc_k2_button, kc_game_button) {
    t.sprite("kc_k2_button");
}
RT_TYPE(kc_k3_button, kc_game_button) {
    t.sprite("kc_k3_button");
}
RT_TYPE(select_game_text, rt::Entity) {
    t.sprite("select_game_text");
}
RT_TYPE(exit_button, rt::Entity) {
    t.sprite("exit_button");
}
RT_TYPE(gameselect, rt::Entity) {}

using menu::w;

namespace {
const rt::SoundName bounce_sound("bounce");
const rt::SpriteName exit_plain("exit_button");
const rt::SpriteName exit_pressed("exit_button_pressed");
// The press test and the held test share this limit, so a stick that starts a move also counts as
// held later in the same step.
constexpr double stick_dead = 0.2;
} // namespace

namespace gameselect_rules {

// selected counts from 1, and the clamp turns 0 into the first game and 5 into the third. The
// table is static, so the returned reference stays valid after the call; choose() keeps one.
const GameChoice& game_choice(int selected) {
    static const GameChoice choices[3] = {{-224, "kibbet1", "K1LoadingScene"},
                                          {0, "kibbet2", "K2LoadingScene"},
                                          {224, "kibbet3", "K3LoadingScene"}};
    return choices[std::clamp(selected, 1, 3) - 1];
}

double repeat_after() {
    // press_timer grows by one per step, so a stepadjust of 2 doubles the count to 16.
    return 8 * global.stepadjust;
}

std::string prompt_text() {
    if (global.mobile) return "";
    switch (global.console_mode) {
    case console_xbox:
        return "{ SELECT    [ BACK";
    case console_playstation:
        return "` SELECT    - BACK";
    case console_switch:
        return "( SELECT    ) BACK";
    case console_store:
        return global.keyboard_mode ? "$ SELECT    # BACK" : "{ SELECT    [ BACK";
    default:
        return " ";
    }
}

} // namespace gameselect_rules

// --- buttons ---------------------------------------------------------------------------------------------

void kc_game_button::set_up(const rt::SpriteName& plain, const rt::SpriteName& selected, double first_bob) {
    // Both sprites must be looked up before show_selected(false), which reads plain_. The three
    // buttons pass 6, 18 and 30 as first_bob, so their bobs are 12 apart.
    plain_ = rt::sprites().require(plain);
    selected_ = rt::sprites().require(selected);
    show_selected(false);
    start_bob(first_bob, 0, 8, 42, 48);
}

void kc_game_button::show_selected(bool on) {
    // highlight() compares this flag to see what has to change, so the sprite should be switched
    // only through here to keep the two in step.
    selected_art = on;
    sprite_index = on ? selected_ : plain_;
}

namespace {
const rt::SpriteName k1_plain("kc_k1_button"), k1_selected("kc_k1_button_selected");
const rt::SpriteName k2_plain("kc_k2_button"), k2_selected("kc_k2_button_selected");
const rt::SpriteName k3_plain("kc_k3_button"), k3_selected("kc_k3_button_selected");
} // namespace

void kc_k1_button::on_create() {
    set_up(k1_plain, k1_selected, 6);
}
void kc_k2_button::on_create() {
    set_up(k2_plain, k2_selected, 18);
}
void kc_k3_button::on_create() {
    set_up(k3_plain, k3_selected, 30);
}

void exit_button::on_create() {
    sprite_index = rt::sprites().require(exit_plain);
    // Places the button against the camera at once, without waiting for its first step.
    on_step();
}
void exit_button::show_pressed() {
    sprite_index = rt::sprites().require(exit_pressed);
}
void exit_button::on_step() {
    x = global.camerax + 16;
    y = global.cameray + 16;
}

// --- the select -----------------------------------------------------------------------------------------

bool gameselect::touch_only() const {
    // A mobile device with a controller does not count as touch only, so it still gets a
    // highlight.
    return global.mobile && !global.mobile_controller;
}

bool gameselect::left_held() const {
    const rt::Input& in = w().input();
    const int p = global.pad();
    return in.pad_held(p, rt::PadButton::DpadLeft) || in.key_held(rt::Key::Left) ||
           in.pad_axis(p, rt::PadAxis::LeftH) < -stick_dead;
}
bool gameselect::right_held() const {
    const rt::Input& in = w().input();
    const int p = global.pad();
    return in.pad_held(p, rt::PadButton::DpadRight) || in.key_held(rt::Key::Right) ||
           in.pad_axis(p, rt::PadAxis::LeftH) > stick_dead;
}

void gameselect::on_create() {
    selected = 1;
    scene_to_go = "Title";
    button_pressed = false;
    can_press_buttons = false;
    // Both start as held, and the first step clears whichever is not. A direction still held on
    // arrival stays set and has to wait out the repeat count.
    left_is_down = right_is_down = true;
    press_timer = 0;
    moving = false;
    global.last_stage_played = 0;
    global.camerax = 0;
    global.cameray = 0;
    const double cx = w().room_width() / 2.0, cy = w().room_height() / 2.0;
    w().create<title_camera>(cx, cy - 24, 0);
    w().create<select_game_text>(cx, cy - 232, depth);
    buttons[0] = w().create<kc_k1_button>(cx + gameselect_rules::game_choice(1).dx, cy - 20, depth);
    buttons[1] = w().create<kc_k2_button>(cx + gameselect_rules::game_choice(2).dx, cy - 20, depth);
    buttons[2] = w().create<kc_k3_button>(cx + gameselect_rules::game_choice(3).dx, cy - 20, depth);
    // With touch alone there is no current choice to mark, so all three show their selected art,
    // and highlight() leaves them that way.
    if (touch_only())
        for (auto& b : buttons)
            if (b) b->show_selected(true);
    highlight();
    alarm[al_live] = gameselect_rules::input_after;
    start_wipe_in_up();
    if (global.mobile)
        exit_button = w().create<::exit_button>(global.camerax + 16, global.cameray + 16, depth - 1);
}

void gameselect::on_alarm(int n) {
    switch (n) {
    case al_live:
        can_press_buttons = true;
        break;
    case al_unlock:
        moving = false;
        break;
    case al_cover:
        start_transition_out();
        // The room change is set only once the cover has begun, so the two delays run one after
        // the other.
        alarm[al_room] = gameselect_rules::room_after_cover;
        break;
    case al_room:
        w().goto_room(scene_to_go);
        break;
    default:
        break;
    }
}

void gameselect::on_user(int n) {
    switch (n) {
    case ev_highlight:
        highlight();
        break;
    case ev_choose:
        choose();
        break;
    case ev_move:
        move();
        break;
    case ev_back:
        back();
        break;
    default:
        break;
    }
}

void gameselect::on_step() {
    const rt::Input& in = w().input();
    const int p = global.pad();
    // The lambda lets a return end the input handling alone; the repeat code below it still runs
    // in that step.
    [&] {
        if (!live()) return;
        if (global.mobile) {
            // The exit button is tested before the games, and each hit returns, so one step acts
            // on one touch at most.
            if (exit_button && menu::touched(*exit_button.get())) {
                exit_button->show_pressed();
                back();
                menu::click();
                return;
            }
            for (int i = 0; i < 3; ++i)
                if (buttons[i] && menu::touched(*buttons[i].get())) {
                    selected = i + 1;
                    choose();
                    return;
                }
        }
        const double stick = in.pad_axis(p, rt::PadAxis::LeftH);
        if (in.pad_pressed(p, rt::PadButton::DpadLeft) || stick < -stick_dead ||
            in.key_pressed(rt::Key::Left)) {
            left_is_down = true;
            // A stick past the limit gets here in every step, unlike a key press. The timer test
            // lets only the first one move, and later moves are left to the repeat below.
            if (press_timer == 0) {
                press_timer = 1;
                move();
            }
        } else if (in.pad_pressed(p, rt::PadButton::DpadRight) || stick > stick_dead ||
                   in.key_pressed(rt::Key::Right)) {
            right_is_down = true;
            if (press_timer == 0) {
                press_timer = 1;
                move();
            }
        }
        if (in.pad_pressed(p, menu::confirm_button()) || in.key_pressed(rt::Key::Enter)) {
            choose();
            return;
        }
        if (in.pad_pressed(p, menu::back_button()) || in.pad_pressed(p, rt::PadButton::Start) ||
            in.key_pressed(rt::Key::Escape))
            back();
    }();

    // The repeat of a held direction runs whatever the state.
    if (left_is_down && !left_held()) left_is_down = false;
    if (right_is_down && !right_held()) right_is_down = false;
    if (left_is_down || right_is_down) {
        // With stepadjust 1 a press that moves leaves the timer at 1 after its own step. It
        // reaches 8 seven steps later, and the next step moves again, eight steps after the press.
        if (press_timer >= gameselect_rules::repeat_after()) {
            press_timer = 0;
            move();
        } else {
            press_timer += 1;
        }
    } else {
        press_timer = 0;
    }
}

void gameselect::move() {
    if (moving) return;
    moving = true;
    // The lock is taken before the direction is known, so a call with no direction down also
    // blocks further moves until al_unlock.
    alarm[al_unlock] = gameselect_rules::move_lock;
    int step = 0;
    // Left wins when both flags are set.
    if (left_is_down)
        step = -1;
    else if (right_is_down)
        step = 1;
    if (step == 0) return;
    press_timer = 0;
    selected += step;
    // The choice wraps round: left from 1 gives 0 and becomes 3, right from 3 gives 4 and becomes
    // 1.
    if (selected < 1) selected = 3;
    if (selected > 3) selected = 1;
    play_effect(bounce_sound);
    highlight();
}

void gameselect::highlight() {
    if (touch_only()) return;
    for (int i = 0; i < 3; ++i) {
        kc_game_button* b = buttons[i].get();
        if (!b) continue;
        // Only a button whose art differs from its new state is touched, so calling this again
        // does not restart the pop from 1.1 to 1.
        if (i + 1 == selected && !b->selected_art) {
            b->show_selected(true);
            b->image_xscale = b->image_yscale = 1.1;
            w().tweens().scale_to(*b, 1, 1, 12, rt::Ease::OutBack);
        } else if (i + 1 != selected && b->selected_art) {
            b->show_selected(false);
            b->image_xscale = b->image_yscale = 1;
        }
    }
}

void gameselect::choose() {
    // Comes before the live() test, so the vibration stops even when the choice is refused.
    stop_pad_vibration();
    if (!live()) return;
    // All audio stops before menu::click(), so the stop cannot cut off a sound started there.
    w().audio().stop_all();
    button_pressed = true;
    // Room and current_game come from the same row, which keeps the loading scene and the game in
    // agreement.
    const gameselect_rules::GameChoice& g = gameselect_rules::game_choice(selected);
    scene_to_go = g.room;
    global.current_game = g.current_game;
    menu::click();
    // selected must be 1 to 3 here, as it is used as an index without a check; on_step and move()
    // keep it so.
    if (kc_game_button* b = buttons[selected - 1].get()) {
        b->image_xscale = b->image_yscale = 0.7;
        w().tweens().scale_to(*b, 1, 1, 12, rt::Ease::OutBounce);
    }
    leave();
}

void gameselect::back() {
    if (!live()) return;
    button_pressed = true;
    // Sets the room again although creation chose the same one, so going back does not depend on
    // what happened to scene_to_go since.
    scene_to_go = "Title";
    leave();
}

void gameselect::leave() {
    alarm[al_cover] = gameselect_rules::cover_after;
}

void gameselect::on_draw(rt::Canvas& c) {
    if (global.mobile) return;
    // Placed from the camera, centred and 64 px above the lower edge of the view.
    menu::draw_text(c, global.cutscene_font_white, global.camerax + global.screen_width / 2,
                    global.cameray + global.screen_height - 64, gameselect_rules::prompt_text(),
                    rt::HAlign::Centre);
}
