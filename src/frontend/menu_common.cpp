/*
 * Gives the menu screens their shared input tests, sound and gain calls, text drawing and focus
 * ring, and runs the black dim behind a menu. The button choice and the text filter are worked out
 * from global on each call, so a change of console mode shows at once. The drawing helpers put
 * back the canvas settings they change. menu_dim gets its alpha from tweens and its position from
 * its end step.
 */
#include "frontend/menu_common.h"

#include "runtime/names.h"
#include "shared/console_modes.h"
#include "shared/worlds.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace menu {

rt::World& w() {
    return rt::world();
}

int first_held(bool left, bool right, bool up, bool down) {
    if (left) return 0;
    if (right) return 1;
    if (up) return 2;
    if (down) return 3;
    return -1;
}

namespace {
const rt::SoundName ui_click_sound("ui_click");
} // namespace

void click() {
    play_effect(ui_click_sound);
}

rt::PadButton confirm_button() {
    return global.console_mode == console_switch ? rt::PadButton::FaceRight : rt::PadButton::FaceDown;
}

rt::PadButton back_button() {
    return global.console_mode == console_switch ? rt::PadButton::FaceDown : rt::PadButton::FaceRight;
}

bool touched(const rt::Entity& e) {
    const rt::Box b = e.box();
    for (int i = 0; i < rt::touch_points; ++i)
        if (w().input().touch(i).pressed && b.contains(w().touch_room_x(i), w().touch_room_y(i))) return true;
    return false;
}

bool touch_began(double& x, double& y) {
    for (int i = 0; i < rt::touch_points; ++i)
        if (w().input().touch(i).pressed) {
            x = w().touch_room_x(i);
            y = w().touch_room_y(i);
            return true;
        }
    return false;
}

void set_gains(const std::vector<std::string>& names, double gain) {
    for (const std::string& n : names)
        w().audio().set_gain(n, gain);
}

// The list is built on the first call and the same vector is returned afterwards. It runs from the
// ending theme through each world's theme in table order to the boss theme.
const std::vector<std::string>& lowered_themes() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> themes = {"k4_ending_theme"};
        for (const WorldInfo& world : worlds)
            themes.emplace_back(world.theme);
        themes.emplace_back("k4_boss_theme");
        return themes;
    }();
    return v;
}

std::string map_of_level(double n) {
    return world_of_level(n).map_room;
}

// The height test counts only in Switch mode, while interpolate is enough alone: a Switch display
// 720 high filters, one 1080 high does so only with interpolate set.
bool text_filter() {
    return (global.console_mode == console_switch && w().display().height < 800) || global.interpolate;
}

void draw_focus_ring(rt::Canvas& c, const rt::Entity& e) {
    if (e.sprite_index == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(e.sprite_index);
    const double left = e.x - s.xorigin * e.image_xscale;
    const double top = e.y - s.yorigin * e.image_yscale;
    const double right = left + e.sprite_width(), bottom = top + e.sprite_height();
    const std::uint32_t before = c.colour();
    c.set_colour(rt::make_colour(0xff, 0xe0, 0x4a));
    // Each pass draws one outline. For a box from 100 to 150 they span 97 to 152 and 96 to 153;
    // the -1 is there because the box's last pixel is 149.
    for (int i = 3; i <= 4; ++i)
        c.draw_rectangle(left - i, top - i, right + i - 1, bottom + i - 1, true);
    c.set_colour(before);
}

void draw_text(rt::Canvas& c, rt::FontId font, double x, double y, const std::string& text, rt::HAlign align,
               std::uint32_t colour) {
    const rt::FontId font_before = c.font();
    const rt::HAlign align_before = c.halign();
    const std::uint32_t colour_before = c.colour();
    const bool filter_before = c.linear_filter();
    c.set_font(font);
    c.set_halign(align);
    c.set_colour(colour);
    c.set_linear_filter(text_filter());
    c.draw_text(x, y, text);
    c.set_linear_filter(filter_before);
    c.set_colour(colour_before);
    c.set_halign(align_before);
    c.set_font(font_before);
}

int text_width(rt::Canvas& c, rt::FontId font, const std::string& text) {
    const rt::FontId before = c.font();
    c.set_font(font);
    const int width = c.text_width(text);
    c.set_font(before);
    return width;
}

} // namespace menu

void menu_dim::fade_in() {
    dim_alpha = 0;
    menu::w().tweens().field_to(*this, &menu_dim::dim_alpha, 0.86, 24, rt::Ease::InOutQuad);
    // Places the dim over the view now, without waiting for the first end step.
    on_end_step();
}

void menu_dim::fade_out() {
    // The fade starts from 0.86 whatever alpha had been reached, and ends 30 frames after the call
    // (18 + 12), so the dim must live that long.
    dim_alpha = 0.86;
    menu::w().tweens().field_to(*this, &menu_dim::dim_alpha, 0, 12, rt::Ease::InOutQuad, 18);
}

void menu_dim::on_end_step() {
    x = global.camerax - 5;
    y = global.cameray - 5;
}

void menu_dim::on_draw(rt::Canvas& c) {
    c.set_colour(rt::colour::black);
    c.set_alpha(dim_alpha);
    c.draw_rectangle(x, y, x + global.screen_width + 10, y + global.screen_height + 10);
    c.set_alpha(1);
}
