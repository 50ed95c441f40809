// The pause freeze of the stage controller and the way back out of it through the pause menu.
#include "frontend/pause_menu.h"
#include "level/stage_logic.h"
#include "level/world_effects.h"
#include "player/hero.h"
#include "shared/console_modes.h"
#include "shared/pause_button.h"
#include "shell/global.h"
#include "shell/pad_controller.h"
#include "stage_fixture.h"
#include "support/room_builder.h"

#include <gtest/gtest.h>

using stage_test::usual_instances;

namespace {

// Holds Escape for exactly one frame and releases it after that frame has run, so frame counts in
// the callers start one frame after the press. On return the freeze is already in place, but the
// menu does not exist until the next frame.
void press_escape(rt::World& w) {
    w.input().key_down(rt::Key::Escape);
    w.frame();
    w.input().key_up(rt::Key::Escape);
}

} // namespace

TEST(StagePause, FreezeKeepsItsSetAndResumeRunsTheLevelFortyTwoFramesAfterTheChoice) {
    struct Case {
        const char* room;
        int console_mode;
        // Whether the heat_shader and the pad_controller stay active while the level is frozen:
        // both do in the Level45 case, neither in the Level5 case.
        bool haze_kept, pads_kept;
    };
    for (const Case c :
         {Case{"Level5", console_phone, false, false}, Case{"Level45", console_switch, true, true}}) {
        SCOPED_TRACE(c.room);
        // Drawing has to be on, because the freeze itself is carried out in the draw part of the
        // frame; the step only records the request.
        stage_test::World t(/*draw=*/true);
        global.console_mode = c.console_mode;
        global.mobile = c.console_mode == console_phone;
        t.add(c.room,
              usual_instances(R"({"type":"heat_shader","x":0,"y":0},{"type":"pad_controller","x":0,"y":0})"));
        ASSERT_TRUE(t.start(c.room));
        t->run_frames(3);
        stage_logic* s = t->first<stage_logic>();
        heat_shader* haze = t->first<heat_shader>();
        pad_controller* pad = t->first<pad_controller>();
        // The pointers taken here are read again after the resume. That works because the freeze
        // deactivates entities and the resume reactivates the same ones.
        rt::Entity* hero = world_hero(*t.w);
        ASSERT_TRUE(s && haze && pad && hero);

        // The request in the step, the freeze in the same frame's draw, the menu in the next step.
        press_escape(*t.w);
        EXPECT_TRUE(global.game_paused);
        EXPECT_NE(s->paused_surf, rt::no_surface);
        EXPECT_FALSE(hero->active());
        EXPECT_TRUE(s->active());
        EXPECT_TRUE(t.controller->active());
        EXPECT_EQ(haze->active(), c.haze_kept);
        EXPECT_EQ(pad->active(), c.pads_kept);
        EXPECT_EQ(t->count<pause_menu>(), 0);
        t->frame();
        ASSERT_EQ(t->count<pause_menu>(), 1);
        ASSERT_EQ(t->count<pause_menu_inner>(), 1);
        EXPECT_EQ(t->count<resume_button>(), 1);

        t->run_frames(10); // the panel takes choices 6 frames after it appears
        pause_menu_inner* panel = t->first<pause_menu_inner>();
        // The choice goes straight to the panel without any input, and the count starts here:
        // after 41 frames the level is still frozen, and the 42nd releases it.
        panel->choose(pausemenu::resume);
        t->run_frames(41);
        EXPECT_TRUE(global.game_paused);
        EXPECT_FALSE(hero->active());
        t->frame();
        EXPECT_FALSE(global.game_paused);
        EXPECT_TRUE(hero->active());
        // The resume also has to give up the surface taken at the freeze and remove every part of
        // the menu.
        EXPECT_EQ(s->paused_surf, rt::no_surface);
        EXPECT_EQ(t->count<pause_menu>(), 0);
        EXPECT_EQ(t->count<pause_menu_inner>(), 0);
        EXPECT_EQ(t->count<resume_button>(), 0);
        EXPECT_EQ(t->count<music_button>(), 0);
    }
}

TEST(StagePause, EscapeOrThePlayingPadsStartPausesUnlessTheLevelIsCleared) {
    struct Case {
        const char* what;
        bool escape;
        int start_pad; // -1: none
        bool dialog_open, stage_clear;
        bool pauses;
    };
    const Case cases[] = {{"Escape", true, -1, false, false, true},
                          {"Start of the playing pad", false, 2, false, false, true},
                          {"Start of another pad", false, 0, false, false, false},
                          {"Escape during a conversation", true, -1, true, false, true},
                          {"Start during a conversation", false, 2, true, false, true},
                          {"Escape after the goal", true, -1, false, true, false},
                          {"Start after the goal", false, 2, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage_test::World t(/*draw=*/true);
        // Makes pad 2 the playing pad, so in the table a start_pad of 2 should pause and 0 should
        // not.
        global.playing_index = 2;
        t.add("Level3", usual_instances());
        ASSERT_TRUE(t.start("Level3"));
        // Both pads are connected, so the press on pad 0 is turned down for being the wrong pad
        // and not for being absent.
        t->input().pad_connect(0);
        t->input().pad_connect(2);
        t->run_frames(2);
        // Set after the room has started and run, so the frame with the press is the first to see
        // these flags.
        global.dialog_box_open = c.dialog_open;
        global.stage_clear = c.stage_clear;
        if (c.escape) t->input().key_down(rt::Key::Escape);
        if (c.start_pad >= 0) t->input().pad_down(c.start_pad, rt::PadButton::Start);
        t->frame();
        EXPECT_EQ(global.game_paused, c.pauses);
    }
}

TEST(StagePause, APauseAfterTheDeathFreezeHoldsTheRestartUntilResume) {
    stage_test::World t(/*draw=*/true);
    global.mobile = false;
    t.add("Level3", usual_instances());
    ASSERT_TRUE(t.start("Level3"));
    t->run_frames(3);
    kill_hero(*world_hero(*t.w));
    t->run_frames(31); // the death's own freeze is over
    press_escape(*t.w);
    ASSERT_TRUE(global.game_paused);
    // A restart builds a new stage_logic with another id, so an unchanged id means the room has
    // not restarted.
    const int level = t->first<stage_logic>()->id();
    t->run_frames(200); // past the restart's 2.4 s (144 frames)
    EXPECT_EQ(t->first<stage_logic>()->id(), level);
    t->first<pause_menu_inner>()->choose(pausemenu::resume);
    // 42 frames release the pause, and the 150 after them exceed the whole 144-frame restart
    // delay, so the check holds however much of the delay had passed before the pause.
    t->run_frames(42 + 150);
    EXPECT_NE(t->first<stage_logic>()->id(), level); // the room restarted once the hero ran again
}

TEST(StagePause, NoPauseOnceTheGoalIsTouchedAndThePhoneButtonWaitsThirtyFrames) {
    stage_test::World t(/*draw=*/true);
    global.mobile = true;
    t.add("Level3", usual_instances());
    ASSERT_TRUE(t.start("Level3"));
    pause_button* b = t->first<pause_button>();
    ASSERT_NE(b, nullptr);
    // Taps 2 units inside the button's top left corner. The box is in room coordinates and touches
    // are relative to the camera, hence the subtraction: a left edge at 500 with the camera at 100
    // is touched at 402. Each tap takes two frames, one down and one up.
    auto tap_button = [&] {
        rt::Box box = b->box();
        t->input().touch_down(0, box.left + 2 - global.camerax, box.top + 2 - global.cameray);
        t->frame();
        t->input().touch_up(0);
        t->frame();
    };
    t->run_frames(2);
    tap_button(); // frames 3-4: still within its first 30 frames
    EXPECT_FALSE(global.game_paused);

    // With the 4 frames already run this makes 34, past the 30-frame wait, so only the open
    // conversation can hold the button back in the next tap.
    t->run_frames(30);
    global.dialog_box_open = true; // a conversation: the button does nothing, Escape still pauses
    tap_button();
    EXPECT_FALSE(global.game_paused);
    global.dialog_box_open = false;
    tap_button();
    EXPECT_TRUE(global.game_paused);

    // After the goal is touched no key pauses.
    stage_test::World u(/*draw=*/true);
    // The first world ends paused, so the goal case starts a room of its own.
    u.add("Level3", usual_instances());
    ASSERT_TRUE(u.start("Level3"));
    global.stage_clear = true;
    press_escape(*u.w);
    EXPECT_FALSE(global.game_paused);
}

TEST(StagePause, HomeReleasesThePauseAt120AndEntersTheMapOfTheLastLevelAt138) {
    stage_test::World t(/*draw=*/true);
    global.mobile = false;
    t.add("Level14", usual_instances());
    // The destination has to exist for the room change to succeed; it needs no instances.
    test::Room("MapYard", 960, 540).add_to(*t.w);
    ASSERT_TRUE(t.start("Level14"));
    t->frame();
    press_escape(*t.w);
    // One frame creates the menu and 6 more pass before the panel takes choices, so 8 leaves one
    // to spare.
    t->run_frames(8);
    pause_menu_inner* panel = t->first<pause_menu_inner>();
    ASSERT_NE(panel, nullptr);
    panel->choose(pausemenu::home);
    // Had this second choice counted, the pause would have ended 42 frames later; still being
    // paused after 119 shows that Home stands.
    panel->choose(pausemenu::resume); // every choice after Home is ignored
    t->run_frames(119);
    EXPECT_TRUE(global.game_paused);
    t->frame();
    EXPECT_FALSE(global.game_paused);
    EXPECT_EQ(t->room_name(), "Level14");
    // 119 + 1 + 18 = 138 frames after the choice. The level's room stays current for the 18 frames
    // between the release and the change.
    t->run_frames(18);
    EXPECT_EQ(t->room_name(), "MapYard");
    EXPECT_TRUE(global.start_overworld_music);
}
