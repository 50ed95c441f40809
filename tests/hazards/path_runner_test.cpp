// The path runner: reading paths, its timing under the alarm rule, counts, repeats, hard mode, the starts
// of a waiting platform, impacts, and paths that level data should never hold.
#include "path_fixture.h"

#include "player/camera.h"
#include "player/hero.h"
#include "runtime/frame_count.h"
#include "shared/moving_platform.h"
#include "shell/puff.h"

#include <cmath>

namespace path_test {
namespace {

TEST(PathSteps, ReadAtTheirCountWidth) {
    struct Case {
        const char* step;
        int width;
        char letter;
        int count;
    } cases[] = {
        {"R150", 2, 'R', 15},
        {"R150", 3, 'R', 150},
        {"L8", 2, 'L', 8},
        {"L12", 3, 'L', 12},
        {"U5", 3, 'U', 5},
        {"P0", 2, 'P', 0},
        {"T1", 2, 'T', 1},
        {"D99", 2, 'D', 99},
        // What level data should never hold reads as a pause of count 0, or a count of 0.
        {"", 2, 'P', 0},
        {"X5", 2, 'P', 0},
        {"u5", 2, 'P', 0},
        {"R", 2, 'R', 0},
        {"R1x", 2, 'R', 0},
        {"R-1", 3, 'R', 0},
        {"R 5", 2, 'R', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " at width " + std::to_string(c.width));
        const path::Step s = path::read_step(c.step, c.width);
        EXPECT_EQ(s.letter, c.letter);
        EXPECT_EQ(s.count, c.count);
    }
    EXPECT_EQ(path::split("U5|P0|D5|P0"), (std::vector<std::string>{"U5", "P0", "D5", "P0"}));
    EXPECT_EQ(path::split("U5||D5|"), (std::vector<std::string>{"U5", "", "D5", ""}));
    EXPECT_TRUE(path::split("empty").empty());
}

// A count worked out from seconds is snapped to its whole frame; a true fraction is kept, and the alarm
// rule then counts it as one frame more.
TEST(FrameCounts, SnapToTheWholeFrameOnlyWhenWithinAHair) {
    EXPECT_EQ(rt::frames_of_seconds(0.2 + 0.1), 18);
    EXPECT_EQ(rt::whole_frames(0.4 * 0.75 * 60), 18);
    EXPECT_EQ(rt::whole_frames(18 + 2e-9), 18 + 2e-9);
    EXPECT_DOUBLE_EQ(rt::frames_of_seconds(0.34), 20.4);
    EXPECT_DOUBLE_EQ(rt::frames_of_seconds(0.012), 0.72);
}

class Runner : public PathTest {};

// "U6|D6" at 0.3 s a tile: the first step 6 frames after creation; each move of 6 tiles lasts 108 frames,
// moving from the frame after its step and landing 108 frames after it; each step begins 110.4 frames
// after the last, which the alarm rule makes 111; no drift.
TEST_F(Runner, StepTimingFollowsTheAlarmRule) {
    load(placed("ud_platform", 320, 320, R"("path_string":"U6|D6","move_speed":0.3)"));
    ud_platform* p = only<ud_platform>();
    EXPECT_EQ(p->alarm[0], 6);
    frames(5);
    EXPECT_EQ(p->y, 320);
    frames(1); // the first step runs; its move begins with the next frame's tweens
    EXPECT_EQ(p->current_direction, "U");
    EXPECT_EQ(p->y, 320);
    frames(1);
    EXPECT_NEAR(p->y, 320 - 192.0 / 108, 1e-9);
    frames(106);
    EXPECT_GT(p->y, 128); // 107 frames into a 108-frame move
    frames(1);
    EXPECT_EQ(p->y, 128); // 108 frames after its step, not one early
    frames(2);            // the rest: 110.4 frames after its start, counted up to 111
    EXPECT_EQ(p->y, 128);
    EXPECT_EQ(p->current_direction, "U");
    frames(1);
    EXPECT_EQ(p->current_direction, "D");
    EXPECT_EQ(p->y, 128);
    frames(1);
    EXPECT_GT(p->y, 128);
    frames(107);
    EXPECT_EQ(p->y, 320);
    // Four laps later it is back where it started, on whole tiles.
    frames(111 * 8);
    EXPECT_EQ(p->y, 320);
    EXPECT_EQ(p->current_direction, "D");
}

// A move started by its step lands its full count of frames after the step, never a frame early.
TEST_F(Runner, AMoveLandsItsCountOfFramesAfterItsStep) {
    struct Case {
        const char* path;
        double move_speed;
        bool hard;
        int frames;
    } cases[] = {{"R2", 0.65, false, 78}, {"R1", 0.4, true, 18}, {"R3", 0.5, false, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames");
        w = test::make_world();
        SetUp();
        global.hard_mode = c.hard;
        load(placed("lr_platform", 64, 320,
                    std::string(R"("path_string":")") + c.path + R"(","move_speed":)" +
                        std::to_string(c.move_speed)));
        lr_platform* p = only<lr_platform>();
        frames_until([&] { return p->current_direction != "empty"; }, 60);
        ASSERT_EQ(p->current_direction, std::string(1, c.path[0]));
        const double to = 64 + 32 * (c.path[1] - '0');
        EXPECT_EQ(frames_until([&] { return p->x == to; }, 200), c.frames);
        global.hard_mode = false;
    }
}

// The wait of a pause: (move_speed x max(1, n) + 0.04) x 60, counted up to a whole frame.
TEST_F(Runner, PausesWaitByTheirCountAndAtLeastOneTile) {
    struct Case {
        const char* pause;
        int frames;
    } cases[] = {{"P0", 21}, {"P1", 21}, {"P3", 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        w = test::make_world();
        SetUp();
        load(placed("ud_platform", 320, 320,
                    std::string(R"("path_string":"U5|)") + c.pause + R"(|D5","move_speed":0.3)"));
        ud_platform* p = only<ud_platform>();
        const std::vector<int> at = changes([&] { return double(p->move_count); }, 3);
        ASSERT_EQ(at.size(), 3u);
        EXPECT_EQ(at[1] - at[0], 93); // (1.5 + 0.04) x 60 = 92.4
        EXPECT_EQ(at[2] - at[1], c.frames);
    }
}

// After its last step a looping path starts over, and a path that does not add up keeps drifting.
TEST_F(Runner, ALoopThatDoesNotAddUpDrifts) {
    load(placed("lr_platform", 64, 320, R"("path_string":"R2","move_speed":0.25)"));
    lr_platform* p = only<lr_platform>();
    frames(6 + 2 * 33 + 30); // a move of 30 frames; (0.5 + 0.04) x 60 = 32.4, so a step every 33 frames
    EXPECT_EQ(p->x, 64 + 3 * 64);
}

// The hero's starts of a waiting platform: standing on a ud_platform, landing on an lr_platform, or any
// touch; then the first step delay x 60 frames later.
TEST_F(Runner, AWaitingPlatformStartsWhenTheHeroLandsOnItAndNotBeside) {
    for (const char* type : {"ud_platform", "lr_platform"}) {
        SCOPED_TRACE(type);
        w = test::make_world();
        SetUp();
        load(placed(type, 400, 448, R"("path_string":"U2|D2","move_speed":0.3,"touch_to_start":true)"));
        auto* p = static_cast<moving_platform*>(w->all(rt::types().get(type)).first());
        rt::Entity* k = as_entity(hero_at(330)); // beside it, not touching
        frames(30);
        EXPECT_TRUE(p->touch_to_start);
        // Dropped onto it from above.
        k->x = 432;
        k->y = 400;
        const int n = frames_until([&] { return !p->touch_to_start; }, 60);
        ASSERT_FALSE(p->touch_to_start);
        EXPECT_EQ(p->alarm[0], 6);
        const double y = p->y;
        frames(6); // the first step, whose move shows from the next frame
        EXPECT_EQ(p->y, y);
        EXPECT_EQ(p->current_direction, "U");
        frames(1);
        EXPECT_LT(p->y, y);
        EXPECT_LT(n, 60);
    }
}

TEST_F(Runner, TouchingAWaitingPlatformFromBelowStartsIt) {
    load(placed("ud_platform", 400, 470, R"("path_string":"U2|D2","move_speed":0.3,"touch_to_start":true)"));
    ud_platform* p = only<ud_platform>();
    hero_at(430); // its head reaches into the platform
    EXPECT_FALSE(p->touch_to_start);
}

// Without a usable path a platform makes no tracker, draws at depth -2 and gives a rider nothing.
TEST_F(Runner, NoPathNoTracker) {
    load(placed("ud_platform", 400, 300) + "," + placed("ud_platform", 500, 300, R"("path_string":"U2")"));
    std::vector<ud_platform*> ps = w->all<ud_platform>().to_vector();
    frames(60);
    for (ud_platform* p : ps) {
        EXPECT_EQ(p->speed_tracker.get(), p);
        EXPECT_EQ(p->depth, -2);
        EXPECT_EQ(p->tracker_x_speed, 0);
        EXPECT_EQ(p->y, 300);
    }
    EXPECT_EQ(w->count<speed_tracker>(), 0);
}

// The tracker measures its mover's motion of the frame (16/15 px a frame for three tiles in 90 frames), and
// keeps still once its mover is gone.
TEST_F(Runner, TrackerMeasuresTheMoveAndStopsWithoutItsMover) {
    load(placed("lr_platform", 64, 300, R"("path_string":"R3|L3","move_speed":0.5)"));
    lr_platform* p = only<lr_platform>();
    frames(30);
    auto* t = static_cast<speed_tracker*>(p->speed_tracker.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->depth, -2);
    EXPECT_NEAR(t->hspeed, 16.0 / 15, 1e-9);
    EXPECT_NEAR(p->tracker_x_speed, 16.0 / 15, 1e-9);
    EXPECT_DOUBLE_EQ(t->x, p->x);
    p->destroy();
    frames(2);
    const double x = t->x;
    frames(10);
    EXPECT_EQ(t->hspeed, 0);
    EXPECT_EQ(t->vspeed, 0);
    EXPECT_EQ(t->x, x);
}

// An impact after a move, with its origin in view: the thud, the shake and three puffs from the edge it
// hit; an impact first on the path, or out of view, does nothing.
TEST_F(Runner, ImpactsThudOnlyAfterAMoveAndInView) {
    struct Case {
        const char* path;
        double y;
        bool thuds;
    } cases[] = {{"D1|T1|U1|P2", 200, true}, {"D1|T1|U1|P2", 540, false}, {"T1|D1|P1", 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at y " + std::to_string(c.y));
        w = test::make_world();
        SetUp();
        load(placed("ud_platform", 300, c.y,
                    std::string(R"("path_string":")") + c.path + R"(","move_speed":0.2)"));
        ud_platform* p = only<ud_platform>();
        rt::Entity* k = as_entity(hero_at(360));
        camera* cam = w->first<camera>();
        global.camerax = global.cameray = 0;
        // Run to the step after the first T.
        frames_until([&] { return p->current_direction == "T"; }, 400);
        if (std::string(c.path).front() == 'T') {
            EXPECT_FALSE(played("big_thud"));
            continue;
        }
        EXPECT_EQ(played("big_thud"), c.thuds);
        EXPECT_EQ(w->count<puff>() >= 3, c.thuds);
        if (c.thuds) {
            ASSERT_NE(cam, nullptr);
            EXPECT_GT(cam->shakeValue, 0.9);
        }
        (void)k;
    }
}

// Paths that level data should never hold run without stopping: unreadable steps pause, nothing moves to
// a place that is not a number, and a start with no speed lands each move at once.
TEST_F(Runner, MalformedPathsAndZeroSpeedsNeverStopTheRunner) {
    load(placed("ud_platform", 300, 300, R"("path_string":"||X9|R|U1x|D1|","move_speed":0.1)") + "," +
         placed("lr_platform", 500, 300, R"("path_string":"R2|L2","touch_to_start":true)"));
    ud_platform* bad = only<ud_platform>();
    lr_platform* still = only<lr_platform>();
    still->user_event(0); // no start event: nothing
    EXPECT_TRUE(still->touch_to_start);
    path::start(*still, *still, PathOptions{});
    int steps = 0;
    std::string last;
    for (int i = 0; i < 600; ++i) {
        w->frame();
        ASSERT_TRUE(std::isfinite(bad->x) && std::isfinite(bad->y));
        if (bad->current_move != last) ++steps, last = bad->current_move;
    }
    EXPECT_GT(steps, 12); // the runner keeps stepping
    EXPECT_EQ(std::fmod(bad->y - 300, 32), 0);
    // With move_speed 0 each move lands in the frame it starts.
    EXPECT_TRUE(still->x == 500 || still->x == 564);
}

} // namespace
} // namespace path_test
