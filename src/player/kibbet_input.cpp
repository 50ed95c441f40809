// The hero's input: touch screen, keyboard and the player's gamepad, reduced at the start of every step
// to a steering direction, a jump press and a jump release.
#include "player/hints.h"
#include "player/kibbet.h"
#include "shared/console_modes.h"
#include "shell/global.h"

using rt::Key;
using rt::PadAxis;
using rt::PadButton;

void kibbet::phase_touch_scan() {
    rt::World& w = rt::world();
    const rt::Input& in = w.input();
    const int pad = global.pad();

    bool touch_left = false, touch_right = false, touch_press = false, touch_release = false;
    if (global.mobile) {
        // The split between steering left and right: the hint's centre on the screen when it exists.
        touch_x = global.camerax + 200;
        if (direction_hint_display* h = direction_hint.get())
            touch_x = global.camerax + h->x + h->sprite_width() / 2;
        const double middle = global.camerax + global.screen_width / 2;
        const bool waiting = !has_entered && !entrance_tween;
        for (int i = 0; i < rt::touch_points; ++i) {
            const rt::Touch& t = in.touch(i);
            const double tx = w.touch_room_x(i);
            if (t.held && has_entered && tx < middle) {
                if (tx > touch_x)
                    touch_right = true;
                else
                    touch_left = true;
            }
            if (t.pressed && (tx > middle || waiting)) touch_press = true;
            if (t.released && (tx > middle || waiting)) touch_release = true;
        }
    }

    // Right wins when both directions are asked for, from any mix of devices.
    const double stick = in.pad_axis(pad, PadAxis::LeftH);
    const bool right = stick > 0.4 || in.pad_held(pad, PadButton::DpadRight) || in.key_held(Key::Right) ||
                       in.key_held(Key::D) || touch_right;
    const bool left = stick < -0.4 || in.pad_held(pad, PadButton::DpadLeft) || in.key_held(Key::Left) ||
                      in.key_held(Key::A) || touch_left;
    if (right) {
        right_touch_is_down = true;
        left_touch_is_down = false;
    } else if (left) {
        left_touch_is_down = true;
        right_touch_is_down = false;
    } else {
        left_touch_is_down = right_touch_is_down = false;
    }

    // The handheld console jumps with the right face button instead of the bottom one.
    const PadButton jump_button =
        global.console_mode == console_switch ? PadButton::FaceRight : PadButton::FaceDown;
    jump_pressed_now = in.pad_pressed(pad, jump_button) || in.key_pressed(Key::Space) || touch_press;
    jump_released_now = in.pad_released(pad, jump_button) || in.key_released(Key::Space) || touch_release;

    if (grunce_rules()) grunce_input();
    // Kept for the alternate hero: the direction as last set.
    left_pressed = left_touch_is_down;
    right_pressed = right_touch_is_down;
}
