// The phone title's settings popup: opening and closing, the two toggles and the hidden target.
#include "front_fixture.h"
#include "frontend/settings_popup.h"
#include "frontend/title_k4.h"

#include <gtest/gtest.h>

namespace {

// Drives the popup by touching its buttons and reads the outcome from the panel, the globals, the
// audio and the number of saves. Building a Popup starts the title and runs it to the frame where
// the settings button shows; open must come before any use of panel, which is null until then.
// Each touch takes a frame of its own, so the waits in the tests count the taps between them.
struct Popup : fronttest::World {
    title_k4* title = nullptr;
    settings_menu_inner* panel = nullptr;
    Popup() {
        EXPECT_TRUE(start("K4Title"));
        title = w->first<title_k4>();
        frames(60); // the settings button shows from the title's frame 60
    }
    void open() {
        settings_button* b = w->first<settings_button>();
        ASSERT_NE(b, nullptr);
        touch(*b);
        // Looked up afresh at each opening, because closing removes the old panel and the stored
        // pointer no longer leads anywhere.
        panel = w->first<settings_menu_inner>();
        ASSERT_NE(panel, nullptr);
        frames(45); // the panel has dropped in
    }
    void tap_on(rt::Entity* e) {
        ASSERT_NE(e, nullptr);
        touch(*e);
    }
};

} // namespace

TEST(SettingsPopup, OpeningAndClosingNeverStartsTheGame) {
    Popup p;
    p.open();
    EXPECT_TRUE(p.title->settings_open);
    EXPECT_TRUE(p->first<settings_button>()->hide);
    EXPECT_EQ(p->count<settings_menu>(), 1);

    p.touch_view(480, 400); // over the dim: the title ignores it
    EXPECT_FALSE(p.title->go);
    p->audio().clear_calls();
    p.tap_on(p.panel->close_button.get());
    EXPECT_TRUE(p.played("ui_click"));
    // One touch is one frame, so the 42 touches cover frames 1 to 42 of the closing and none may
    // start the game; frame 43 is the first past 42.6.
    for (int f = 1; f < 43; ++f) {
        EXPECT_TRUE(p.title->settings_open) << "frame " << f;
        p.touch_view(480, 400);
        ASSERT_FALSE(p.title->go) << "frame " << f;
    }
    p.frames(1); // 42.6 frames after the press
    EXPECT_FALSE(p.title->settings_open);
    EXPECT_EQ(p->count<settings_menu_inner>(), 0);
    EXPECT_EQ(p->count<sound_button>(), 0);
    EXPECT_FALSE(p->first<settings_button>()->hide);
    p.touch_view(480, 400);
    EXPECT_TRUE(p.title->go);
}

TEST(SettingsPopup, TogglesAreSavedAtOnceClickWithSoundOnAndSetTheGainsTwelveFramesLater) {
    Popup p;
    p.open();
    const int saves = p.saves_written();
    p->audio().clear_calls();

    p.tap_on(p.panel->sound.get()); // sound off: no click
    EXPECT_TRUE(global.sound_disabled);
    EXPECT_FALSE(p.played("ui_click"));
    p.tap_on(p.panel->music.get()); // within the 12-frame lock: ignored
    EXPECT_FALSE(global.music_disabled);
    // The ignored music tap was frame 1 after the sound tap and these are 2 to 5; by then exactly
    // one save, the sound toggle's, has been written.
    p.frames(4);
    EXPECT_EQ(p.saves_written(), saves + 1);
    p.frames(6); // 11 frames after the sound tap
    EXPECT_EQ(p.gain("garden_ambience"), 1);
    p.frames(1);
    for (const char* a :
         {"garden_ambience", "yard_ambience", "factory_ambience", "sky_ambience", "pit_ambience"})
        EXPECT_EQ(p.gain(a), 0) << a;
    EXPECT_FALSE(p.panel->sound->on);

    p.tap_on(p.panel->sound.get()); // back on: the click plays
    EXPECT_TRUE(p.played("ui_click"));
    p.frames(12);
    EXPECT_EQ(p.gain("pit_ambience"), 1);

    p.tap_on(p.panel->music.get()); // music off silences the themes 12 frames later
    EXPECT_TRUE(global.music_disabled);
    p.frames(11);
    EXPECT_EQ(p.gain("k4_title_theme"), 1);
    p.frames(1);
    EXPECT_EQ(p.gain("k4_title_theme"), 0);
    EXPECT_EQ(p.gain("k4_pit_theme"), 0);
    EXPECT_EQ(p.gain("k2_boss_theme"), 0) << "an earlier game's boss theme too";
    p.tap_on(p.panel->music.get());
    p.frames(12);
    EXPECT_EQ(p.gain("k4_title_theme"), 1) << "music on restores the full gain";
}

TEST(SettingsPopup, TheHiddenTargetOpensEveryLevelThenUnlocksPossumModeWithoutASave) {
    Popup p;
    global.highest_level = 4;
    p.open();
    const int saves = p.saves_written();
    // Stops one tap short of the first threshold, so that the next tap alone brings the change.
    for (int i = 1; i < settings::secret_levels_taps; ++i)
        p.tap_on(p.panel->secret.get());
    EXPECT_EQ(global.highest_level, 4);
    p.tap_on(p.panel->secret.get());
    EXPECT_EQ(global.highest_level, 50);
    EXPECT_TRUE(p.played("unlock"));
    EXPECT_FALSE(global.possum_mode_unlocked);
    // The count carries on past the first unlock instead of restarting, so this loop supplies only
    // the difference between the two thresholds.
    for (int i = settings::secret_levels_taps; i < settings::secret_possum_taps; ++i)
        p.tap_on(p.panel->secret.get());
    EXPECT_TRUE(global.possum_mode_unlocked);
    EXPECT_TRUE(p.played("screech"));
    p.frames(5);
    EXPECT_EQ(p.saves_written(), saves) << "neither change asks for a save";
}

TEST(SettingsPopup, TapsDuringALockAreNotCountedAndReopeningStartsTheCountAfresh) {
    Popup p;
    p.open();
    p.tap_on(p.panel->secret.get());
    p.tap_on(p.panel->sound.get());
    p.tap_on(p.panel->secret.get()); // inside the toggle's lock
    EXPECT_EQ(p.panel->secret_count, 1);
    // The refused tap was frame 1 of the lock, so 11 more complete its 12 and the next tap counts.
    p.frames(11);
    p.tap_on(p.panel->secret.get());
    EXPECT_EQ(p.panel->secret_count, 2);

    p.tap_on(p.panel->close_button.get());
    // One frame more than the 43 the closing needs, so the settings button is back for open to
    // touch.
    p.frames(44);
    p.open();
    EXPECT_EQ(p.panel->secret_count, 0);
}
