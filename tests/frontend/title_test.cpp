// The title screen: where a start leads, when it is taken, the prompt and its blinking, and the inputs.
#include "front_fixture.h"
#include "frontend/settings_popup.h"
#include "frontend/title_k4.h"
#include "shared/console_modes.h"
#include "shell/transitions.h"

#include <gtest/gtest.h>

namespace {

// Runs the title for exact numbers of frames, feeds it keys, touches and pads, and checks the
// start flag, the cover and the room that follows. The platform goes into the globals before the
// room starts, so the title is built under the mode being tested. A tap uses up a frame and is
// counted in the sums below. The title pointer is good only while the title room lasts; once it is
// left, the tests look at the world and the globals instead.
struct Title : fronttest::World {
    title_k4* title = nullptr;
    explicit Title(bool mobile = true, int console_mode = console_phone) {
        global.mobile = mobile;
        global.console_mode = console_mode;
        EXPECT_TRUE(start("K4Title"));
        title = w->first<title_k4>();
        EXPECT_NE(title, nullptr);
    }
    bool covering() { return w->count<transition_2_out>() > 0; }
};

} // namespace

TEST(Title, StartEntersTheMapOfTheLastLevelPlayedOrTheIntroOnANewGame) {
    struct Case {
        double last, highest;
        const char* room;
    };
    // A highest level of 0 marks a new game; otherwise the last level picks the map in tens, so 10
    // gives the garden, 11 the yard, and 20 with a highest of 25 still the yard. A last level of 0
    // in a game already begun gives the garden.
    const Case cases[] = {{1, 0, "CutsceneK4Intro"}, {0, 0, "CutsceneK4Intro"}, {0, 3, "MapGarden"},
                          {1, 1, "MapGarden"},       {10, 10, "MapGarden"},     {11, 11, "MapYard"},
                          {20, 25, "MapYard"},       {21, 21, "MapFactory"},    {30, 30, "MapFactory"},
                          {31, 33, "MapSky"},        {40, 40, "MapSky"},        {41, 41, "MapPit"},
                          {50, 50, "MapPit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.last) + " / " + std::to_string(c.highest));
        EXPECT_EQ(titles::room_after_start(c.last, c.highest), c.room);
    }
    // And through the room itself: the table's room, with the map's music asked for.
    Title t;
    // Written after the title room is up, so the choice has to be made at the start itself, not on
    // entering the title.
    global.last_stage_played = 12;
    global.highest_level = 14;
    t.frames(40);
    t.tap(rt::Key::Enter);
    t.frames(200);
    EXPECT_EQ(t->room_name(), "MapYard");
}

TEST(Title, AStartBeforeFrameThirtyIsLostAndTheStartCoversAfterSixAndLeavesAfter132) {
    Title t;
    t.frames(28);
    t.tap(rt::Key::Enter); // frame 29: refused
    EXPECT_FALSE(t.title->go);
    t.frames(20);
    EXPECT_FALSE(t.title->go) << "an early start is not kept for later";
    EXPECT_FALSE(t.covering());

    t.tap(rt::Key::Enter);
    ASSERT_TRUE(t.title->go);
    EXPECT_FALSE(t.title->can_start);
    EXPECT_TRUE(t.played("pop"));
    t.frames(5);
    EXPECT_FALSE(t.covering());
    t.frames(1);
    EXPECT_TRUE(t.covering()) << "the spin cover starts 6 frames after the start";

    t.frames(20);
    t.tap(rt::Key::Enter); // a second start while leaving changes nothing
    // Of the 132 frames, 6 passed before the cover and 21 since (20 plus the second tap), which
    // leaves 105; a count begun again by the second tap would leave more.
    EXPECT_EQ(t.frames_until_room_leaves("K4Title"), 132 - 6 - 21);
    EXPECT_EQ(t->room_name(), "CutsceneK4Intro");
    EXPECT_TRUE(global.start_overworld_music);
}

TEST(Title, ThePromptIsFirstShownAtFrameThirtySixAndBlinksTwelveOnTwelveOff) {
    Title t;
    std::string seen;
    for (int f = 1; f <= 84; ++f) {
        t->frame();
        const bool shown = t.title->can_start && t.title->flash_on && !t.title->settings_open;
        seen += shown ? '#' : '.';
    }
    // The first character is frame 1: hidden to 35, shown from 36 to 47, hidden to 59, shown to
    // 71, hidden to 83 and shown again at 84.
    const std::string expected = std::string(35, '.') + std::string(12, '#') + std::string(12, '.') +
                                 std::string(12, '#') + std::string(12, '.') + "#";
    EXPECT_EQ(seen, expected);
}

TEST(Title, ThePromptFollowsThePlatformMode) {
    struct Case {
        bool mobile;
        int mode;
        bool keyboard;
        const char* prompt;
    };
    // The mobile flag wins over the mode, as the second row shows with mode 4 and a keyboard; mode
    // 20 brings out the general wording.
    const Case cases[] = {{true, 6, false, "TOUCH TO START"},    {true, 4, true, "TOUCH TO START"},
                          {false, 0, false, "PRESS {"},          {false, 1, false, "PRESS ` TO START"},
                          {false, 2, false, "PRESS ( TO START"}, {false, 4, true, "PRESS $ TO START"},
                          {false, 4, false, "PRESS { TO START"}, {false, 20, false, "PRESS ANY BUTTON"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Title t(c.mobile, c.mode);
        global.keyboard_mode = c.keyboard;
        t.frames(1);
        EXPECT_EQ(t.title->touch_to_start_text, c.prompt);
    }
    // The desktop build re-chooses it every frame as the player changes device.
    Title t(false, 4);
    global.keyboard_mode = false;
    t.frames(1);
    EXPECT_EQ(t.title->touch_to_start_text, "PRESS { TO START");
    global.keyboard_mode = true;
    t.frames(1);
    EXPECT_EQ(t.title->touch_to_start_text, "PRESS $ TO START");
}

TEST(Title, ATouchStartsOnlyBelowTheTopNinetyFourPixelsAndNotWhileTheSettingsAreOpen) {
    {
        Title t;
        t.frames(40);
        t.touch_view(300, 94); // room y = cameray + 94: the settings corner's band
        EXPECT_FALSE(t.title->go);
        t.touch_view(300, 95);
        EXPECT_TRUE(t.title->go);
    }
    {
        Title t;
        t.frames(40);
        // Only the flag is set and no popup is opened, so the flag alone must hold back the touch.
        t.title->settings_open = true;
        t.touch_view(300, 300);
        EXPECT_FALSE(t.title->go);
        t.tap(rt::Key::Enter); // Enter works also while the popup is open
        EXPECT_TRUE(t.title->go);
    }
    {
        Title t;
        t.frames(40);
        t.title->settings_open = true;
        t->input().pad_connect(1);
        t.tap_pad(1, rt::PadButton::FaceDown); // the confirm is taken on its release
        t.frames(1);
        EXPECT_TRUE(t.title->go);
    }
    {
        Title t(false, 4); // the desktop build takes no touch
        t.frames(40);
        t.touch_view(300, 300);
        EXPECT_FALSE(t.title->go);
    }
}

TEST(Title, ThePadThatReleasesConfirmBecomesThePlayersPadTheHigherOneOnATie) {
    struct Case {
        int mode;
        rt::PadButton confirm;
    };
    for (const Case c : {Case{6, rt::PadButton::FaceDown}, Case{2, rt::PadButton::FaceRight}}) {
        SCOPED_TRACE(c.mode);
        Title t(c.mode == 6, c.mode);
        // Pad 0 is connected but stays idle, so the index 3 cannot come from taking the first
        // connected pad.
        for (int p : {0, 2, 3})
            t->input().pad_connect(p);
        t.frames(40);
        t->input().pad_down(2, c.confirm);
        t->input().pad_down(3, c.confirm);
        t.frames(1);
        EXPECT_FALSE(t.title->go) << "a press alone does not start";
        // Both releases fall before the same frame, which makes the tie that pad 3 wins over pad
        // 2.
        t->input().pad_up(2, c.confirm);
        t->input().pad_up(3, c.confirm);
        t.frames(1);
        EXPECT_TRUE(t.title->go);
        EXPECT_EQ(global.playing_index, 3);
    }
}

TEST(Title, EnteringTheTitleLeavesNoPauseAndOnThePhoneShowsTheSettingsButtonAtFrameSixty) {
    // A bare World, since Title starts the room in its constructor and the pause has to be set
    // before that.
    fronttest::World t;
    global.game_paused = true;
    ASSERT_TRUE(t.start("K4Title"));
    EXPECT_FALSE(global.game_paused);
    t.frames(30);
    settings_button* b = t->first<settings_button>();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->x, global.camerax + global.screen_width - 52, 1e-9);
    EXPECT_NEAR(b->y, global.cameray + 16, 1e-9);
    t.frames(29);
    EXPECT_TRUE(b->hide);
    t.frames(1);
    EXPECT_FALSE(b->hide);
}

TEST(Title, TheSeaLightSwingsBetweenFortyAndAHundredWithATwelveFrameHold) {
    Title t;
    sea_light_fade* fade = t.title->fade_actor.get();
    ASSERT_NE(fade, nullptr);
    std::vector<double> xs;
    // Six frames up to the first move, then two legs of 72, each 60 moving and 12 held. xs[i]
    // belongs to frame i + 1, so the first leg peaks at xs[65] and holds to xs[76], and the second
    // reaches 40 at xs[137].
    for (int f = 1; f <= 6 + 72 * 2; ++f) {
        t->frame();
        xs.push_back(fade->x);
    }
    EXPECT_EQ(xs[4], 0) << "invisible before the first move";
    EXPECT_NEAR(xs[5 + 60], 100, 1e-9);
    EXPECT_NEAR(xs[5 + 71], 100, 1e-9) << "held at the top";
    EXPECT_NEAR(xs[5 + 72 + 60], 40, 1e-9);
    // The tolerance equals about one unit of x, so the layer may trail the fade by a small step.
    EXPECT_NEAR(t->layer("Background_2")->data.alpha, xs.back() * 0.01, 0.011);
}

TEST(Title, OnTheDesktopEscapeEndsTheProgramOnceAStartIsPossible) {
    Title t(false, 4);
    // The first Escape lands on frame 11, before starts are taken, and the second on frame 42.
    t.frames(10);
    t.tap(rt::Key::Escape);
    EXPECT_FALSE(t->exit_requested());
    t.frames(30);
    t.tap(rt::Key::Escape);
    EXPECT_TRUE(t->exit_requested());
}
