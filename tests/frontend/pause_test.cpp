// The pause menu over a frozen level: navigation and its repeat, the choices and their timings, the
// toggles, the covers, the focus and the touch-split drag control.
#include "frontend/overworld.h"
#include "frontend/pause_menu.h"
#include "level/stage_fixture.h"
#include "level/stage_logic.h"
#include "shared/console_modes.h"
#include "shell/button_glyphs.h"
#include "shell/global.h"

#include <gtest/gtest.h>

#include <functional>

using stage_test::usual_instances;

namespace {

// Opens the real pause menu over a running level and checks its navigation, choices, sounds,
// saves, covers and drag control frame by frame. The constructor fills the globals, lets a
// callback change them, starts the room and presses Escape, so a test begins with the menu open
// but not yet taking key choices. Tests then call live(), and either press keys through tap() and
// step() or call choose() on the panel, which acts without running a frame. Everything is timed in
// frames, and the one frame inside tap() counts whenever a later wait is worked out. A few tests
// set globals and call free functions with no menu at all.
struct Paused : stage_test::World {
    pause_menu_inner* panel = nullptr;
    explicit Paused(bool mobile = false, const std::string& room = "Level5", bool draw = false,
                    const std::function<void()>& settings = nullptr)
        : stage_test::World(/*draw=*/true) {
        (void)draw; // the freeze is taken in the draw, so every run draws
        global.mobile = mobile;
        global.console_mode = mobile ? console_phone : console_store;
        global.keyboard_mode = true;
        // Runs after the defaults and before the room starts, so a test can prepare audio gains,
        // pads or modes that the level and the menu will find in place.
        if (settings) settings();
        add(room, usual_instances(R"({"type":"transitions","x":0,"y":0})"));
        EXPECT_TRUE(start(room));
        // Lets the level run a few frames before Escape, so the pause is asked of a level already
        // under way.
        w->run_frames(3);
        tap(rt::Key::Escape);
        w->frame(); // the menu opens in the step after the freeze
        panel = w->first<pause_menu_inner>();
        EXPECT_NE(panel, nullptr);
    }
    void tap(rt::Key k) {
        w->input().key_down(k);
        // The key is down for exactly one frame and released before the next, so a tap cannot set
        // off the held-key repeat.
        w->frame();
        w->input().key_up(k);
    }
    void live() { w->run_frames(6); } // choices are taken from the panel's sixth frame
    void step(rt::Key k) {
        tap(k);
        // One frame more than the 6-frame step lock, so the next step is not dropped.
        w->run_frames(7);
    }
    pause_menu_button* button(int i) {
        // The list stores a more general type, and the cast is unchecked: it relies on the menu's
        // entries 0 to 5 all being pause_menu_button objects. The list keeps ownership.
        return static_cast<pause_menu_button*>(panel->list_buttons[static_cast<std::size_t>(i)].get());
    }
    bool played(const std::string& name) const {
        // Searches everything recorded since the last clear_calls(), so a test for silence must
        // clear first.
        const auto all = w->audio().played();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
    int frames_until_room_changes(int limit = 400) {
        // A restart keeps the room's name, so the id of the level's logic object is remembered and
        // a new id counts as a change. A level must be running when this is called.
        const int level = w->first<stage_logic>()->id();
        for (int i = 1; i <= limit; ++i) {
            w->frame();
            stage_logic* s = w->first<stage_logic>();
            // The null test comes before s->id() because a map or title room has no stage_logic.
            // The result counts from 1, so a change in the very next frame returns 1.
            if (w->room_name() != room_before || !s || s->id() != level) return i;
        }
        return -1;
    }
    // Must name the room the test really started in. Left at Level5 for a test in Level15, the
    // comparison above would report a change after one frame.
    std::string room_before = "Level5";
};

rt::Key key_of(char d) {
    return d == 'L' ? rt::Key::Left : d == 'R' ? rt::Key::Right : d == 'U' ? rt::Key::Up : rt::Key::Down;
}

} // namespace

TEST(PauseMenu, ResumeIsSelectedFirstAndTheArrowsMoveByTheTable) {
    struct Case {
        int from;
        char dir;
        int to;
    };
    // The buttons stand in two rows, 0 to 2 above 3 to 5, and rows do not wrap: Right from 2
    // stays, and so does Left from 3. The columns are not symmetric: Down from 1 goes to 3, while
    // Up from 4 goes to 1.
    const Case cases[] = {{2, 'D', 5}, {1, 'D', 3}, {0, 'D', 3}, {0, 'L', 0}, {2, 'R', 2}, {1, 'L', 0},
                          {1, 'R', 2}, {0, 'U', 0}, {3, 'U', 0}, {3, 'L', 3}, {3, 'R', 4}, {4, 'U', 1},
                          {4, 'L', 3}, {4, 'D', 4}, {5, 'U', 2}, {5, 'L', 4}, {5, 'R', 5}, {2, 'L', 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + c.dir);
        Paused p;
        EXPECT_EQ(p.panel->list_selected, pausemenu::resume);
        EXPECT_TRUE(p.button(pausemenu::resume)->selected);
        p.live();
        p.panel->list_selected = c.from;
        p.panel->refresh_selection();
        p.step(key_of(c.dir));
        EXPECT_EQ(p.panel->list_selected, c.to);
        // Checks all six, so a step that lights the new button without clearing the old one fails.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(p.button(i)->selected, i == c.to) << i;
    }
}

TEST(PauseMenu, AHeldDirectionRepeatsByTheCounterRuleForKeysAndTheStick) {
    // The rule, frame by frame: a direction read while the counter is 0 sets it to 1 and steps; a held
    // direction then counts the counter up by one a frame, and the frame it has reached eight ticks of the
    // game's clock it returns to 0 and steps. A step within 6 frames of the last one is dropped; a step that
    // moves the selection refreshes it, which zeroes the counter. Keys are read only on their press; a
    // stick outside its dead band is read every frame. Held down from Resume, the first step moves to
    // Music and the later ones stay there.
    auto model = [](bool stick, int frames) {
        std::vector<int> steps;
        double counter = 0;
        int free_from = 0;
        int selected = pausemenu::resume;
        auto navigate = [&](int f) {
            // A dropped step leaves free_from as it was, so it does not prolong the lock. The
            // counter has been changed by the caller before this point and stays changed.
            if (f < free_from) return;
            free_from = f + 6;
            steps.push_back(f);
            // Only the first step moves, from Resume to Music. Later ones are still recorded,
            // because the test watches steps and not movement, but they no longer zero the counter
            // here.
            if (selected != pausemenu::music) {
                selected = pausemenu::music;
                counter = 0;
            }
        };
        for (int f = 0; f < frames; ++f) {
            // Tested before the repeat, as both can fall in one frame. A key passes only at frame
            // 0; a stick passes whenever the counter is back at 0, which puts it one ahead of a
            // key after each repeat.
            if ((stick || f == 0) && counter == 0) {
                counter = 1;
                navigate(f);
            }
            if (counter >= pausemenu::repeat_count()) {
                counter = 0;
                navigate(f);
            } else {
                counter += 1;
            }
        }
        return steps;
    };
    for (bool stick : {false, true}) {
        SCOPED_TRACE(stick ? "stick" : "keys");
        Paused p;
        p.live();
        // The pad is connected in both runs, so they differ only in which input is held.
        p->input().pad_connect(0);
        if (stick)
            p->input().pad_set_axis(0, rt::PadAxis::LeftV, 1.0);
        else
            p->input().key_down(rt::Key::Down);
        std::vector<int> steps;
        for (int f = 0; f < 100; ++f) {
            p->frame();
            // A step sets this lock alarm to 6 and it counts down afterwards, so reading 6 right
            // after a frame picks out just the frames with a step, including those that leave the
            // selection on Music.
            if (p.panel->alarm[10] == 6) steps.push_back(f); // a step ran in this frame
        }
        // For a whole repeat count R of at least 6, keys step at 0, R, 2R+1, 3R+2, and the stick
        // at 0, R, 2R, 3R. The stick's extra count comes from the frame after a repeat, where its
        // own step is dropped by the lock.
        EXPECT_EQ(steps, model(stick, 100));
        ASSERT_GE(steps.size(), 3u);
    }
}

TEST(PauseMenu, ResumeRunsTheLevelAgainFortyTwoFramesAfterTheChoiceAndRestoresTheMusic) {
    Paused p;
    EXPECT_NEAR(p->audio().gain("k4_garden_theme"), 0.3, 1e-9);
    EXPECT_NEAR(p->audio().gain("k4_title_theme"), 1, 1e-9) << "only the level themes are lowered";
    p.live();
    p.tap(rt::Key::Enter); // Resume
    EXPECT_TRUE(p.played("ui_click"));
    EXPECT_NEAR(p->audio().gain("k4_garden_theme"), 1, 1e-9);
    // The pause must hold through frame 41 and end on the next, so the two checks fix the delay
    // from both sides.
    p->run_frames(41);
    EXPECT_TRUE(global.game_paused);
    p->frame();
    EXPECT_FALSE(global.game_paused);
    EXPECT_EQ(p->count<pause_menu_inner>(), 0);
}

TEST(PauseMenu, WithMusicOffOpeningAndResumingLeaveTheThemesSilent) {
    Paused p(false, "Level5", false, [] {
        global.music_disabled = true;
        // Goes through rt::world() because the callback does not capture the fixture. The gains
        // must be 0 before the room starts, to match what music_disabled stands for.
        for (const char* t : {"k4_garden_theme", "k4_title_theme"})
            rt::world().audio().set_gain(t, 0);
    });
    // Opening normally sets the level theme to 0.3, which would make a muted theme audible.
    // Resuming has the same risk with its return to 1, checked after 45 frames, past the 42 it
    // takes.
    EXPECT_EQ(p->audio().gain("k4_garden_theme"), 0);
    p.live();
    p.tap(rt::Key::Escape); // Back: leaves like Resume
    p->run_frames(45);
    EXPECT_EQ(p->audio().gain("k4_garden_theme"), 0);
    EXPECT_FALSE(global.game_paused);
}

TEST(PauseMenu, HomeAndRestartChangeTheRoomAt138AndTakeNoFurtherChoice) {
    struct Case {
        const char* room;
        int choice;
        const char* next; // "" for the same room restarted
    };
    const Case cases[] = {{"Level5", pausemenu::home, "MapGarden"},
                          {"Level15", pausemenu::home, "MapYard"},
                          {"Level15", pausemenu::restart, ""},
                          // An arena's Home leads to its game's title, the collection's for the first game.
                          {"ArenaBoss1", pausemenu::home, "Title"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.choice));
        Paused p(false, c.room);
        // Set before any counting, since the change is recognised by comparing room names.
        p.room_before = c.room;
        // The arena's Home leads to a room this fixture does not add by itself, so it is
        // registered before the choice.
        if (std::string(c.next) == "Title") p.add("Title", usual_instances(""));
        p.live();
        // Enter reads list_selected directly, so no refresh is needed to make the choice; only the
        // highlight would want one.
        p.panel->list_selected = c.choice;
        p.tap(rt::Key::Enter);
        EXPECT_TRUE(p.panel->button_pressed);
        EXPECT_TRUE(p.button(c.choice)->down);
        p.tap(rt::Key::Escape); // ignored: the choice is final
        p.tap(rt::Key::Enter);
        EXPECT_GT(p->first<pause_menu_inner>()->alarm[4] + p->first<pause_menu_inner>()->alarm[5], 0);
        const int left = p.frames_until_room_changes();
        // The two ignored taps each ran a frame after the choice, leaving 136 of 138. Had either
        // been accepted, the count would have started over or led elsewhere.
        EXPECT_EQ(left, 138 - 2);
        EXPECT_EQ(p->room_name(), *c.next ? c.next : c.room);
        if (overworld_k3* map = p->first<overworld_k3>()) {
            EXPECT_EQ(map->alarm[0], 18) << "the map's theme is asked for";
        }
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with "Map". Title and restart destinations must have no map object.
        EXPECT_EQ(p->count<overworld_k3>(), std::string(c.next).rfind("Map", 0) == 0 ? 1 : 0);
    }
}

TEST(PauseMenu, NoSecondMenuOpensWhileTheHomeCoverRuns) {
    Paused p;
    p.live();
    p.panel->list_selected = pausemenu::home;
    p.tap(rt::Key::Enter);
    p->run_frames(120); // the pause is released at 120
    EXPECT_FALSE(global.game_paused);
    // The game is no longer paused but the room stays until 138, so this Escape falls in the 18
    // frames where a second menu could open over the cover.
    p.tap(rt::Key::Escape);
    p->run_frames(2);
    EXPECT_FALSE(global.game_paused);
    EXPECT_EQ(p->count<pause_menu>(), 1);
    EXPECT_EQ(p->count<pause_menu_inner>(), 1);
    // With the 120, the tap and the 2 frames before it, this makes 143, past the change at 138.
    p->run_frames(20);
    EXPECT_EQ(p->room_name(), "MapGarden");
}

TEST(PauseMenu, TogglesAreSavedAtOnceAndLockTheMenuForTwelveFrames) {
    Paused p;
    p.live();
    p->audio().clear_calls();
    // choose() acts at once, so the flag, the click and the save are all checked before a frame
    // runs. Sound is already off when the click would play.
    p.panel->choose(pausemenu::sound); // sound off: no click
    EXPECT_TRUE(global.sound_disabled);
    EXPECT_FALSE(p.played("ui_click"));
    EXPECT_TRUE(p.save_requested());
    p.panel->choose(pausemenu::music); // within 12 frames: ignored
    EXPECT_FALSE(global.music_disabled);
    // The lock is still on after 11 frames and gone after the twelfth. A choice made earlier is
    // dropped, not queued, as Music still being on shows.
    p->run_frames(11);
    EXPECT_TRUE(p.panel->button_pressed);
    p->frame();
    EXPECT_FALSE(p.panel->button_pressed);
    EXPECT_FALSE(p.button(pausemenu::sound)->on);
    EXPECT_EQ(p->audio().gain("pit_ambience"), 0);

    p.panel->choose(pausemenu::music); // with sound off: no click
    EXPECT_TRUE(global.music_disabled);
    EXPECT_FALSE(p.played("ui_click"));
    p->run_frames(12);
    EXPECT_EQ(p->audio().gain("k4_menu_theme"), 0);
    // The order matters here: sound is switched back on before the click is decided, the reverse
    // of switching it off.
    p.panel->choose(pausemenu::sound); // sound back on: the click
    EXPECT_TRUE(p.played("ui_click"));
    p->run_frames(12);
    p.panel->choose(pausemenu::music);
    p->run_frames(12);
    // Switching music on restores the lowered level for an open menu, not the full gain of 1.
    EXPECT_NEAR(p->audio().gain("k4_menu_theme"), 0.3, 1e-9) << "music on under the menu is 0.3";

    p.panel->choose(pausemenu::rumble);
    EXPECT_FALSE(global.vibrate);
    EXPECT_TRUE(global.direction_hint) << "off the phone the toggle is the vibration";
}

TEST(PauseMenu, OnThePhoneTheSecondRowFirstButtonIsTheTouchHintAndHidesTheDragControl) {
    Paused p(true);
    EXPECT_FALSE(p.button(pausemenu::resume)->selected) << "nothing is selected until a direction is used";
    p.live();
    p.panel->choose(pausemenu::rumble);
    EXPECT_FALSE(global.direction_hint);
    EXPECT_TRUE(global.vibrate);
    adjust_controls* a = p->first<adjust_controls>();
    ASSERT_NE(a, nullptr);
    // The box is in room coordinates and touches are in screen coordinates, so the camera offset
    // is subtracted at each touch_down.
    const rt::Box b = a->box();
    p->input().touch_down(0, (b.left + b.right) / 2.0 - global.camerax,
                          (b.top + b.bottom) / 2.0 - global.cameray);
    p->frame();
    // Without the release, the touch_down further on would not be a new press.
    p->input().touch_up(0);
    EXPECT_FALSE(a->button_pressed) << "with the hint off the control is not touchable";
    p->run_frames(12);
    p.panel->choose(pausemenu::rumble);
    p->run_frames(12);
    p->input().touch_down(0, (b.left + b.right) / 2.0 - global.camerax,
                          (b.top + b.bottom) / 2.0 - global.cameray);
    p->frame();
    EXPECT_TRUE(a->button_pressed);
    // The touch is held in place for these frames; only then does the press turn into a drag that
    // follows the finger.
    p->run_frames(6);
    EXPECT_TRUE(a->drag_mode);
    p->input().touch_move(0, 700, 300); // past the middle less 300: held at its limit
    p->frame();
    EXPECT_NEAR(a->x, global.camerax + global.screen_width / 2 - 300, 1e-9);
    EXPECT_TRUE(global.custom_direction_hint);
    // x is a room position and includes the camera, while the stored setting is relative to the
    // screen. At a width of 960 the limit is 480 - 300 = 180.
    EXPECT_NEAR(global.custom_direction_hint_pos, global.screen_width / 2 - 300, 1e-9);
}

TEST(PauseMenu, TheDragControlStaysInsideItsRangeAndNeverInvertsOnANarrowView) {
    struct Case {
        double width;
        bool tablet;
        double touch, x;
    };
    // The upper limit is half the width less 300, or less 200 on a tablet: 960 gives 180 and 280.
    // At 500 it would be 250 - 300 = -50, below the lower limit, and the control then rests at 0
    // whatever the touch.
    const Case cases[] = {{960, false, -50, 0},  {960, false, 100, 100}, {960, false, 500, 180},
                          {960, true, 500, 280}, {500, false, 100, 0},   {500, false, -20, 0},
                          {300, true, 40, 0},    {265, false, 120, 0},   {265, true, -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.touch));
        // A camera away from 0 shows that the limits move with the view and are not fixed in the
        // room.
        global.camerax = 1000;
        global.screen_width = c.width;
        global.tablet = c.tablet;
        EXPECT_NEAR(adjust_controls::clamp_x(1000 + c.touch), 1000 + c.x, 1e-9);
    }
}

TEST(PauseMenu, OpeningStopsThePlayersPadVibrationAndTheTitleNamesTheLevel) {
    Paused p(false, "Level5", false, [] {
        global.playing_index = 2;
        rt::world().input().pad_connect(0);
        rt::world().input().pad_connect(2);
        rt::world().input().set_vibration(0, 0.5, 0.5);
    });
    EXPECT_EQ(p.panel->level_number, 5);
    EXPECT_EQ(p->input().pad(0).vibration_left, 0.5) << "another pad keeps its motors";
    // Set after the menu opened, so it is choose() alone, with no frame in between, that has to
    // bring the player's pad back to 0. Pad 0 was vibrating before opening and kept its value.
    p->input().set_vibration(2, 1, 1);
    p.panel->choose(pausemenu::sound);
    EXPECT_EQ(p->input().pad(2).vibration_left, 0);

    Paused bonus(false, "BonusRoom");
    EXPECT_EQ(bonus.panel->level_number, 0); // drawn as "PAUSED"
}

TEST(PauseMenu, ThePromptLineShowsThePlatformsGlyphs) {
    struct Case {
        int mode;
        bool keyboard;
        const char* line;
    };
    // Mode 20 gives a single space instead of a prompt, unlike the level-select panel, which still
    // returns glyphs for it.
    const Case cases[] = {{0, false, "{ SELECT    [ BACK"}, {1, false, "` SELECT    - BACK"},
                          {2, false, "( SELECT    ) BACK"}, {4, true, "$ SELECT    # BACK"},
                          {4, false, "{ SELECT    [ BACK"}, {20, false, " "}};
    for (const Case& c : cases) {
        global.console_mode = c.mode;
        global.keyboard_mode = c.keyboard;
        EXPECT_EQ(pausemenu::prompt_line(), c.line);
    }
}

TEST(PauseMenu, TheCoverClosesOverThePanelAndTheFocusStaysMarked) {
    Paused p(false, "Level5", /*draw=*/true);
    p->run_frames(60); // landed; the selection's pop is over
    pause_menu_button* resume = p.button(pausemenu::resume);
    const rt::Box b = resume->box();
    // Four pixels left of the button's box, at mid height, falls on the ring and not the button.
    // The box is in room coordinates, so the view's corner is subtracted to reach a screen pixel.
    const int rx = b.left - 4 - static_cast<int>(p->view().x),
              ry = (b.top + b.bottom) / 2 - static_cast<int>(p->view().y);
    const rt::Pixel ring = p->screen().at(rx, ry);

    EXPECT_EQ(ring, rt::from_bgr(rt::make_colour(0xff, 0xe0, 0x4a))) << "the focus ring beside Resume";

    p.step(rt::Key::Left);
    p.step(rt::Key::Left);
    ASSERT_EQ(p.panel->list_selected, pausemenu::home);
    p.tap(rt::Key::Enter);
    // Three frames before the room changes at 138, so the cover is complete and the paused room is
    // still the one drawn.
    p->run_frames(135); // the centre of the spin cover closes last
    // b is still the box of Resume, so the pixel lies on a panel button; black there means the
    // cover was drawn later than the panel.
    const int cx = (b.left + b.right) / 2 - static_cast<int>(p->view().x);
    const int cy = (b.top + b.bottom) / 2 - static_cast<int>(p->view().y);
    EXPECT_EQ(p->screen().at(cx, cy), rt::rgba(0, 0, 0)) << "the spin cover is drawn over the panel";
}
