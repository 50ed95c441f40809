/*
 * Chooses a string by platform mode and picks one character from it by the button's enum value, so
 * the strings must keep the order of PromptButton: confirm, back, left, top.
 */
#include "shell/button_glyphs.h"

#include "shared/console_modes.h"
#include "shell/global.h"

std::string button_glyph(PromptButton b, bool level_select_panel) {
    const int i = static_cast<int>(b);
    const int mode = global.console_mode;
    if (mode == console_xbox || (mode == console_store && !global.keyboard_mode))
        return std::string(1, "{[]}"[i]);
    if (mode == console_store) return std::string(1, "$#^+"[i]);
    if (mode == console_playstation) return std::string(1, "`-~="[i]);
    if (mode == console_switch || (mode == console_switch_ini && level_select_panel))
        return std::string(1, "()*&"[i]);
    return "";
}
