// Pixel tests of the software canvas: where sprites land, how they mix, and the passes over the frame.
#include "runtime/canvas.h"
#include "runtime/painter.h"
#include "runtime/png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using rt::Pixel;
using rt::rgba;

const Pixel kBack = rgba(10, 20, 30);

// Each pixel of a test sprite tells where it came from: red = column * 40 + 1, green = row * 40 + 1.
Pixel marker(int x, int y) {
    return rgba(x * 40 + 1, y * 40 + 1, 200);
}

// A sprite of these frames (each the size of the first) with its origin at (ox, oy).
rt::SpriteId add_sprite(const std::string& name, std::vector<rt::Image> frames, int ox = 0, int oy = 0) {
    rt::Sprite s;
    s.name = name;
    s.width = frames[0].width;
    s.height = frames[0].height;
    s.xorigin = ox;
    s.yorigin = oy;
    s.frames = static_cast<int>(frames.size());
    s.images = std::move(frames);
    return rt::sprites().add(std::move(s));
}

// A sprite of one frame of marker pixels.
rt::SpriteId make_sprite(const std::string& name, int w, int h, int ox, int oy) {
    rt::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = marker(x, y);
    return add_sprite(name, {img}, ox, oy);
}

void expect_near(Pixel got, Pixel want, int tol, const std::string& where) {
    EXPECT_NEAR(rt::red_of(got), rt::red_of(want), tol) << where;
    EXPECT_NEAR(rt::green_of(got), rt::green_of(want), tol) << where;
    EXPECT_NEAR(rt::blue_of(got), rt::blue_of(want), tol) << where;
    EXPECT_NEAR(rt::alpha_of(got), rt::alpha_of(want), tol) << where;
}

// Compares the whole frame with `want(x, y)` and reports the first few differences.
template <class F> void expect_frame(const rt::Image& frame, F want, const std::string& what) {
    int bad = 0;
    for (int y = 0; y < frame.height && bad < 5; ++y)
        for (int x = 0; x < frame.width && bad < 5; ++x)
            if (frame.at(x, y) != want(x, y)) {
                ++bad;
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex
                              << frame.at(x, y) << ", expected " << want(x, y);
            }
}

TEST(Canvas, SpriteOriginLandsOnThePosition) {
    rt::SpriteId s = make_sprite("test_gfx_origin", 4, 3, 1, 2);
    rt::Canvas c(32, 32);
    c.clear(kBack);
    c.draw_sprite(s, 0, 10, 20);
    // Sprite pixel (i, j) lands at (10 - 1 + i, 20 - 2 + j).
    expect_frame(
        c.frame(),
        [](int x, int y) {
            int i = x - 9, j = y - 18;
            return i >= 0 && i < 4 && j >= 0 && j < 3 ? marker(i, j) : kBack;
        },
        "origin");
}

TEST(Canvas, ClipsAtEveryEdgeAndMirrors) {
    rt::SpriteId s = make_sprite("test_gfx_clip", 5, 4, 2, 1);
    struct Case {
        double x, y, xscale, yscale;
    };
    // Half off the left, right, top and bottom, off two corners, wholly outside, and mirrored at an edge.
    const Case cases[] = {{0, 5, 1, 1},   {15, 5, 1, 1},  {8, 0, 1, 1},   {8, 11, 1, 1},
                          {-1, -1, 1, 1}, {17, 13, 1, 1}, {-40, 5, 1, 1}, {8, 40, 1, 1},
                          {1, 5, -1, 1},  {8, 12, 1, -1}, {16, 2, -1, -1}};
    for (const Case& k : cases) {
        rt::Canvas c(16, 12);
        c.clear(kBack);
        c.draw_sprite_ext(s, 0, k.x, k.y, k.xscale, k.yscale, 0, 0xFFFFFF, 1);
        expect_frame(
            c.frame(),
            [&](int x, int y) {
                // Mirroring flips the sprite about its origin: column i lands at x + ox - 1 - i.
                int i = k.xscale > 0 ? x - (static_cast<int>(k.x) - 2) : static_cast<int>(k.x) + 2 - 1 - x;
                int j = k.yscale > 0 ? y - (static_cast<int>(k.y) - 1) : static_cast<int>(k.y) + 1 - 1 - y;
                return i >= 0 && i < 5 && j >= 0 && j < 4 ? marker(i, j) : kBack;
            },
            "at " + std::to_string(k.x) + ", " + std::to_string(k.y) + " scale " + std::to_string(k.xscale) +
                ", " + std::to_string(k.yscale));
    }
}

TEST(Canvas, QuarterTurnsAreCounterClockwise) {
    rt::SpriteId s = make_sprite("test_gfx_turn", 3, 2, 0, 0);
    struct Case {
        double angle;
        int (*col)(int i, int j);
        int (*row)(int i, int j);
    };
    // With the origin at the top-left corner and y down, a counter-clockwise quarter turn takes a step
    // right to a step up: pixel (i, j) goes to (x + j, y - 1 - i).
    const Case cases[] = {
        {90, [](int, int j) { return 10 + j; }, [](int i, int) { return 10 - 1 - i; }},
        {180, [](int i, int) { return 10 - 1 - i; }, [](int, int j) { return 10 - 1 - j; }},
        {270, [](int, int j) { return 10 - 1 - j; }, [](int i, int) { return 10 + i; }},
        {-90, [](int, int j) { return 10 - 1 - j; }, [](int i, int) { return 10 + i; }},
    };
    for (const Case& k : cases) {
        rt::Canvas c(20, 20);
        c.clear(kBack);
        c.draw_sprite_ext(s, 0, 10, 10, 1, 1, k.angle, 0xFFFFFF, 1);
        rt::Image want(20, 20, kBack);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                want.at(k.col(i, j), k.row(i, j)) = marker(i, j);
        expect_frame(
            c.frame(), [&](int x, int y) { return want.at(x, y); }, "angle " + std::to_string(k.angle));
    }
}

TEST(Canvas, ScalingRepeatsPixels) {
    rt::SpriteId s = make_sprite("test_gfx_scale", 2, 2, 1, 1);
    rt::Canvas c(12, 12);
    c.clear(kBack);
    c.draw_sprite_ext(s, 0, 6, 6, 2, 3, 0, 0xFFFFFF, 1);
    // Origin (1, 1) at (6, 6): the sprite spans x 4..7 and y 3..8, each pixel 2 wide and 3 high.
    expect_frame(
        c.frame(),
        [](int x, int y) {
            return x >= 4 && x < 8 && y >= 3 && y < 9 ? marker((x - 4) / 2, (y - 3) / 3) : kBack;
        },
        "scale 2 x 3");
}

TEST(Canvas, UnturnedScaledDrawsSampleAtTheirPixelCentres) {
    // A target pixel shows the source point under its centre: u = origin + (x + 0.5 - position) / scale,
    // the nearest pixel, or smoothly the four around it (edges clamped). Stretched, shrunk, mirrored,
    // half turned, and hanging over the canvas's edges.
    struct Case {
        double x, y, xscale, yscale, angle;
        bool smooth;
    };
    const Case cases[] = {
        {6.3, 5.6, 2.5, 0.5, 0, false}, {20, 3.2, -3, 2, 0, false},        {4.5, 18.25, 0.4, -1.5, 0, false},
        {-3.4, -2.7, 7, 4.5, 0, false}, {10.5, 8, 1.75, 2.25, 180, false}, {6.3, 5.6, 2.5, 1.5, 0, true},
        {20.6, 3.2, -3.25, 2, 0, true}, {-3.4, 16.7, 7, -4.5, 0, true},    {10.5, 8, 0.6, 1.25, 180, true}};
    const int w = 5, h = 4, ox = 2, oy = 1;
    rt::SpriteId s = make_sprite("test_gfx_unturned", w, h, ox, oy);
    for (const Case& k : cases) {
        rt::Canvas c(24, 24);
        c.clear(kBack);
        c.set_linear_filter(k.smooth);
        c.draw_sprite_ext(s, 0, k.x, k.y, k.xscale, k.yscale, k.angle, 0xFFFFFF, 1);
        const double xs = k.angle == 180 ? -k.xscale : k.xscale, ys = k.angle == 180 ? -k.yscale : k.yscale;
        const std::string where = "at " + std::to_string(k.x) + ", " + std::to_string(k.y) + " scale " +
                                  std::to_string(k.xscale) + " x " + std::to_string(k.yscale) +
                                  (k.smooth ? " smooth" : "");
        for (int py = 0; py < 24; ++py)
            for (int px = 0; px < 24; ++px) {
                const double u = ox + (px + 0.5 - k.x) / xs, v = oy + (py + 0.5 - k.y) / ys;
                Pixel want = kBack;
                if (u >= 0 && u < w && v >= 0 && v < h) {
                    if (!k.smooth) {
                        want = marker(static_cast<int>(u), static_cast<int>(v));
                    } else {
                        const double fu = u - 0.5 - std::floor(u - 0.5), fv = v - 0.5 - std::floor(v - 0.5);
                        const int u0 = static_cast<int>(std::floor(u - 0.5)),
                                  v0 = static_cast<int>(std::floor(v - 0.5));
                        auto at = [&](int i, int j) {
                            return marker(std::clamp(i, 0, w - 1), std::clamp(j, 0, h - 1));
                        };
                        auto mix = [&](int shift) {
                            auto ch = [&](Pixel p) { return static_cast<double>((p >> shift) & 255); };
                            return static_cast<int>(std::lround(
                                (ch(at(u0, v0)) * (1 - fu) + ch(at(u0 + 1, v0)) * fu) * (1 - fv) +
                                (ch(at(u0, v0 + 1)) * (1 - fu) + ch(at(u0 + 1, v0 + 1)) * fu) * fv));
                        };
                        want = rgba(mix(0), mix(8), mix(16));
                    }
                }
                expect_near(c.frame().at(px, py), want, k.smooth ? 1 : 0,
                            where + ": pixel " + std::to_string(px) + ", " + std::to_string(py));
            }
    }
}

TEST(Canvas, AStripStretchedSmoothlyIsThePanelDrawnWhole) {
    // The dialog panel's way: a strip 16 px wide, translucent and the same across, stretched 57 times with
    // smooth scaling, gives exactly the panel image 912 px wide drawn plainly.
    rt::Image strip(16, 6), whole(912, 6);
    for (int y = 0; y < 6; ++y) {
        const Pixel p = rgba(30 + y * 30, 26, 58, y == 0 || y == 5 ? 255 : 235);
        for (int x = 0; x < 16; ++x)
            strip.at(x, y) = p;
        for (int x = 0; x < 912; ++x)
            whole.at(x, y) = p;
    }
    auto scene = [](rt::Canvas& c) {
        for (int x = 0; x < c.width(); ++x)
            for (int y = 0; y < c.height(); ++y)
                c.frame().at(x, y) = rgba(x & 255, y * 20, (x * 7) & 255);
    };
    rt::Canvas stretched(960, 10), plain(960, 10);
    scene(stretched);
    scene(plain);
    stretched.set_linear_filter(true);
    stretched.draw_image(strip, 24, 2, 912.0 / 16, 1);
    plain.draw_image(whole, 24, 2);
    expect_frame(
        stretched.frame(), [&](int x, int y) { return plain.frame().at(x, y); }, "stretched panel");
}

TEST(Canvas, AlphaAndBlendMultiply) {
    rt::Image img(4, 1);
    img.at(0, 0) = rgba(255, 255, 255, 255);
    img.at(1, 0) = rgba(255, 255, 255, 128);
    img.at(2, 0) = rgba(0, 0, 0, 0);
    img.at(3, 0) = rgba(200, 100, 50, 255);
    rt::SpriteId s = add_sprite("test_gfx_mix", {img});

    struct Case {
        std::uint32_t blend;
        double alpha;
        Pixel want[4]; // over a red background
    };
    const Pixel red = rgba(255, 0, 0);
    const Case cases[] = {
        {0xFFFFFF, 1, {rgba(255, 255, 255), rgba(255, 128, 128), red, rgba(200, 100, 50)}},
        // Draw alpha and pixel alpha multiply: 0.5 x 128 / 255 leaves three quarters of the red.
        {0xFFFFFF, 0.5, {rgba(255, 128, 128), rgba(255, 64, 64), red, rgba(228, 50, 25)}},
        // Blend colours are 0xBBGGRR: 0x808080 halves every channel, 0xFF0000 keeps only blue.
        {0x808080, 1, {rgba(128, 128, 128), rgba(192, 64, 64), red, rgba(100, 50, 25)}},
        {0xFF0000, 1, {rgba(0, 0, 255), rgba(128, 0, 128), red, rgba(0, 0, 50)}},
    };
    for (const Case& k : cases) {
        for (int mirror : {1, -1}) { // the mirrored loop mixes the same way
            rt::Canvas c(4, 1);
            c.clear(red);
            c.draw_sprite_ext(s, 0, mirror > 0 ? 0 : 4, 0, mirror, 1, 0, k.blend, k.alpha);
            for (int i = 0; i < 4; ++i) {
                int x = mirror > 0 ? i : 3 - i;
                expect_near(c.frame().at(x, 0), k.want[i], 1,
                            "blend " + std::to_string(k.blend) + " alpha " + std::to_string(k.alpha) +
                                " pixel " + std::to_string(i));
            }
        }
    }
}

TEST(Canvas, LongRowsMixLikeShortOnes) {
    // Rows long enough for the four-pixel loop, with every alpha from 0 to 255, mixed like single pixels.
    rt::Image ramp(256, 1);
    for (int a = 0; a < 256; ++a)
        ramp.at(a, 0) = rgba(250, a, 255 - a, a);
    rt::SpriteId s = add_sprite("test_gfx_ramp", {ramp});
    rt::Canvas c(256, 1);
    c.clear(rgba(0, 100, 200));
    c.draw_sprite_ext(s, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 0.75);
    for (int a = 0; a < 256; ++a) {
        double k = a / 255.0 * 0.75;
        Pixel want = rgba(static_cast<int>(250 * k + 0.5), static_cast<int>(a * k + 100 * (1 - k) + 0.5),
                          static_cast<int>((255 - a) * k + 200 * (1 - k) + 0.5));
        expect_near(c.frame().at(a, 0), want, 2, "alpha " + std::to_string(a));
    }
}

TEST(Canvas, SilhouetteKeepsTheShape) {
    rt::Image img(3, 1);
    img.at(0, 0) = rgba(30, 60, 90, 255);
    img.at(1, 0) = rgba(30, 60, 90, 0);
    img.at(2, 0) = rgba(200, 10, 10, 128);
    rt::SpriteId s = add_sprite("test_gfx_silhouette", {img});
    rt::Canvas c(3, 1);
    c.clear(rgba(0, 0, 0));
    c.draw_sprite_silhouette(s, 0, 0, 0, 1, 1, 0, 1);
    expect_near(c.frame().at(0, 0), rgba(255, 255, 255), 0, "opaque pixel turns white");
    expect_near(c.frame().at(1, 0), rgba(0, 0, 0), 0, "transparent pixel stays out");
    expect_near(c.frame().at(2, 0), rgba(128, 128, 128), 1, "half-transparent pixel is half white");
}

TEST(Canvas, RoomPassSubtractsTheViewAndFramesWrap) {
    std::vector<rt::Image> frames;
    for (int f = 0; f < 3; ++f)
        frames.push_back(rt::Image(1, 1, rgba(f * 100, 0, 0)));
    rt::SpriteId s = add_sprite("test_gfx_frames", frames);
    rt::Canvas c(8, 8);
    c.clear(kBack);
    c.set_offset(100, 50);
    c.draw_sprite(s, 4.7, 103, 52); // frame 4.7 is frame 1 of 3
    c.draw_sprite(s, -1, 101, 51);  // frame -1 is the last
    EXPECT_EQ(c.frame().at(3, 2), rgba(100, 0, 0));
    EXPECT_EQ(c.frame().at(1, 1), rgba(200, 0, 0));
}

TEST(Canvas, TiledBackgroundCoversTheTarget) {
    rt::SpriteId s = make_sprite("test_gfx_tile_bg", 3, 2, 0, 0);
    rt::Canvas c(10, 7);
    c.clear(kBack);
    c.set_offset(5, 0);
    c.draw_sprite_tiled(s, 0, 6, 1); // a copy's top-left at view (1, 1)
    expect_frame(
        c.frame(), [](int x, int y) { return marker(((x - 1) % 3 + 3) % 3, ((y - 1) % 2 + 2) % 2); },
        "tiled");
    c.clear(kBack);
    c.set_offset(0, 0);
    c.draw_sprite_tiled(s, 0, 1, 2, true, false); // one row of copies only
    expect_frame(
        c.frame(),
        [](int x, int y) { return y >= 2 && y < 4 ? marker(((x - 1) % 3 + 3) % 3, y - 2) : kBack; },
        "tiled across only");
}

TEST(Canvas, TileLayerDrawsNumberedCells) {
    // A tile set of four 2 x 2 tiles in a 2 x 2 grid: tile n is one solid colour.
    rt::Image img(4, 4);
    const Pixel colours[4] = {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255), rgba(255, 255, 0)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.at(x, y) = colours[(y / 2) * 2 + x / 2];
    rt::SpriteId s = add_sprite("test_gfx_tileset", {img});
    // 3 x 2 map; 0 is empty and 9 is beyond the set (drawn as nothing).
    const std::vector<int> tiles = {1, 0, 4, 9, 2, 3};
    rt::Canvas c(12, 8);
    c.clear(kBack);
    c.set_offset(-2, -1);
    rt::draw_tiles(c, s, 2, 2, tiles, 3, 2, 0, 0); // map top-left at view (2, 1)
    expect_frame(
        c.frame(),
        [&](int x, int y) {
            int col = (x - 2) / 2, row = (y - 1) / 2;
            if (x < 2 || y < 1 || col >= 3 || row >= 2) return kBack;
            int n = tiles[row * 3 + col];
            return n >= 1 && n <= 4 ? colours[n - 1] : kBack;
        },
        "tile map");
}

TEST(Canvas, ShapesCoverTheirPixels) {
    rt::Canvas c(12, 12);
    const Pixel white = rgba(255, 255, 255);
    c.set_colour(0xFFFFFF);
    c.clear(kBack);
    c.draw_rectangle(2, 3, 5, 4); // inclusive corners
    expect_frame(
        c.frame(), [&](int x, int y) { return x >= 2 && x <= 5 && y >= 3 && y <= 4 ? white : kBack; },
        "rect");
    c.clear(kBack);
    c.draw_rectangle(1, 1, 6, 5, true);
    expect_frame(
        c.frame(),
        [&](int x, int y) {
            bool in = x >= 1 && x <= 6 && y >= 1 && y <= 5;
            bool edge = x == 1 || x == 6 || y == 1 || y == 5;
            return in && edge ? white : kBack;
        },
        "rect outline");
    c.clear(kBack);
    c.draw_line(1, 7, 9, 7);
    expect_frame(
        c.frame(), [&](int x, int y) { return y == 7 && x >= 1 && x <= 9 ? white : kBack; }, "line");
    c.clear(kBack);
    c.draw_circle(6, 6, 4);
    EXPECT_EQ(c.frame().at(5, 5), white);
    EXPECT_EQ(c.frame().at(2, 5), white);
    EXPECT_EQ(c.frame().at(2, 2), kBack); // the corner of the square around it
    EXPECT_EQ(c.frame().at(10, 6), kBack);
    // The pen's alpha and the layer opacity both fade shapes.
    c.clear(rgba(0, 0, 0));
    c.set_alpha(0.5);
    c.draw_rectangle(0, 0, 11, 11);
    expect_near(c.frame().at(4, 4), rgba(128, 128, 128), 1, "half alpha");
    c.clear(rgba(0, 0, 0));
    c.set_alpha(1);
    c.set_layer_opacity(0);
    c.draw_rectangle(0, 0, 11, 11);
    EXPECT_EQ(c.frame().at(4, 4), rgba(0, 0, 0));
}

TEST(Canvas, SurfacesAndCapture) {
    rt::Canvas c(8, 8);
    c.clear(kBack);
    c.set_offset(40, 40);
    rt::SurfaceId s = c.surface_create(4, 4);
    ASSERT_TRUE(c.surface_exists(s));
    EXPECT_EQ(c.surface(s)->at(0, 0), rgba(0, 0, 0, 0)); // starts transparent
    c.set_target(s);
    c.set_colour(0x00FF00);
    c.draw_rectangle(1, 1, 2, 2); // surface pixels, no view offset
    c.reset_target();
    EXPECT_EQ(c.offset_x(), 40);
    EXPECT_EQ(c.frame().at(1, 1), kBack) << "drawing into a surface leaves the frame alone";
    EXPECT_EQ(c.surface(s)->at(1, 1), rgba(0, 255, 0));
    EXPECT_EQ(c.surface(s)->at(3, 3), rgba(0, 0, 0, 0));

    rt::Image before = c.capture();
    c.draw_image(*c.surface(s), 42, 43);
    EXPECT_EQ(c.frame().at(3, 4), rgba(0, 255, 0));
    EXPECT_EQ(c.frame().at(2, 3), kBack) << "transparent surface pixels leave the frame as it was";
    EXPECT_EQ(before.at(3, 4), kBack) << "a capture is a copy";

    // The frame drawn over itself one pixel to the right reads the picture as it was before.
    rt::Canvas d(6, 1);
    for (int x = 0; x < 6; ++x)
        d.frame().at(x, 0) = rgba(x * 40, 0, 0);
    d.draw_image(d.frame(), 1, 0);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(d.frame().at(x, 0), rgba((x - 1) * 40, 0, 0)) << x;

    c.set_target(s);
    c.surface_free(s);
    EXPECT_FALSE(c.surface_exists(s));
    EXPECT_EQ(&c.target(), &c.frame()) << "freeing the target surface draws into the frame again";
}

TEST(Canvas, FullScreenPasses) {
    rt::Canvas c(8, 3);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 3; ++y)
            c.frame().at(x, y) = rgba(x * 30, 0, 0);
    rt::WaveParams w;
    w.amplitude = 2;
    w.frequency = 0;
    w.time = 3.14159265358979 / 2; // sin = 1 on every row
    w.speed = 1;
    c.apply_wave(w);
    // Every row moved 2 px right; the left edge pixel stretches into the gap.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(c.frame().at(x, y), rgba(std::max(0, x - 2) * 30, 0, 0)) << x;

    c.clear(rgba(200, 100, 50));
    c.multiply_alpha(0.5);
    expect_near(c.frame().at(0, 0), rgba(100, 50, 25, 128), 1, "faded toward transparent black");

    c.clear(rgba(10, 10, 10));
    rt::Image flat = c.capture();
    c.apply_heat_haze(1234, 3, 0.5);
    EXPECT_EQ(c.frame().pixels, flat.pixels) << "a haze over a flat picture changes nothing";
}

// FNV-1a over the pixels.
std::uint64_t checksum(const rt::Image& img) {
    std::uint64_t h = 1469598103934665603ull;
    for (Pixel p : img.pixels)
        for (int k = 0; k < 4; ++k) {
            h ^= (p >> (8 * k)) & 255;
            h *= 1099511628211ull;
        }
    return h;
}

TEST(Canvas, ReferenceSceneIsUnchanged) {
    // A small scene through every kind of draw, pinned by a checksum of its pixels. When a deliberate
    // change alters it, look at the written picture and take the new number.
    rt::load_sprites_text(rt::sprites(), R"({
      "sprites": {
        "test_gfx_scene_hero": {"size": [16, 16], "origin": "centre", "look": [
          {"round_rect": [1, 2, 14, 13], "radius": 4, "fill": "#3a78e0", "outline": "ink"},
          {"eyes": [8, 7], "gap": 6, "r": 2.5, "pupil": 1}]},
        "test_gfx_scene_sky": {"size": [8, 8], "look": [
          {"gradient": [0, 0, 8, 8], "fill": "#8fd0ff", "to": "#ffffff"},
          {"circle": [2, 2, 1.5], "fill": "white", "alpha": 0.5}]},
        "test_gfx_scene_font": {"font": {"chars": "AB1 ", "cell": [8, 9], "size": 1, "fill": "white", "outline": "ink"}}
      }})",
                          "scene.json");
    rt::FontId font = rt::font_add_sprite(rt::sprites().find("test_gfx_scene_font"), "AB1 ", true, 1);
    rt::Canvas c(64, 48);
    c.clear_colour(0x204060);
    c.set_offset(3, 1);
    c.draw_sprite_tiled(rt::sprites().find("test_gfx_scene_sky"), 0, 1, 1, true, false, 0.8);
    rt::SpriteId hero = rt::sprites().find("test_gfx_scene_hero");
    c.draw_sprite(hero, 0, 20, 25);
    c.draw_sprite_ext(hero, 0, 40, 25, -1.5, 1.5, 30, 0x80FFFF, 0.7);
    c.draw_sprite_silhouette(hero, 0, 55, 38, 1, 1, 90, 0.5);
    c.set_colour(0x00C0FF);
    c.draw_circle(10, 40, 5, true);
    c.draw_line(2, 46, 60, 30, 2);
    c.draw_triangle(50, 2, 62, 12, 44, 14);
    c.set_offset(0, 0);
    c.set_font(font);
    c.set_colour(0xFFFFFF);
    c.set_halign(rt::HAlign::Centre);
    c.draw_text(32, 2, "AB 1\nBA");
    const std::uint64_t expected = 0x420a955a24d8b827ull;
    std::uint64_t got = checksum(c.frame());
    if (got != expected) {
        std::string path = ::testing::TempDir() + "reference_scene.png";
        rt::write_png(path, c.frame());
        ADD_FAILURE() << "checksum 0x" << std::hex << got << ", picture in " << path;
    }
}

} // namespace
