// The possum-mode screen: the dad sleeps, stands, walks off ever faster, and the game goes on.
#include "front_fixture.h"
#include "frontend/possum_message.h"
#include "shell/snooze_z.h"

#include <gtest/gtest.h>

namespace {

// Counts frames against fixed marks: the dad appears at 6, stands at 306 and starts walking at
// 366. The constructor fills the globals and registers an empty room before any test calls start,
// because the sound setting and the way out of the screen depend on them. The tests then read the
// dad's fields, the log of played sounds and the room name.
struct Screen : fronttest::World {
    explicit Screen(bool sound_off = false) {
        global.current_level = "Next";
        global.sound_disabled = sound_off;
        w->rooms().add_json("Next", R"({"name":"Next","width":960,"height":540,"layers":[]})");
    }
    int snores() const {
        int n = 0;
        for (const std::string& s : w->audio().played())
            n += s == "snore";
        return n;
    }
};

} // namespace

TEST(PossumMessage, TheDadSleepsThreeHundredFramesSnoringWithEveryOtherSymbol) {
    for (bool sound_off : {false, true}) {
        SCOPED_TRACE(sound_off ? "sound off" : "sound on");
        Screen s(sound_off);
        ASSERT_TRUE(s.start("PossumMessage"));
        s.frames(5);
        EXPECT_EQ(s->count<wuzzo_run>(), 0);
        s.frames(1); // frame 6: the dad and the message
        wuzzo_run* dad = s->first<wuzzo_run>();
        ASSERT_NE(dad, nullptr);
        EXPECT_EQ(s->count<wuzzo_text>(), 1);
        EXPECT_TRUE(dad->sleeping());
        // Symbols 6 frames after he appears and then every 42 frames while he sleeps.
        std::vector<int> symbols;
        for (int f = 7; f <= 400; ++f) {
            // A symbol is noticed by the list changing length within one frame, so the size has to
            // be taken before the frame runs.
            const std::size_t before = dad->snooze_z_list.size();
            s->frame();
            if (dad->snooze_z_list.size() != before) symbols.push_back(f);
        }
        // He appears at 6, so the marks are 6 + 6 = 12 and then 42 apart; an eighth would fall at
        // 264 + 42 = 306, the very frame he stands.
        const std::vector<int> expected = {12, 54, 96, 138, 180, 222, 264};
        EXPECT_EQ(symbols, expected) << "no symbol once he stands at 306";
        EXPECT_EQ(s.snores(), sound_off ? 0 : 4) << "the first, third, fifth and seventh";
    }
}

TEST(PossumMessage, TheDadStandsAtThreeHundredSixWalksAtThreeHundredSixtySixAndSpeedsUpWithoutLimit) {
    Screen s;
    ASSERT_TRUE(s.start("PossumMessage"));
    s.frames(305);
    wuzzo_run* dad = s->first<wuzzo_run>();
    ASSERT_NE(dad, nullptr);
    EXPECT_TRUE(dad->sleeping());
    s.frames(1);
    EXPECT_FALSE(dad->sleeping());
    EXPECT_EQ(rt::sprites().get(dad->sprite_index).name, "kibbet_idle_right");
    s.frames(59);
    EXPECT_EQ(dad->hspeed, 0);
    s.frames(1); // frame 366
    EXPECT_EQ(rt::sprites().get(dad->sprite_index).name, "kibbet_walk_right");
    // The speed grows by 0.5 a frame from frame 366 and reaches 10 at n = 20; the room check keeps
    // dad from being read once the room has gone.
    for (int n = 1; n <= 20 && s->room_name() == "PossumMessage"; ++n) {
        EXPECT_NEAR(dad->hspeed, 0.5 * n, 1e-9) << n;
        s.frames(1);
    }
    // Off to the room the level advance chose once he is more than 20 px past the right edge.
    EXPECT_GT(s.frames_until_room_leaves("PossumMessage", 200), 0);
    EXPECT_EQ(s->room_name(), "Next");
}

TEST(PossumMessage, OnlyThePlayersPadStopsVibrating) {
    Screen s;
    global.playing_index = 1;
    s->input().pad_connect(0);
    s->input().pad_connect(1);
    s->input().set_vibration(0, 1, 1);
    s->input().set_vibration(1, 1, 1);
    ASSERT_TRUE(s.start("PossumMessage"));
    // No frame has run yet: the vibration must already be off when start returns.
    EXPECT_EQ(s->input().pad(1).vibration_left, 0);
    EXPECT_EQ(s->input().pad(0).vibration_left, 1);
}
