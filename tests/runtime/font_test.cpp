// Sprite fonts: glyph widths from the visible columns, spacing, skipped characters, alignment, and the
// game's own font strips.
#include "runtime/canvas.h"
#include "runtime/data_dir.h"
#include "runtime/painter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using rt::Pixel;
using rt::rgba;

const Pixel kBack = rgba(0, 0, 0);

// A strip of 8 x 8 frames: 'A' fills columns 1 to 4, 'B' columns 0 to 7, ' ' nothing, 'C' column 3.
rt::SpriteId make_strip() {
    rt::Sprite s;
    s.name = "test_gfx_font_strip";
    s.width = 8;
    s.height = 8;
    s.frames = 4;
    auto frame = [](int from, int to, Pixel p) {
        rt::Image img(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = from; x <= to; ++x)
                img.at(x, y) = p;
        return img;
    };
    s.images = {frame(1, 4, rgba(255, 0, 0)), frame(0, 7, rgba(0, 255, 0)), rt::Image(8, 8),
                frame(3, 3, rgba(255, 255, 255))};
    return rt::sprites().add(std::move(s));
}

TEST(Font, WidthsComeFromVisibleColumns) {
    rt::SpriteId strip = make_strip();
    // 'D' has no frame in the strip: it is never drawn or counted.
    const std::string chars = "AB CD";
    struct Case {
        int spacing;
        std::string text;
        int width;
    };
    const Case cases[] = {
        {2, "A", 4},
        {2, "AB", 4 + 2 + 8},
        {0, "AB", 12},
        {-2, "AB", 10},
        {2, "A C", 4 + 2 + 3 + 2 + 1},
        {2, "AxB", 14},
        {2, "ADB", 14},
        {2, "AB\nC", 14},
        {2, "C\nABA", 4 + 2 + 8 + 2 + 4},
        {2, "", 0},
        {-3, "CC", 0}, // overlapping glyphs never measure below zero
    };
    for (const Case& k : cases) {
        rt::FontId f = rt::font_add_sprite(strip, chars, true, k.spacing);
        rt::Canvas c(4, 4);
        c.set_font(f);
        EXPECT_EQ(c.text_width(k.text), k.width) << "'" << k.text << "' spacing " << k.spacing;
    }
    rt::Canvas c(4, 4);
    c.set_font(rt::font_add_sprite(strip, chars, false, 1));
    EXPECT_EQ(c.text_width("AC"), 8 + 1 + 8) << "fixed-width fonts use the whole frame";
    EXPECT_EQ(c.text_height("A\nB\nC"), 24);
    c.set_font(rt::no_font);
    EXPECT_EQ(c.text_width("AB"), 0);
}

TEST(Font, GlyphsAreDrawnSideBySideAndOverlap) {
    rt::SpriteId strip = make_strip();
    rt::Canvas c(40, 20);
    c.clear(kBack);
    c.set_font(rt::font_add_sprite(strip, "AB C", true, -2));
    c.draw_text(10, 5, "AB");
    // 'A' covers x 10..13; 'B' starts 2 px before A's end (12) and is drawn over it.
    for (int x = 0; x < 40; ++x) {
        Pixel want = x >= 12 && x <= 19 ? rgba(0, 255, 0) : x >= 10 && x <= 11 ? rgba(255, 0, 0) : kBack;
        EXPECT_EQ(c.frame().at(x, 5), want) << x;
    }
    EXPECT_EQ(c.frame().at(11, 4), kBack);
    EXPECT_EQ(c.frame().at(11, 12), rgba(255, 0, 0));
    EXPECT_EQ(c.frame().at(11, 13), kBack);
}

TEST(Font, AlignmentAndColour) {
    rt::SpriteId strip = make_strip();
    rt::Canvas c(60, 40);
    c.set_font(rt::font_add_sprite(strip, "AB C", true, 2));
    c.set_colour(0x00FFFF); // yellow multiplies the white 'C'
    struct Case {
        rt::HAlign h;
        rt::VAlign v;
        int left_a, top; // where the first line's 'C' lands for "C\nCC"
    };
    // "C\nCC": line 1 is 1 px wide, line 2 is 1 + 2 + 1 = 4 px; the block is 16 px high.
    const Case cases[] = {
        {rt::HAlign::Left, rt::VAlign::Top, 30, 20},
        {rt::HAlign::Centre, rt::VAlign::Middle, 30, 12},
        {rt::HAlign::Right, rt::VAlign::Bottom, 29, 4},
    };
    for (const Case& k : cases) {
        c.clear(kBack);
        c.set_halign(k.h);
        c.set_valign(k.v);
        c.draw_text(30, 20, "C\nCC");
        EXPECT_EQ(c.frame().at(k.left_a, k.top), rgba(255, 255, 0)) << static_cast<int>(k.h);
        EXPECT_EQ(c.frame().at(k.left_a, k.top - 1), kBack) << static_cast<int>(k.h);
        // Each line is aligned on its own width: the second line's first 'C'.
        int second = k.h == rt::HAlign::Left ? 30 : k.h == rt::HAlign::Centre ? 28 : 26;
        EXPECT_EQ(c.frame().at(second, k.top + 8), rgba(255, 255, 0)) << static_cast<int>(k.h);
        EXPECT_EQ(c.frame().at(second - 1, k.top + 8), kBack) << static_cast<int>(k.h);
    }
}

TEST(Font, TransformedTextScalesAndTurnsAsABlock) {
    rt::SpriteId strip = make_strip();
    rt::Canvas c(60, 60);
    c.clear(kBack);
    c.set_font(rt::font_add_sprite(strip, "AB C", true, 2));
    c.draw_text_transformed(20, 30, "CC", 2, 2, 90);
    // Turned a quarter counter-clockwise: the text runs upward from (20, 30); each glyph is 2 px wide
    // (its 1 px column doubled) and the second one is (1 + 2) x 2 = 6 px further up.
    EXPECT_EQ(c.frame().at(20, 29), rgba(255, 255, 255));
    EXPECT_EQ(c.frame().at(35, 28), rgba(255, 255, 255));
    EXPECT_EQ(c.frame().at(20, 23), rgba(255, 255, 255));
    EXPECT_EQ(c.frame().at(20, 26), kBack);
    EXPECT_EQ(c.frame().at(19, 29), kBack);
}

std::string file_text(const std::string& rel) {
    std::ifstream f(rt::data_path(rel));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(Font, GameStripsCoverTheirCharacters) {
    rt::load_sprites_text(rt::sprites(), file_text("assets/sprites/fonts.json"), "fonts.json");
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890:/!.,{[]}=~`-% ()&*#$^+";
    const std::string short_set = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890:/!.,{[]}=~`-% ";
    struct Strip {
        const char* name;
        std::string chars;
    };
    const Strip strips[] = {{"font_white", full},         {"font_blue", full},
                            {"font_red", short_set},      {"font_black", short_set},
                            {"font_shadow", full},        {"font_purple", full},
                            {"font_mono", "1234567890:"}, {"font_tiny", "0123456789:"}};
    for (const Strip& s : strips) {
        rt::SpriteId id = rt::sprites().find(s.name);
        ASSERT_NE(id, rt::no_sprite) << s.name;
        const rt::Font* f = rt::font_get(rt::font_add_sprite(id, s.chars, true, 2));
        ASSERT_EQ(static_cast<int>(rt::sprites().get(id).images.size()), static_cast<int>(s.chars.size()))
            << s.name;
        for (std::size_t i = 0; i < s.chars.size(); ++i) {
            bool blank = true;
            for (const Pixel p : rt::sprites().get(id).images[i].pixels)
                blank = blank && rt::alpha_of(p) == 0;
            EXPECT_EQ(blank, s.chars[i] == ' ') << s.name << " '" << s.chars[i] << "'";
            EXPECT_GT(f->glyph_width[i], 0) << s.name << " '" << s.chars[i] << "'";
        }
    }
    // The timer's digits are all one width, so a running time does not jitter.
    const rt::Font* mono =
        rt::font_get(rt::font_add_sprite(rt::sprites().find("font_mono"), "1234567890:", true, 2));
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(mono->glyph_width[i], mono->glyph_width[0]) << i;
}

} // namespace
