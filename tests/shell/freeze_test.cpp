// The global controller's freezes, the console error panels and the console events.
#include "shared/console_modes.h"
#include "shell/console_errors.h"
#include "shell/pad_controller.h"
#include "shell/shell.h"
#include "shell_fixture.h"
#include "support/room_builder.h"

#include <set>

using namespace shelltest;

namespace {

// Drives the world frame by frame through its freezes: an error flag, a system pause or a lost pad
// is set from outside, and the tests check who stays active, what picture is held and which panel
// appears. The dummy entity stands for the level, so its activity tells whether the game runs. An
// error freeze takes two frames, one to capture and deactivate and one to make the panel, which is
// why the frame counts matter. Input, console and global state are shared with the controller, and
// the tests run frames after changing them so that it can react.
class Freeze : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        start(true);
        dummy = w->create<shell_test_dummy>(0, 0, 0);
        w->input().pad_connect(0);
        // This frame lets the world take in pad 0 and the dummy before a test changes anything.
        w->frame();
    }
    // Types of the active entities.
    std::set<std::string> active_types() {
        // A set drops duplicates, so this tells which kinds are left but not how many; tests that
        // care about the number use count.
        std::set<std::string> out;
        for (rt::Entity* e : w->all_entities())
            out.insert(e->type_name());
        return out;
    }
    // Returns the first panel found, or null when there is none. Ask again after running frames,
    // as a confirmed panel goes away a few frames later.
    error_panel* panel() {
        for (rt::Entity* e : w->all_entities())
            if (auto* p = dynamic_cast<error_panel*>(e)) return p;
        return nullptr;
    }
    rt::Entity* dummy = nullptr;
};

TEST_F(Freeze, ErrorFreezeKeepsTheControllerAndItsPanel) {
    global.controller_error = true;
    w->frame(); // the draw captures and deactivates
    EXPECT_EQ(active_types(), (std::set<std::string>{"global_controller"}));
    EXPECT_FALSE(controller().paused_surf.empty());
    w->frame(); // the panel comes the step after
    EXPECT_EQ(active_types(), (std::set<std::string>{"global_controller", "controller_error_overlay",
                                                     "controller_error_inner"}));
    // Ten more frames with the flag still set must not add a second overlay.
    w->run_frames(10);
    EXPECT_EQ(w->count<controller_error_overlay>(), 1);
    EXPECT_FALSE(dummy->active());
}

TEST_F(Freeze, BothErrorsMakeOnlyTheUserPanel) {
    global.controller_error = true;
    global.game_error = true;
    w->run_frames(3);
    EXPECT_EQ(w->count<user_error>(), 1);
    EXPECT_EQ(w->count<controller_error_overlay>(), 0);
}

TEST_F(Freeze, SystemFreezeKeepsOnlyTheControllerUntilResumed) {
    console->paused = true;
    w->run_frames(2);
    EXPECT_TRUE(global.os_paused);
    EXPECT_EQ(active_types(), (std::set<std::string>{"global_controller"}));
    console->paused = false;
    w->frame();
    EXPECT_FALSE(global.os_paused);
    EXPECT_TRUE(dummy->active());
    EXPECT_TRUE(controller().paused_surf.empty());
}

TEST_F(Freeze, ErrorRaisedDuringASystemPauseGetsItsPanelWhenTheGameResumes) {
    console->paused = true;
    w->run_frames(2);
    // The error comes second, so it has to wait for as long as the system's pause lasts.
    global.controller_error = true;
    w->run_frames(3);
    EXPECT_EQ(panel(), nullptr); // the system's pause holds the picture
    console->paused = false;
    // The freeze passes from the pause to the panel: os_paused clears, yet the dummy stays
    // inactive and the captured picture is kept.
    w->run_frames(2);
    EXPECT_FALSE(global.os_paused);
    EXPECT_NE(panel(), nullptr);
    EXPECT_FALSE(dummy->active()); // still frozen under the panel
    EXPECT_FALSE(controller().paused_surf.empty());
}

TEST_F(Freeze, SystemPauseIsNotFollowedUnderThePauseMenu) {
    global.game_paused = true;
    console->paused = true;
    w->run_frames(2);
    EXPECT_FALSE(global.os_paused);
    EXPECT_TRUE(dummy->active());
}

TEST_F(Freeze, ErrorClearedUnderThePauseKeepsTheLevelFrozen) {
    const rt::TypeInfo* menu = rt::types().find("pause_menu");
    if (!menu) GTEST_SKIP() << "no pause menu in this build";
    global.game_paused = true;
    // The menu is made before the error is handled, so the freeze deactivates it too and clearing
    // the error has something to wake.
    rt::Entity* m = w->create(*menu, 0, 0, 0);
    global.controller_error = true;
    w->run_frames(2);
    ASSERT_FALSE(m->active());
    // No frame runs after this call: it wakes the menu and releases the picture itself. With
    // game_paused still set, the dummy stays inactive.
    clear_console_error();
    EXPECT_TRUE(m->active());
    EXPECT_FALSE(dummy->active());
    EXPECT_TRUE(controller().paused_surf.empty());
}

TEST_F(Freeze, ControllerPanelIgnoresEarlyConfirmAndGivesThePadToItsUser) {
    global.console_mode = console_xbox;
    global.active_user = 5;
    // Pairs of pad and user: pads 0 and 1 belong to the active user 5, pad 2 to user 9.
    console->pad_users = {{0, 5}, {1, 5}, {2, 9}};
    w->input().pad_connect(1);
    w->input().pad_connect(2);
    global.controller_error = true;
    w->run_frames(2); // capture, then the panel
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(w->audio().master(), 0);

    w->run_frames(4);
    w->input().pad_down(1, rt::PadButton::FaceDown);
    w->input().pad_up(1, rt::PadButton::FaceDown);
    w->frame(); // 5 frames after the panel: too early
    EXPECT_FALSE(panel()->button_pressed);

    w->input().pad_down(2, rt::PadButton::FaceDown); // another user's pad
    w->input().pad_up(2, rt::PadButton::FaceDown);
    w->frame();
    EXPECT_FALSE(panel()->button_pressed);

    // Press and release are split over two frames to show which of them counts; the earlier taps
    // put both in one frame.
    w->input().pad_down(1, rt::PadButton::FaceDown);
    w->frame();
    EXPECT_FALSE(panel()->button_pressed); // a release confirms on Xbox
    w->input().pad_up(1, rt::PadButton::FaceDown);
    w->frame();
    ASSERT_TRUE(panel()->button_pressed);
    // Pad 0 belongs to the same user, but the pad that confirmed becomes the playing one.
    EXPECT_EQ(global.playing_index, 1);
    EXPECT_FALSE(global.controller_error);
    EXPECT_TRUE(dummy->active()); // the game runs again under the panel
    // A confirmed panel lingers for a moment; after six frames it and its overlay are gone and the
    // master volume is back from 0 to 1.
    w->run_frames(6);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(w->count<controller_error_overlay>(), 0);
    EXPECT_EQ(w->audio().master(), 1);
}

TEST_F(Freeze, UserPanelAlwaysEndsInTheCollectionTitle) {
    // The panel leads to this room, so it has to exist before the confirm.
    test::Room("Title", 960, 540).add_to(*w);
    global.console_mode = console_phone;
    global.game_error = true;
    // Two frames bring the panel, and six more take it past the time in which it ignores buttons.
    w->run_frames(8);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->prompt(), "PRESS ` TO RETURN TO TITLE SCREEN");
    // A press alone is enough in phone mode, whereas on Xbox the release confirms.
    w->input().pad_down(0, rt::PadButton::FaceDown);
    w->frame();
    EXPECT_TRUE(panel()->button_pressed);
    w->run_frames(6);
    EXPECT_EQ(w->room_name(), "Title");
}

TEST_F(Freeze, PanelTexts) {
    struct Case {
        bool user;
        int mode;
        const char* prompt;
    };
    for (Case c :
         {Case{true, console_xbox, "PRESS { TO RETURN TO TITLE SCREEN"},
          Case{false, console_xbox, "PRESS { TO RESUME"}, Case{false, console_switch, "PRESS ` TO RESUME"}}) {
        // The mode is set before the panel is made. For the Switch the panel prints "`" and not
        // the "(" that button_glyph gives for confirm.
        global.console_mode = c.mode;
        rt::Entity* b = c.user ? static_cast<rt::Entity*>(w->create<user_error>(0, 0, -5))
                               : w->create<controller_error_overlay>(0, 0, -5);
        EXPECT_EQ(static_cast<error_backdrop*>(b)->panel()->prompt(), c.prompt);
        // Both backdrops are made at depth -5; the user panel gets 2 less, -7, and the controller
        // panel 4 less, -9.
        EXPECT_EQ(static_cast<error_backdrop*>(b)->panel()->depth, c.user ? -7 : -9);
    }
    auto* corrupt = w->create<save_corrupt>(0, 0, -5);
    global.console_mode = console_playstation;
    EXPECT_EQ(corrupt->panel()->prompt(), "PRESS ` TO CONTINUE");
}

TEST_F(Freeze, XboxSignOutIsFollowedExceptOnTheWaitingCollectionTitle) {
    test::Room("Title", 960, 540).layer("Instances", 0, R"({"type":"title","x":0,"y":0})").add_to(*w);
    w->goto_room("Title");
    w->frame();
    global.console_mode = console_xbox;
    global.xbox_signed_in = true;
    console->signed_in = false;
    w->run_frames(3);
    EXPECT_TRUE(global.xbox_signed_in);
    EXPECT_FALSE(global.game_error);

    test::Room("U", 960, 540).add_to(*w);
    // The sign-in flags are left as they are, so the same sign-out that was passed over on the
    // title is picked up after the room changes.
    w->goto_room("U");
    w->run_frames(2);
    EXPECT_FALSE(global.xbox_signed_in);
    EXPECT_TRUE(global.game_error);
}

TEST_F(Freeze, PadLossIsFollowedOnlyWithASignedInUser) {
    w->input().pad_disconnect(0);
    w->frame();
    EXPECT_FALSE(global.controller_error);
    // The pad has been gone since before the sign-in and the next frame still raises the error, so
    // the missing pad counts and not just the moment it leaves.
    global.xbox_signed_in = true;
    w->frame();
    EXPECT_TRUE(global.controller_error);
}

TEST_F(Freeze, InputModeTracking) {
    global.console_mode = console_store;
    w->input().key_down(rt::Key::Space);
    w->frame();
    EXPECT_TRUE(global.keyboard_mode);
    w->input().key_up(rt::Key::Space);
    w->input().pad_set_axis(0, rt::PadAxis::LeftH, 0.6);
    w->frame();
    EXPECT_FALSE(global.keyboard_mode);
    EXPECT_GT(console->store_updates, 0);

    global.console_mode = console_phone;
    w->frame();
    EXPECT_TRUE(global.mobile_controller);
    // The stick is centred first so that the touch is the only input left in the frame.
    w->input().pad_set_axis(0, rt::PadAxis::LeftH, 0);
    w->input().touch_down(0, 100, 100);
    w->frame();
    EXPECT_FALSE(global.mobile_controller);
    // Taken after the mode has left console_store, so a further frame must not raise it.
    const int updates = console->store_updates;
    w->frame();
    EXPECT_EQ(console->store_updates, updates); // the store is called in its own build only
}

TEST_F(Freeze, XboxSuspendOutsideALevelOnlyLetsTheSuspensionGoOn) {
    global.console_mode = console_xbox;
    console->suspend = true;
    w->frame();
    EXPECT_EQ(console->suspends_continued, 1);
    EXPECT_FALSE(global.game_paused);
}

TEST_F(Freeze, SwitchPadsArriveAndLeave) {
    global.console_mode = console_switch;
    w->input().pad_connect(3, "Joy-Con");
    w->frame();
    pad_controller* p = w->first<pad_controller>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mPadId, 3);
    EXPECT_EQ(p->mType, 4);
    EXPECT_TRUE(logged("New Gamepad [3] - Joy-Con"));

    // One Joy-Con of the pair goes: the pad stays.
    console->joycons[0] = false;
    w->input().pad_disconnect(3);
    w->run_frames(2);
    EXPECT_EQ(w->count<pad_controller>(), 1);
    // Both gone: marked, then removed.
    console->joycons[1] = false;
    // The pad is connected again so that a second disconnect can be raised, now with neither
    // Joy-Con left.
    w->input().pad_connect(3, "Joy-Con");
    w->frame();
    w->input().pad_disconnect(3);
    w->run_frames(2);
    EXPECT_TRUE(logged("Destroying controller: Joy-Con in slot 3"));
    EXPECT_EQ(w->count<pad_controller>(), 0);

    w->input().pad_connect(1, "Pro Controller");
    w->frame();
    ASSERT_NE(w->first<pad_controller>(), nullptr);
    EXPECT_EQ(w->first<pad_controller>()->mType, 2);
    w->input().pad_down(1, rt::PadButton::FaceLeft);
    w->frame();
    EXPECT_EQ(global.playing_index, 1); // the last pad used plays
}

} // namespace
