// The earlier games' story rooms as a player sees them, headless and drawn: each played from its first
// frame to its room change, unskipped and skipped by key, touch and pad.
#include "runtime/world.h"
#include "shell/boot.h"
#include "shell/global.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::unique_ptr<rt::World> booted(const std::string& room) {
    BootOptions boot;
    boot.draw = true;
    auto w = make_game_world(std::move(boot));
    EXPECT_TRUE(enter_room_after_start_up(*w, room)) << w->last_error();
    return w;
}

// Frames from now until the room is no longer `room` (at most `limit`); -1 if it never changed.
int frames_in(rt::World& w, const std::string& room, int limit) {
    for (int i = 1; i <= limit; ++i) {
        w.frame();
        if (w.room_name() != room) return i;
    }
    return -1;
}

// A stand-in for a room this build does not hold yet, so that the change lands somewhere known.
void stand_in(rt::World& w, const std::string& room) {
    if (!w.rooms().exists(room))
        w.rooms().add_json(room, R"({"name":")" + room + R"(","width":960,"height":540,"layers":[]})");
}

struct Scene {
    const char* room;
    const char* next;
    // The room change, in frames from the room's start: the watched actor's entry and its walk past the
    // view's right edge (camerax - 48 to camerax + screen width + margin at its speed), then 54 frames of
    // the controller's close.
    int change_at;
};

class EarlierStoryRun : public ::testing::TestWithParam<Scene> {};

TEST_P(EarlierStoryRun, TheSceneEndsItselfAndEntersItsNextRoomOnTime) {
    const Scene& s = GetParam();
    auto w = booted(s.room);
    stand_in(*w, s.next);
    ASSERT_EQ(w->room_name(), s.room);
    EXPECT_EQ(frames_in(*w, s.room, 3000), s.change_at);
    EXPECT_EQ(w->room_name(), s.next);
    EXPECT_EQ(w->exit_code(), 0);
}

// Forest: dad at 240, 1032 px at 24 k (4.2 px a frame) = 246 frames, finish at 486, room at 540. Beach,
// Cave: 30 frames later; Snow: 12 earlier. Castle: the boss at 210 hops 26 k when airborne. The intro:
// the wake at 990 and the run and jump 108 frames on, 64 px past the edge.
INSTANTIATE_TEST_SUITE_P(
    FirstGame, EarlierStoryRun,
    ::testing::Values(Scene{"CutsceneIntro", "CutsceneForest", 1297}, Scene{"CutsceneForest", "Level1", 540},
                      Scene{"CutsceneBeach", "Level11", 570}, Scene{"CutsceneSnow", "Level21", 528},
                      Scene{"CutsceneCave", "Level31", 570}, Scene{"CutsceneCastle", "Level41", 547}),
    [](const auto& info) { return std::string(info.param.room); });

// The second game: the office dad wakes when the eleventh child (frame 168) has left and walks off; the
// meadow's bully (300, 40 k); the swamp's dad turns at the room's middle and walks back past the left
// edge; the temple waits for the boulder; space floats its dad across from 270.
INSTANTIATE_TEST_SUITE_P(SecondGame, EarlierStoryRun,
                         ::testing::Values(Scene{"CutsceneOffice", "Level51", 829},
                                           Scene{"CutsceneMeadow", "Level61", 509},
                                           Scene{"CutsceneSwamp", "Level71", 709},
                                           Scene{"CutsceneTemple", "Level81", 952},
                                           Scene{"CutsceneSpace", "Level91", 570}),
                         [](const auto& info) { return std::string(info.param.room); });

// The third game: the intro's dad wakes 30 frames after the horn at 1110 and walks off 64 px past the
// edge; the jungle's dad at 300, the desert's Momato at 240 (64 px margin), the sewer's daikon at 300,
// the port's hook at 264, and the sea's bubble rising from 270 to 60 px above the view.
INSTANTIATE_TEST_SUITE_P(ThirdGame, EarlierStoryRun,
                         ::testing::Values(Scene{"CutsceneKibbet3Intro", "CutsceneJungle", 1413},
                                           Scene{"CutsceneJungle", "Level101", 600},
                                           Scene{"CutsceneDesert", "Level111", 550},
                                           Scene{"CutsceneSewer", "Level121", 651},
                                           Scene{"CutscenePort", "Level131", 564},
                                           Scene{"CutsceneSea", "Level141", 753}),
                         [](const auto& info) { return std::string(info.param.room); });

// The first game's ending: the dad walks 12 k from x 400 until his centre is 640 px from the room's end,
// about frame 3000; the title follows 1056 frames after.
TEST(EarlierEndings, TheFirstGamesEndingPlaysToItsEndAndEntersTheTitle) {
    auto w = booted("K1Ending");
    stand_in(*w, "Title");
    const int frames = frames_in(*w, "K1Ending", 6000);
    EXPECT_EQ(frames, 4057);
    EXPECT_EQ(w->room_name(), "Title");
    EXPECT_EQ(global.current_game, "kibbet1");
    const auto played = w->audio().played();
    EXPECT_NE(std::find(played.begin(), played.end(), "ending_theme"), played.end());
}

// Two presses of each input the controller takes end the scene 54 frames after the second.
TEST(EarlierStorySkip, KeyTouchAndPadEachSkipAScene) {
    struct Case {
        const char* name;
        int how; // 0 the Enter key, 1 a touch on the phone, 2 the player's pad
    };
    for (const Case c : {Case{"key", 0}, Case{"touch", 1}, Case{"pad", 2}}) {
        SCOPED_TRACE(c.name);
        auto w = booted("CutsceneForest");
        global.mobile = c.how == 1;
        global.playing_index = 1;
        w->input().pad_connect(1);
        w->run_frames(40);
        for (int press = 0; press < 2; ++press) {
            if (c.how == 0) w->input().key_down(rt::Key::Enter);
            if (c.how == 1) w->input().touch_down(0, 100, 100);
            if (c.how == 2) w->input().pad_down(1, rt::PadButton::FaceDown);
            w->frame();
            w->input().key_up(rt::Key::Enter);
            w->input().touch_up(0);
            w->input().pad_up(1, rt::PadButton::FaceDown);
            w->run_frames(8);
        }
        EXPECT_EQ(frames_in(*w, "CutsceneForest", 200), 54 - 8);
        EXPECT_EQ(w->room_name(), "Level1");
    }
}

} // namespace
