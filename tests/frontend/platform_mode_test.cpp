// The platform mode the program is started with: the phone build by default, the desktop store build
// on request, fixed by the loading scene; and the glyphs that follow it.
#include "runtime/storage.h"
#include "shared/console_modes.h"
#include "shell/boot.h"
#include "shell/button_glyphs.h"
#include "shell/console_services.h"
#include "shell/global.h"
#include "shell/start_up.h"

#include <gtest/gtest.h>

namespace {

struct CountingStore : ConsoleServices {
    int* updates;
    explicit CountingStore(int* n) : updates(n) {}
    void store_update() override { ++*updates; }
};

} // namespace

TEST(PlatformMode, TheLoadingSceneFixesThePhoneOrTheDesktopBuild) {
    EXPECT_EQ(console_mode_named("phone"), console_phone);
    EXPECT_EQ(console_mode_named("desktop"), console_store);
    EXPECT_EQ(console_mode_named("switch"), -1);

    struct Case {
        int mode;
        bool mobile;
        int store_calls_at_least;
    };
    for (const Case c : {Case{6, true, 0}, Case{4, false, 50}}) {
        SCOPED_TRACE(c.mode);
        int updates = 0;
        set_console_services(std::make_unique<CountingStore>(&updates));
        BootOptions boot;
        boot.draw = false;
        boot.console_mode = c.mode;
        auto w = make_game_world(std::move(boot));
        ASSERT_TRUE(enter_first_room(*w));
        w->run_frames(60);
        EXPECT_EQ(global.console_mode, c.mode);
        EXPECT_EQ(global.mobile, c.mobile);
        EXPECT_EQ(global.interpolate, c.mobile);
        if (c.store_calls_at_least == 0)
            EXPECT_EQ(updates, 0);
        else
            EXPECT_GE(updates, c.store_calls_at_least);
        set_console_services(nullptr);
        w.reset();
        set_build_console_mode(console_phone);
    }
}

TEST(PlatformMode, GlyphsFollowTheModeAndTheDesktopsInputKind) {
    struct Case {
        int mode;
        bool keyboard;
        const char* confirm;
        const char* back;
    };
    const Case cases[] = {{0, false, "{", "["}, {1, false, "`", "-"}, {2, false, "(", ")"},
                          {4, true, "$", "#"},  {4, false, "{", "["}, {6, false, "", ""}};
    for (const Case& c : cases) {
        global.console_mode = c.mode;
        global.keyboard_mode = c.keyboard;
        EXPECT_EQ(button_glyph(PromptButton::confirm), c.confirm);
        EXPECT_EQ(button_glyph(PromptButton::back), c.back);
    }
}

// A desktop player with only a keyboard sees key glyphs from the first title frame; a pad present at start
// keeps the pad glyphs, and a pad's input later turns the keyboard mode off again.
TEST(PlatformMode, DesktopStartsInKeyboardModeWithoutAPad) {
    for (const bool pad_at_start : {false, true}) {
        SCOPED_TRACE(pad_at_start);
        BootOptions boot;
        boot.draw = false;
        boot.console_mode = console_store;
        auto w = make_game_world(std::move(boot));
        if (pad_at_start) w->input().pad_connect(0, "pad");
        ASSERT_TRUE(enter_first_room(*w));
        w->run_frames(7); // past the loading scene's request for the save
        EXPECT_EQ(global.keyboard_mode, !pad_at_start);
        EXPECT_EQ(button_glyph(PromptButton::confirm), pad_at_start ? "{" : "$");
        if (!pad_at_start) {
            w->input().pad_connect(0, "pad");
            w->input().pad_down(0, rt::PadButton::FaceDown);
            w->frame();
            EXPECT_FALSE(global.keyboard_mode);
        }
        w.reset();
        set_build_console_mode(console_phone);
    }
}
