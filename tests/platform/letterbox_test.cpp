// Where the picture lands in the window and how window points map back to view pixels.
#include "platform/letterbox.h"

#include <gtest/gtest.h>

using platform::fit_letterbox;
using platform::ScreenMap;
using platform::window_size_for_view;

TEST(Letterbox, WholeScaleCentredWithBars) {
    struct Case {
        int vw, vh, ow, oh;
        double scale, x, y;
    } cases[] = {
        {960, 540, 1920, 1080, 2, 0, 0},      // exactly two copies
        {960, 540, 1280, 720, 1, 160, 90},    // 1.33 rounds down to 1: bars all round
        {1170, 540, 2560, 1440, 2, 110, 180}, // 19.5:9 view on a 16:9 screen
        {720, 540, 1920, 1080, 2, 240, 0},    // 4:3 view: side bars only
        {960, 540, 1919, 1080, 1, 479, 270},  // one pixel short of 2x drops to 1x
    };
    for (const auto& c : cases) {
        auto b = fit_letterbox(c.vw, c.vh, c.ow, c.oh);
        SCOPED_TRACE(testing::Message() << c.vw << "x" << c.vh << " in " << c.ow << "x" << c.oh);
        EXPECT_DOUBLE_EQ(b.scale, c.scale);
        EXPECT_DOUBLE_EQ(b.x, c.x);
        EXPECT_DOUBLE_EQ(b.y, c.y);
        EXPECT_DOUBLE_EQ(b.width, c.vw * c.scale);
    }
}

TEST(Letterbox, OutputSmallerThanTheViewStillShowsAllOfIt) {
    auto b = fit_letterbox(960, 540, 480, 400);
    EXPECT_DOUBLE_EQ(b.scale, 0.5);
    EXPECT_DOUBLE_EQ(b.width, 480);
    EXPECT_DOUBLE_EQ(b.height, 270);
    EXPECT_DOUBLE_EQ(b.y, 65);
    EXPECT_DOUBLE_EQ(fit_letterbox(960, 540, 0, 0).scale, 0); // a minimised window: nothing to map
}

TEST(Letterbox, MouseAndFingersMapThroughTheBars) {
    // A 960x540 view in a 1280x720 window: 1x with 160 px bars at the sides and 90 px above and below.
    ScreenMap m = ScreenMap::make(960, 540, 1280, 720, 1280, 720);
    struct Case {
        double wx, wy, vx, vy;
    } cases[] = {
        {160, 90, 0, 0},                          // the picture's top-left corner
        {640, 360, 480, 270},                     // the centre
        {1119, 629, 959, 539}, {10, 300, 0, 210}, // left bar: the left edge of the view
        {1270, 700, 959, 539},                    // right bar, bottom bar: the far corner
        {500, 5, 340, 0},
    };
    for (const auto& c : cases) {
        auto p = m.from_window(c.wx, c.wy);
        SCOPED_TRACE(testing::Message() << "window " << c.wx << "," << c.wy);
        EXPECT_DOUBLE_EQ(p.x, c.vx);
        EXPECT_DOUBLE_EQ(p.y, c.vy);
    }
    auto f = m.from_fraction(0.5, 0.5);
    EXPECT_DOUBLE_EQ(f.x, 480);
    EXPECT_DOUBLE_EQ(f.y, 270);
}

TEST(Letterbox, HighDensityWindowMapsPointsToPixels) {
    // 640x360 points backed by 1280x720 pixels: the view is drawn 1x in pixels, so one point is two pixels.
    ScreenMap m = ScreenMap::make(960, 540, 640, 360, 1280, 720);
    auto p = m.from_window(80, 45); // = pixel (160, 90), the picture's corner
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 0);
    auto q = m.from_window(320, 180);
    EXPECT_DOUBLE_EQ(q.x, 480);
    EXPECT_DOUBLE_EQ(q.y, 270);
}

TEST(Letterbox, WindowIsTheLargestWholeMultipleThatFits) {
    struct Case {
        int vw, vh, uw, uh, w, h;
    } cases[] = {
        {960, 540, 1920, 1032, 960, 540}, // 2x would need 1080 rows
        {960, 540, 2560, 1392, 1920, 1080},
        {1170, 540, 3840, 2112, 3510, 1620}, // 3x
        {265, 540, 1920, 1032, 265, 540},
        {1170, 540, 800, 600, 800, 369}, // not even 1x fits: scaled down, aspect kept
    };
    for (const auto& c : cases) {
        auto s = window_size_for_view(c.vw, c.vh, c.uw, c.uh);
        SCOPED_TRACE(testing::Message() << c.vw << "x" << c.vh << " on " << c.uw << "x" << c.uh);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
    }
}
