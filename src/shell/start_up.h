#pragma once
// The start-up steps that every loading scene shares: the view fit, the defaults of `global`, the sprite
// fonts and the tablet test.
#include "runtime/canvas.h"

#include <string>

// The view width for a display: 540 px high, as wide as the display's aspect ratio (at least 0.49) allows.
int fitted_view_width(double display_width, double display_height);
// The platform mode this build runs as: 6 the phone build (the default), 4 the desktop store build. The
// program fixes it before the first room; the loading scenes give it to `console_mode`.
void set_build_console_mode(int mode);
// Sets `mobile`, fits the view to the display and stores its size in `screen_width` and `screen_height`.
void fit_view();
// Every field of `global` to its default for this build (console_phone, no PS5, smooth scaling on the
// phone); the view size, when fitted before, is kept.
void assign_defaults();
// The eight sprite fonts (seven without the purple one).
void build_sprite_fonts(bool with_purple = true);
// The dialog font of the conversations and of the console error panels' titles: our own pixel letters,
// built from the strip "font_dialog" when first asked for (no font when the table lacks the strip).
rt::FontId dialog_font();
// `tablet` from the platform's device kind (2 is a tablet).
void tablet_test();
// Creates the empty marker file when it is missing.
void create_marker_file(const std::string& name);

// The character sets of the sprite fonts.
inline const std::string font_full_set = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890:/!.,{[]}=~`-% ()&*#$^+";
inline const std::string font_short_set = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890:/!.,{[]}=~`-% ";
