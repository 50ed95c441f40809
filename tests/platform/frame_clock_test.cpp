// The window's 60 Hz clock: exact deadlines, sleeping until they come, and skipping drawing (never
// logic) when behind.
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

using platform::FrameClock;

TEST(FrameClock, DeadlinesAreExactSixtiethsNotSixteenMilliseconds) {
    FrameClock ns(1'000'000'000, 5'000);
    EXPECT_EQ(ns.due(0), 5'000u);
    EXPECT_EQ(ns.due(1), 5'000u + 16'666'666u);
    EXPECT_EQ(ns.due(3), 5'000u + 50'000'000u); // no rounding error carried from frame to frame
    EXPECT_EQ(ns.due(60), 5'000u + 1'000'000'000u);
    EXPECT_EQ(ns.due(60 * 60 * 60 * 24), 5'000u + 86'400'000'000'000u); // a day of frames, still exact

    FrameClock ms(1000, 0); // a coarse counter: 16, 33, 50 - never a fixed 16 ms step
    EXPECT_EQ(ms.due(1), 16u);
    EXPECT_EQ(ms.due(2), 33u);
    EXPECT_EQ(ms.due(3), 50u);
    EXPECT_EQ(ms.due(6000), 100'000u);
}

TEST(FrameClock, OnTimeFramesWaitForTheirDeadlineAndDraw) {
    FrameClock c(6000, 0); // 100 ticks per frame
    auto s0 = c.next(0);
    EXPECT_EQ(s0.wait_until, 0u);
    EXPECT_TRUE(s0.draw);
    auto s1 = c.next(30); // early: sleep until frame 1 is due
    EXPECT_EQ(s1.wait_until, 100u);
    EXPECT_TRUE(s1.draw);
    auto s2 = c.next(250); // frame 2 a little late, but before frame 3 is due: runs now and draws
    EXPECT_EQ(s2.wait_until, 250u);
    EXPECT_TRUE(s2.draw);
    EXPECT_EQ(c.frames(), 3);
}

TEST(FrameClock, BehindSkipsDrawingButNeverAFrameAndDrawsAgainWhenCaughtUp) {
    FrameClock c(6000, 0);
    c.max_skipped = 100;
    c.next(0);
    // A slow frame: at 450 frames 1..4 are all due. Each runs at once; those with the next one already due
    // are not drawn.
    std::vector<bool> drawn;
    for (int i = 0; i < 4; ++i) {
        auto s = c.next(450);
        EXPECT_EQ(s.wait_until, 450u);
        drawn.push_back(s.draw);
    }
    EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, true})); // frame 4 is due at 400, frame 5 at 500
    EXPECT_EQ(c.frames(), 5);
    auto back = c.next(460);
    EXPECT_EQ(back.wait_until, 500u);
    EXPECT_TRUE(back.draw);
}

TEST(FrameClock, DrawsAtLeastEveryFewFramesWhenAlwaysBehind) {
    FrameClock c(6000, 0);
    c.max_skipped = 2;
    c.max_lag_frames = 1'000'000; // never re-anchor here
    std::vector<bool> pattern;
    for (int i = 0; i < 6; ++i)
        pattern.push_back(c.next(10'000).draw); // always far behind
    EXPECT_EQ(pattern, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST(FrameClock, FarBehindStartsAgainFromNow) {
    FrameClock c(6000, 0);
    c.next(0);
    // A two-second stall (a debugger, a suspended machine): frame 1 runs now, and frame 2 is due one frame
    // after it, not 119 frames in the past.
    auto s = c.next(12'000);
    EXPECT_EQ(s.wait_until, 12'000u);
    auto n = c.next(12'010);
    EXPECT_EQ(n.wait_until, 12'100u);
    EXPECT_TRUE(n.draw);
}
