#pragma once
// The sprite-font characters that draw controller and keyboard buttons in prompts ("{ SELECT    [ BACK").
// Which ones a prompt uses depends on the platform mode and, in the desktop store build, on whether the
// keyboard is in use. The phone build draws none.
#include <string>

enum class PromptButton {
    confirm, // bottom face button (the right one on the Switch); Enter
    back,    // right face button (the bottom one on the Switch); Escape
    left,    // left face button (possum-mode toggle); P
    top      // top face button (timer toggle, change user); T
};

// The glyph of a button as a one-character text, or "" when this build shows none. The level-select
// panel also shows the Switch glyphs in console_switch_ini.
std::string button_glyph(PromptButton b, bool level_select_panel = false);
