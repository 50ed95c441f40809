// The collection title and the game select: when a start is taken and where it leads, the quit, the
// sibling images' origins put back, the select's moves (wrap-around, the move lock, the repeat of a held
// direction), the choice and the back with their timings, the phone's touches, and the sea ripple's swell.
#include "front_fixture.h"
#include "frontend/game_select.h"
#include "frontend/title.h"
#include "frontend/title_k4.h"
#include "runtime/sprite.h"
#include "shared/console_modes.h"
#include "shared/sibling_sprites.h"
#include "shell/transitions.h"

#include <gtest/gtest.h>

namespace {

// Every case starts in the Title room with no frame run yet, so the frame numbers in the tests
// count from the room's start. The two globals are set before the room starts, because whatever is
// created with it may already read them.
struct Collection : fronttest::World {
    title* t = nullptr;
    explicit Collection(bool mobile = true, int console_mode = console_phone) {
        global.mobile = mobile;
        global.console_mode = console_mode;
        EXPECT_TRUE(start("Title"));
        t = w->first<title>();
        // The ASSERT macros of googletest return from the function, which a constructor does not
        // allow, so a missing title is only recorded as a failure here and the test body still
        // runs.
        EXPECT_NE(t, nullptr);
    }
};

// Enters the game select directly, without passing through the title. Pad 0 is connected before
// the room starts, so a test can mix keys, buttons and the stick without further set-up.
struct Select : fronttest::World {
    gameselect* s = nullptr;
    explicit Select(bool mobile = false, int console_mode = console_store) {
        global.mobile = mobile;
        global.console_mode = console_mode;
        w->input().pad_connect(0);
        EXPECT_TRUE(start("GameSelect"));
        s = w->first<gameselect>();
        EXPECT_NE(s, nullptr);
    }
    // The frames (from now, 1-based) in which `selected` changed, over `n` frames.
    std::vector<int> moves_over(int n) {
        // Compares the selection after each frame with the one before it, so a wrap from 3 to 1
        // counts as a move like any other.
        std::vector<int> at;
        int before = s->selected;
        for (int f = 1; f <= n; ++f) {
            w->frame();
            if (s->selected != before) at.push_back(f);
            before = s->selected;
        }
        return at;
    }
};

} // namespace

TEST(CollectionTitle, AStartBeforeFrameThirtyIsLostTheFirstAfterWipesUpAndEntersTheSelect24FramesLater) {
    Collection c;
    c.frames(28);
    c.tap(rt::Key::Enter); // frame 29
    EXPECT_FALSE(c.t->go);
    c.frames(5);
    EXPECT_FALSE(c.t->go) << "an early start is not kept";
    // Frame 35, counted from the room's start; the 24 frames to the select run from this press.
    c.tap(rt::Key::Enter);
    ASSERT_TRUE(c.t->go);
    EXPECT_TRUE(c.played("woosh"));
    EXPECT_GT(c->count<transitions>(), 0);
    // This press takes one frame of the wipe and must neither restart nor shorten it. With the ten
    // frames after it 11 of the 24 are gone, which leaves the 13 expected below.
    c.tap(rt::Key::Enter); // ignored
    c.frames(10);
    // The backdrop keeps its light swing while the wipe covers it.
    ASSERT_NE(c.t->fade_actor.get(), nullptr);
    // The fade actor's x position serves as a percentage: at x 50 the layer's alpha is 0.5.
    EXPECT_NEAR(c->layer("Background_2")->data.alpha, c.t->fade_actor->x * 0.01, 1e-9);
    EXPECT_GT(c.t->fade_actor->x, 0);
    EXPECT_EQ(c.frames_until_room_leaves("Title"), 24 - 11);
    EXPECT_EQ(c->room_name(), "GameSelect");
    EXPECT_TRUE(global.start_overworld_music);
    EXPECT_TRUE(c->audio().is_playing("kc_title_theme")) << "the theme plays on into the select";
}

TEST(CollectionTitle, ATouchInTheTopSixtyFourPixelsDoesNotStartAndEscapeEndsTheProgram) {
    {
        Collection c;
        c.frames(40);
        // The limit itself still belongs to the dead strip: y 64 does nothing, y 65 starts.
        c.touch_view(300, 64);
        EXPECT_FALSE(c.t->go);
        c.touch_view(300, 65);
        EXPECT_TRUE(c.t->go);
    }
    {
        Collection c(false, console_store);
        c.frames(10);
        c.tap(rt::Key::Escape);
        EXPECT_FALSE(c->exit_requested()) << "not before input is live";
        c.frames(30);
        c.tap(rt::Key::Escape);
        EXPECT_TRUE(c->exit_requested());
    }
    {
        // The desktop build's pad back quits too, only with the pad in use.
        Collection c(false, console_store);
        c->input().pad_connect(0);
        // The pad counts as in use only while keyboard_mode is off; being connected is not enough.
        global.keyboard_mode = false;
        c.frames(40);
        c.tap_pad(0, rt::PadButton::FaceRight);
        c.frames(1);
        EXPECT_TRUE(c->exit_requested());
    }
}

TEST(CollectionTitle, TheThemeLoopsUnlessMusicIsOffAndTheSiblingsJumpImagesGetBackTheirOrigins) {
    fronttest::World loaded; // the sprite table, and its origins noted as at start-up
    // Has to run before the origins are changed below, or the changed values would be the ones
    // remembered.
    remember_sibling_origins();
    const rt::SpriteId jump = rt::sprites().find("baby1_jump_left");
    ASSERT_NE(jump, rt::no_sprite);
    const int x0 = rt::sprites().get(jump).xorigin, y0 = rt::sprites().get(jump).yorigin;
    // The sprite table is shared by all worlds, so this change outlives the world above and is
    // still there when the title starts.
    rt::sprites().get_mutable(jump).xorigin = 16; // an ending centred it
    rt::sprites().get_mutable(jump).yorigin = 22;
    {
        Collection c;
        EXPECT_TRUE(c->audio().is_playing("kc_title_theme"));
        EXPECT_EQ(rt::sprites().get(jump).xorigin, x0);
        EXPECT_EQ(rt::sprites().get(jump).yorigin, y0);
    }
    global.reset_defaults();
    global.music_disabled = true;
    fronttest::World w;
    // Set again after the world and its controller are built, so that the room starts with music
    // off whatever their creation did to the flag.
    global.music_disabled = true;
    ASSERT_TRUE(w.start("Title"));
    EXPECT_FALSE(w->audio().is_playing("kc_title_theme"));
}

TEST(GameSelect, LeftAndRightWrapAndASecondPressWithinSixFramesIsIgnored) {
    Select s;
    s.frames(6);
    s.tap(rt::Key::Left);
    EXPECT_EQ(s.s->selected, 3) << "left from the first game selects the third";
    EXPECT_TRUE(s.played("bounce"));
    s.frames(2);
    // Three frames after the first press, so still locked. Were it taken, the selection would go
    // from 3 to 2.
    s.tap(rt::Key::Left); // within the lock
    EXPECT_EQ(s.s->selected, 3);
    s.frames(6);
    s.tap(rt::Key::Right);
    EXPECT_EQ(s.s->selected, 1) << "right from the third selects the first";
    // The highlight: the selected button alone shows its selected image.
    EXPECT_TRUE(s.s->buttons[0]->selected_art);
    // `selected` counts from 1 but `buttons` from 0, so selection 1 lights buttons[0], and
    // buttons[2] is the third game just left.
    EXPECT_FALSE(s.s->buttons[2]->selected_art);
}

TEST(GameSelect, AHeldArrowMovesAtOnceFourteenFramesLaterThenEveryFifteenAStickEveryFourteen) {
    {
        Select s;
        s.frames(10);
        s->input().key_down(rt::Key::Right);
        // The gaps are 14, then 15 each time. Five moves over three games run 2, 3, 1, 2, 3.
        EXPECT_EQ(s.moves_over(60), (std::vector<int>{1, 15, 30, 45, 60}));
    }
    {
        Select s;
        s.frames(10);
        s->input().pad_set_axis(0, rt::PadAxis::LeftH, 0.8);
        EXPECT_EQ(s.moves_over(60), (std::vector<int>{1, 15, 29, 43, 57}));
    }
}

TEST(GameSelect, ADirectionHeldAsTheScreenOpensMovesFourteenFramesIn) {
    global.mobile = false;
    global.console_mode = console_store;
    fronttest::World w;
    // The key must be down before the room starts, which is why this test builds its own world
    // instead of using Select.
    w->input().key_down(rt::Key::Right);
    ASSERT_TRUE(w.start("GameSelect"));
    gameselect* s = w->first<gameselect>();
    std::vector<int> at;
    int before = s->selected;
    // Counts from 0, unlike moves_over: the move at 14 happens in the fifteenth frame run. A press
    // made after the opening moves in its very first frame instead.
    for (int f = 0; f < 20; ++f) {
        w->frame();
        if (s->selected != before) at.push_back(f);
        before = s->selected;
    }
    EXPECT_EQ(at, std::vector<int>{14});
    EXPECT_EQ(s->selected, 2);
}

TEST(GameSelect, AChoiceWritesTheGameAndEntersItsLoadingSceneSeventyEightFramesLater) {
    struct Case {
        // The select opens on the first game, so n presses lead to game n + 1.
        int presses_right;
        const char* game;
        const char* room;
    };
    for (const Case c : {Case{0, "kibbet1", "K1LoadingScene"}, Case{1, "kibbet2", "K2LoadingScene"},
                         Case{2, "kibbet3", "K3LoadingScene"}}) {
        SCOPED_TRACE(c.room);
        Select s;
        // Starts from a different game than the first two cases choose, so a choice that wrote
        // nothing would show there.
        global.current_game = "kibbet3";
        s.frames(6);
        for (int i = 0; i < c.presses_right; ++i) {
            s.tap(rt::Key::Right);
            // Lets the move lock run out, or the next press would be ignored.
            s.frames(6);
        }
        s.tap(rt::Key::Enter);
        EXPECT_TRUE(s.s->button_pressed);
        EXPECT_EQ(global.current_game, c.game);
        EXPECT_TRUE(s.played("ui_click"));
        EXPECT_FALSE(s->audio().is_playing("kc_title_theme"));
        s.tap(rt::Key::Escape); // a back after the choice changes nothing
        // The Escape tap above already used one of the 78 frames.
        EXPECT_EQ(s.frames_until_room_leaves("GameSelect"), 78 - 1) << "6 frames to the cover, 72 more";
        EXPECT_EQ(s->room_name(), c.room);
    }
}

TEST(GameSelect, BackGoesToTheTitleSeventyEightFramesLaterLeavingTheThemePlaying) {
    Select s;
    // The room was entered without the title, so the test starts the theme itself.
    s->audio().loop("kc_title_theme");
    s.frames(3);
    s.tap(rt::Key::Escape);
    EXPECT_FALSE(s.s->button_pressed) << "input is live from frame 6";
    s.frames(3);
    s.tap_pad(0, rt::PadButton::Start);
    ASSERT_TRUE(s.s->button_pressed);
    EXPECT_FALSE(s.played("ui_click"));
    // Stops one frame short of the change, to hear the theme while the select is still the current
    // room.
    s.frames(77);
    EXPECT_TRUE(s->audio().is_playing("kc_title_theme"));
    EXPECT_EQ(s.frames_until_room_leaves("GameSelect"), 1) << "6 frames to the cover, 72 more to the room";
    EXPECT_EQ(s->room_name(), "Title");
}

TEST(GameSelect, AfterAChoiceAHeldDirectionKeepsMovingTheHighlightButTheChosenRoomIsEntered) {
    Select s;
    s.frames(6);
    s->input().key_down(rt::Key::Right);
    s.frames(1); // moves to the second game
    s->input().key_down(rt::Key::Enter);
    s.frames(1);
    s->input().key_up(rt::Key::Enter);
    ASSERT_EQ(global.current_game, "kibbet2");
    // At the held arrow's pace of 1, 15, 30 and 45, the key has now been down for 32 frames and
    // the highlight has gone 2, 3, 1. Waiting past 45 would bring it back to 2 and fail the check
    // below.
    s.frames(30);
    EXPECT_NE(s.s->selected, 2);
    s.frames_until_room_leaves("GameSelect");
    EXPECT_EQ(s->room_name(), "K2LoadingScene");
}

TEST(GameSelect, OnATouchOnlyPhoneAllButtonsShowSelectedAndATouchChoosesAtOnce) {
    Select s(true, console_phone);
    for (auto& b : s.s->buttons)
        EXPECT_TRUE(b->selected_art);
    s.frames(6);
    s.touch(*s.s->buttons[2].get());
    EXPECT_EQ(s.s->selected, 3);
    EXPECT_EQ(global.current_game, "kibbet3");
    // The bounce belongs to a highlight move, so its absence shows that the touch chose the button
    // directly.
    EXPECT_FALSE(s.played("bounce")) << "the highlight does not move first";
}

TEST(GameSelect, ThePhonesExitButtonGoesBackWithAClick) {
    Select s(true, console_phone);
    ASSERT_NE(s.s->exit_button.get(), nullptr);
    s.frames(6);
    s.touch(*s.s->exit_button.get());
    EXPECT_TRUE(s.s->button_pressed);
    // Unlike going back with the pad's Start, which makes no click.
    EXPECT_TRUE(s.played("ui_click"));
    s.frames_until_room_leaves("GameSelect");
    EXPECT_EQ(s->room_name(), "Title");
}

TEST(SeaShader, TheSwellRisesByTwentyAFrameTurnsAtFiftyThousandAndComesBack) {
    // Driven by hand without a world, so each on_step call stands for one frame.
    sea_shader sh;
    sh.on_create();
    sh.on_step();
    EXPECT_EQ(sh.time, 20);
    while (sh.rising)
        sh.on_step();
    EXPECT_GE(sh.time, 50000);
    double peak = sh.time;
    // Going from 20 to -20 by one a frame takes 40 steps. Time still climbs while the speed is
    // positive, by about 200 in all, then loses the same again, so it ends near the peak and well
    // under the 420 allowed.
    for (int i = 0; i < 41; ++i)
        sh.on_step();
    EXPECT_EQ(sh.speed, -20) << "the speed turns by one a frame";
    EXPECT_LT(sh.time, peak + 20 * 21);
}

TEST(GameSelect, EachGameLeadsThroughItsLoadingSceneToItsTitleAndBackOutToTheCollection) {
    struct Case {
        int presses_right;
        const char* loading;
        const char* title;
    };
    for (const Case c : {Case{1, "K2LoadingScene", "K2Title"}, Case{2, "K3LoadingScene", "K3Title"}}) {
        SCOPED_TRACE(c.title);
        Select s;
        s.frames(6);
        for (int i = 0; i < c.presses_right; ++i) {
            s.tap(rt::Key::Right);
            s.frames(6);
        }
        s.tap(rt::Key::Enter);
        s.frames_until_room_leaves("GameSelect");
        EXPECT_EQ(s->room_name(), c.loading);
        // The loading scene gets twice the default limit. The result is not checked here, because
        // after a time-out the room name below would still be the loading scene's.
        s.frames_until_room_leaves(c.loading, 2000);
        EXPECT_EQ(s->room_name(), c.title);
        s.frames(30);
        s.tap(rt::Key::Escape);
        s.frames_until_room_leaves(c.title);
        // The way out of a game's own title ends at the collection's title, not at the select.
        EXPECT_EQ(s->room_name(), "Title");
    }
}
