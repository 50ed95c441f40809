// The shell's sound and vibration helpers honour the player's settings: effects and effect loops play only
// while sound is on, the pad shakes only while vibration is on, and a stop reaches the pad in any case.
#include "shell/global.h"
#include "shell/shell.h"
#include "support/support.h"

#include <gtest/gtest.h>

TEST(SettingsHelpers, EffectsPlayOnlyWhileSoundIsOn) {
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "sound off" : "sound on");
        auto w = test::make_world();
        global.sound_disabled = disabled;
        const int one_shot = play_effect("pop");
        const int loop = loop_effect("flyburg", 0.5);
        EXPECT_EQ(one_shot == -1, disabled);
        EXPECT_EQ(loop == -1, disabled);
        EXPECT_EQ(w->audio().played().size(), disabled ? 0u : 2u);
        if (!disabled) {
            EXPECT_TRUE(w->audio().voice_playing(loop));
            EXPECT_DOUBLE_EQ(w->audio().voice_gain(loop), 0.5);
        }
    }
}

TEST(SettingsHelpers, ThePlayersPadShakesOnlyWhileVibrationIsOnAndAlwaysStops) {
    for (bool vibrate : {true, false}) {
        SCOPED_TRACE(vibrate ? "vibration on" : "vibration off");
        auto w = test::make_world();
        global.vibrate = vibrate;
        global.playing_index = 1;
        w->input().set_vibration(1, 0.2, 0.2); // a pattern the controller started earlier
        vibrate_pad(0.4, 0.6);
        const rt::Pad& pad = w->input().pad(1);
        EXPECT_DOUBLE_EQ(pad.vibration_left, vibrate ? 0.4 : 0.2);
        EXPECT_DOUBLE_EQ(pad.vibration_right, vibrate ? 0.6 : 0.2);
        EXPECT_DOUBLE_EQ(w->input().pad(0).vibration_left, 0); // only the player's own pad
        stop_pad_vibration();
        EXPECT_DOUBLE_EQ(pad.vibration_left, 0);
        EXPECT_DOUBLE_EQ(pad.vibration_right, 0);
    }
}
