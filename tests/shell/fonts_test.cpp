// The sprite fonts built at start-up and the button glyphs of prompts.
#include "runtime/canvas.h"
#include "shared/console_modes.h"
#include "shell/button_glyphs.h"
#include "shell/start_up.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

// Builds the sprite fonts in a started world and checks them from two sides: the characters and
// spacing the fonts hold, and the button glyphs that prompts print with them. The fixture starts
// the shell before it builds the fonts, and the tests then read the font handles from the shared
// global state. The glyph test writes the console and keyboard modes into that same state, since
// button_glyph takes its answer from there.
class Fonts : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
        build_sprite_fonts();
    }
};

TEST_F(Fonts, CharacterSetsAndSpacing) {
    EXPECT_EQ(font_full_set.size(), 59u);
    EXPECT_EQ(font_short_set.size(), 51u);
    // The short set is the start of the full one, so a font built on it stops eight characters
    // early, 59 - 51.
    EXPECT_EQ(font_full_set.substr(0, 51), font_short_set);
    struct Case {
        rt::FontId font;
        std::string chars;
        int spacing;
    };
    for (const Case& c :
         {Case{global.cutscene_font_white, font_full_set, 2},
          Case{global.cutscene_font_blue, font_full_set, 2},
          Case{global.cutscene_font_red, font_short_set, 2},
          Case{global.cutscene_font_black, font_short_set, 2},
          Case{global.cutscene_font_shadow, font_full_set, 0},
          Case{global.cutscene_font_purple, font_full_set, -2},
          Case{global.cutscene_font_mono, "1234567890:", 2}, Case{global.font_tiny, "0123456789:", 2}}) {
        const rt::Font* f = rt::font_get(c.font);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->chars, c.chars);
        EXPECT_EQ(f->spacing, c.spacing);
        EXPECT_TRUE(f->proportional);
    }
}

TEST_F(Fonts, APromptSkipsCharactersItsFontLacks) {
    // The red font stops at the space: the Switch confirm glyph "(" is not in it.
    rt::Canvas& c = w->canvas();
    c.set_font(global.cutscene_font_red);
    // Equal widths mean a missing character takes no room at all; if it still cost the font's
    // spacing of 2, the left side would be wider.
    EXPECT_EQ(c.text_width("( START"), c.text_width(" START"));
    c.set_font(global.cutscene_font_white);
    EXPECT_GT(c.text_width("( START"), c.text_width(" START"));
    c.set_font(global.cutscene_font_red);
    c.draw_text(10, 10, "PRESS ( TO START"); // draws what it has, no crash
}

TEST_F(Fonts, ButtonGlyphsFollowThePlatformMode) {
    struct Case {
        int mode;
        bool keyboard;
        std::string confirm, back, left, top;
    };
    for (const Case& c :
         {Case{console_xbox, false, "{", "[", "]", "}"}, Case{console_store, false, "{", "[", "]", "}"},
          Case{console_store, true, "$", "#", "^", "+"}, Case{console_playstation, false, "`", "-", "~", "="},
          Case{console_switch, false, "(", ")", "*", "&"}, Case{console_phone, false, "", "", "", ""}}) {
        global.console_mode = c.mode;
        global.keyboard_mode = c.keyboard;
        EXPECT_EQ(button_glyph(PromptButton::confirm), c.confirm) << c.mode;
        EXPECT_EQ(button_glyph(PromptButton::back), c.back) << c.mode;
        EXPECT_EQ(button_glyph(PromptButton::left), c.left) << c.mode;
        EXPECT_EQ(button_glyph(PromptButton::top), c.top) << c.mode;
    }
    // This mode has no confirm glyph unless the second argument is true, which makes it answer as
    // console_switch does.
    global.console_mode = console_switch_ini;
    EXPECT_EQ(button_glyph(PromptButton::confirm), "");
    EXPECT_EQ(button_glyph(PromptButton::confirm, true), "(");
}

} // namespace
