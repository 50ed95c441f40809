#pragma once
// SDL key and controller button codes to the game's own.
#include "runtime/input.h"

#include <SDL.h>

#include <optional>

namespace platform {

std::optional<rt::Key> key_from_sdl(SDL_Keycode code);
std::optional<rt::PadButton> pad_button_from_sdl(SDL_GameControllerButton button);
std::optional<rt::PadAxis> pad_axis_from_sdl(SDL_GameControllerAxis axis);

} // namespace platform
