/*
 * Prepares `global`, the view and the sprite fonts before play. The build mode is the shared
 * input: it decides `mobile` in `fit_view`, and `assign_defaults` copies it to `console_mode`. So
 * the mode is set first, then the view is fitted, then the defaults are assigned, which carry the
 * fitted values across the reset.
 */
#include "shell/start_up.h"

#include "runtime/canvas.h"
#include "runtime/names.h"
#include "runtime/sprite.h"
#include "runtime/world.h"
#include "shared/console_modes.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName font_dialog_sprite("font_dialog");
} // namespace

// A 1920 x 1080 display gives 540 * 1.778 = 960. A 1080 x 2400 one has aspect 0.45, raised to
// 0.49, so 264.6 rounds to 265. A height of zero or less avoids the division and also ends at 265.
int fitted_view_width(double display_width, double display_height) {
    double aspect = display_height > 0 ? display_width / display_height : 0;
    aspect = std::max(aspect, 0.49);
    return static_cast<int>(std::lround(540 * aspect));
}

namespace {
int g_build_console_mode = console_phone;
} // namespace

void set_build_console_mode(int mode) {
    g_build_console_mode = mode;
}

void fit_view() {
    auto& w = rt::world();
    global.mobile = g_build_console_mode == console_phone;
    // The view follows the display's shape, 540 px high.
    const int width = fitted_view_width(w.display().width, w.display().height);
    w.view().width = width;
    w.view().height = 540;
    global.screen_width = width;
    global.screen_height = 540;
}

// `reset_defaults` would wipe what `fit_view` stored, so the size and `mobile` are saved before it
// and written back after.
void assign_defaults() {
    const double width = global.screen_width, height = global.screen_height;
    const bool mobile = global.mobile;
    global.reset_defaults();
    global.mobile = mobile;
    global.screen_width = width;
    global.screen_height = height;
    // Reads the restored `mobile`, so it must stay below that assignment.
    global.interpolate = global.mobile;
    global.console_mode = g_build_console_mode;
    global.ps5 = false;
}

// Each character string must list the glyphs in the order of its strip's frames: the mono strip
// starts at 1 and the tiny one at 0, so their strings can't be swapped. Without purple,
// `cutscene_font_purple` keeps its value.
void build_sprite_fonts(bool with_purple) {
    auto font = [](const char* strip, const std::string& chars, int spacing) {
        return rt::font_add_sprite(rt::sprites().require(strip), chars, true, spacing);
    };
    global.cutscene_font_white = font("font_white", font_full_set, 2);
    global.cutscene_font_blue = font("font_blue", font_full_set, 2);
    global.cutscene_font_red = font("font_red", font_short_set, 2);
    global.cutscene_font_black = font("font_black", font_short_set, 2);
    global.cutscene_font_shadow = font("font_shadow", font_full_set, 0);
    if (with_purple) global.cutscene_font_purple = font("font_purple", font_full_set, -2);
    global.cutscene_font_mono = font("font_mono", "1234567890:", 2);
    global.font_tiny = font("font_tiny", "0123456789:", 2);
}

// The font is kept between calls and built again only when its id no longer names a font or the
// strip's id has changed. `find` is used rather than `require` because a missing strip is an
// accepted case here.
rt::FontId dialog_font() {
    static rt::FontId font = rt::no_font;
    const rt::SpriteId strip = rt::sprites().find(font_dialog_sprite);
    if (strip == rt::no_sprite) return rt::no_font;
    const rt::Font* made = rt::font_get(font);
    if (!made || made->strip != strip) {
        // The strip's frames, in this order (scripts/dialog_font.py draws them). Letters are 12 px wide
        // and 3 px apart, about the 16 px per character that the dialog box's line length assumes.
        static const std::string chars =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,!?'-:/%+ ";
        font = rt::font_add_sprite(strip, chars, true, 3);
    }
    return font;
}

void tablet_test() {
    global.tablet = rt::world().display().device_kind == 2;
}

void create_marker_file(const std::string& name) {
    rt::world().save_area().create_empty(name);
}
