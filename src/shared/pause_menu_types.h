#pragma once
// The pause menu's types (built with the front end), for the folders that freeze, wake and close it: the
// menu, its panel and its buttons, in the order closing the menu removes them.
#include "runtime/types.h"

#include <array>

extern const std::array<const rt::LateType*, 8> pause_menu_types;
