/*
 * Translates SDL key, controller button and stick axis codes into the game's own enums through
 * three independent lookups that share no state. Each returns nullopt for a code it does not map,
 * so callers must test the result before using it. Several SDL codes can land on one game key, so
 * the mapping cannot be reversed.
 */
#include "platform/sdl_keys.h"

namespace platform {

std::optional<rt::Key> key_from_sdl(SDL_Keycode code) {
    using rt::Key;
    // SDL gives letters their ASCII values, so an offset is enough as long as Key keeps A to Z in
    // unbroken order: SDLK_c is 2 past SDLK_a and gives Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape; // a phone's back button
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    // Both sides share one key, so the result alone cannot tell a caller which side was pressed or
    // released.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Control;
    // Keypad digits have codes outside the SDLK_0 to SDLK_9 range tested above, and SDL puts KP_0
    // after KP_9, so each is mapped by hand.
    case SDLK_KP_0:
        return Key::Num0;
    case SDLK_KP_1:
        return Key::Num1;
    case SDLK_KP_2:
        return Key::Num2;
    case SDLK_KP_3:
        return Key::Num3;
    case SDLK_KP_4:
        return Key::Num4;
    case SDLK_KP_5:
        return Key::Num5;
    case SDLK_KP_6:
        return Key::Num6;
    case SDLK_KP_7:
        return Key::Num7;
    case SDLK_KP_8:
        return Key::Num8;
    case SDLK_KP_9:
        return Key::Num9;
    default:
        return std::nullopt;
    }
}

std::optional<rt::PadButton> pad_button_from_sdl(SDL_GameControllerButton button) {
    using rt::PadButton;
    switch (button) {
    // SDL's letters become positions: A is the bottom face button, Y the top one.
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::FaceDown;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::FaceRight;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::FaceLeft;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::FaceUp;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::ShoulderL;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::ShoulderR;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Select;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::StickL;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::StickR;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    // SDL reports the triggers as axes, so they do not come through here.
    default:
        return std::nullopt;
    }
}

std::optional<rt::PadAxis> pad_axis_from_sdl(SDL_GameControllerAxis axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return rt::PadAxis::LeftH;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return rt::PadAxis::LeftV;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return rt::PadAxis::RightH;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return rt::PadAxis::RightV;
    default:
        return std::nullopt; // the triggers are buttons here
    }
}

} // namespace platform
