#include "shell/button_glyphs.h"

#include "shell/global.h"

std::string button_glyph(PromptButton b, bool level_select_panel) {
    const int i = static_cast<int>(b);
    const int mode = global.console_mode;
    if (mode == 0 || (mode == 4 && !global.keyboard_mode)) return std::string(1, "{[]}"[i]);
    if (mode == 4) return std::string(1, "$#^+"[i]);
    if (mode == 1) return std::string(1, "`-~="[i]);
    if (mode == 2 || (mode == 20 && level_select_panel)) return std::string(1, "()*&"[i]);
    return "";
}
