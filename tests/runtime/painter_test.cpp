// The art painter: sprite tables become sprites with the right metadata and pixels; mistakes are
// reported with the file and the sprite; missing art stays visible.
#include "runtime/canvas.h"
#include "runtime/data_dir.h"
#include "runtime/painter.h"
#include "runtime/png.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using rt::Pixel;
using rt::rgba;

// Wraps one entry in a table, loads it into the shared registry and returns the painted sprite
// from there. The registry outlives a single test, so the tests use sprite names of their own. The
// entry and the palettes are raw JSON text; empty palettes leave that key out.
const rt::Sprite& load_one(const std::string& name, const std::string& entry,
                           const std::string& palettes = "") {
    // The comma belongs to the palettes part, so the text stays valid JSON with or without it.
    std::string text = "{" + (palettes.empty() ? "" : "\"palettes\": " + palettes + ",") +
                       "\"sprites\": {\"" + name + "\": " + entry + "}}";
    rt::load_sprites_text(rt::sprites(), text, "test.json");
    rt::Sprite& s = rt::sprites().get_mutable(rt::sprites().find(name));
    // The load may leave a sprite without images; the tests read pixels at once, so it is painted
    // here when that is so.
    if (s.images.empty()) rt::paint_sprite(s);
    return s;
}

// Nothing is checked here: a file that cannot be opened comes back as an empty string.
std::string file_text(const std::string& rel) {
    std::ifstream f(rt::data_path(rel));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(Painter, EntriesGiveSizeOriginFramesAndBox) {
    const rt::Sprite& a = load_one("test_gfx_meta", R"({"size": [20, 10], "origin": "bottom", "frames": 3,
        "rate": 0.25, "look": [{"rect": [0, 0, 20, 10], "fill": "red"}]})");
    EXPECT_EQ(a.width, 20);
    EXPECT_EQ(a.height, 10);
    // The origin "bottom" is the middle of the lower edge: x = 20 / 2 = 10 and y = 10, one past
    // the last row, 9.
    EXPECT_EQ(a.xorigin, 10);
    EXPECT_EQ(a.yorigin, 10);
    EXPECT_EQ(a.frames, 3);
    EXPECT_EQ(a.images.size(), 3u);
    EXPECT_DOUBLE_EQ(a.rate, 0.25);
    // Without a box the whole image collides.
    EXPECT_EQ(a.bbox_left, 0);
    EXPECT_EQ(a.bbox_top, 0);
    // The box edges are inclusive, so an image 20 wide ends at 19 and one 10 high ends at 9.
    EXPECT_EQ(a.bbox_right, 19);
    EXPECT_EQ(a.bbox_bottom, 9);
    const rt::Sprite& b =
        load_one("test_gfx_box", R"({"size": [32, 48], "origin": [16, 24], "bbox": [0, 2, 31, 47],
        "look": []})");
    EXPECT_EQ(b.xorigin, 16);
    EXPECT_EQ(b.yorigin, 24);
    // A given box is read as left, top, right, bottom, not as a position with a size: [0, 2, 31,
    // 47] starts at row 2 and ends at row 47.
    EXPECT_EQ(b.bbox_top, 2);
    EXPECT_EQ(b.bbox_bottom, 47);
    // An empty look is still defined art, so a sprite without one drawing step is not marked as a
    // placeholder.
    EXPECT_FALSE(b.placeholder);
}

TEST(Painter, ShapesOutlinesAndPalettes) {
    const rt::Sprite& s =
        load_one("test_gfx_shapes", R"({"size": [8, 8], "palette": "test_gfx_world", "look": [
        {"rect": [1, 1, 6, 6], "fill": "grass", "outline": "ink"},
        {"rect": [3, 3, 2, 2], "erase": true}]})",
                 R"({"test_gfx_world": {"grass": "#00ff00"}})");
    const rt::Image& img = s.images[0];
    // The entry's own palette defines grass but not ink, so the outline colour has to come from
    // "base". It is looked up here to keep the test independent of its value.
    Pixel ink = 0;
    ASSERT_TRUE(rt::palette_colour("base", "ink", ink));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // A rect is x, y, width, height, so [1, 1, 6, 6] covers 1 to 6 both ways, and the
            // erased [3, 3, 2, 2] covers 3 to 4. The outline takes the outermost pixels inside the
            // rect: (1, 4) is ink, (2, 2) is grass, (3, 3) is empty again.
            bool in = x >= 1 && x <= 6 && y >= 1 && y <= 6;
            bool edge = x == 1 || x == 6 || y == 1 || y == 6;
            bool hole = x >= 3 && x <= 4 && y >= 3 && y <= 4;
            // The test for outside and hole comes first because edge alone is also true beyond the
            // rect, as at (1, 0). The value 0 can mark an empty pixel since the painted colours
            // here are opaque and so not 0.
            Pixel want = !in || hole ? 0 : edge ? ink : rgba(0, 255, 0);
            if (want == 0) {
                // An empty pixel is compared by alpha alone; the colour stored under it does not
                // matter.
                EXPECT_EQ(rt::alpha_of(img.at(x, y)), 0) << x << ", " << y;
            } else {
                EXPECT_EQ(img.at(x, y), want) << x << ", " << y;
            }
        }
    Pixel garden = 0;
    EXPECT_TRUE(rt::palette_colour("test_gfx_world", "grass", garden));
    EXPECT_EQ(garden, rgba(0, 255, 0));
    EXPECT_TRUE(rt::palette_colour("test_gfx_world", "white", garden))
        << "palettes fall back to the base colours";
    // A name found neither in the palette nor in the base gives false.
    EXPECT_FALSE(rt::palette_colour("test_gfx_world", "no_such_colour", garden));
}

TEST(Painter, AnimationKeysSpreadOverTheFrames) {
    // A 1 px dot moves 0, 2, 4 px over three frames; a looping one returns toward its start.
    const rt::Sprite& s = load_one("test_gfx_anim", R"({"size": [8, 1], "frames": 3, "look": [
        {"rect": [0, 0, 1, 1], "fill": "white", "anim": {"dx": [0, 4]}},
        {"rect": [7, 0, 1, 1], "fill": "red", "anim": {"dx": [0, -3, 0], "cycle": true}}]})");
    // Gives the x of the first pure white pixel in the single row of frame f, or -1, which matches
    // none of the expected positions.
    auto white_at = [&](int f) {
        for (int x = 0; x < 8; ++x)
            if (s.images[f].at(x, 0) == rgba(255, 255, 255)) return x;
        return -1;
    };
    // Without "cycle" the last key falls on the last frame: frame f stands at f / 2 of the way
    // from 0 to 4, so 0, 2, 4.
    EXPECT_EQ(white_at(0), 0);
    EXPECT_EQ(white_at(1), 2);
    EXPECT_EQ(white_at(2), 4);
    // Keys 0, -3, 0 over a loop of three frames (the last key is where frame 3 would be): 0, -2, -2.
    Pixel red = 0;
    rt::palette_colour("base", "red", red);
    // With "cycle" the three keys span three whole frame steps, so frame 1 is at key position 2/3
    // (-3 * 2/3 = -2) and frame 2 at 4/3 (-3 + 3 * 1/3 = -2). The dot starts at x = 7 and is seen
    // at 7, 5 and 5.
    EXPECT_EQ(s.images[0].at(7, 0), red);
    EXPECT_EQ(s.images[1].at(5, 0), red);
    EXPECT_EQ(s.images[2].at(5, 0), red);
}

TEST(Painter, LikeAndRecolourBuildOnAnotherEntry) {
    // Both entries stand in one table, which load_one cannot build, and the child refers to its
    // neighbour by name.
    rt::load_sprites_text(rt::sprites(), R"({"sprites": {
        "test_gfx_base": {"size": [4, 4], "frames": 2, "look": [{"rect": [0, 0, 4, 4], "fill": "white"}]},
        "test_gfx_child": {"like": "test_gfx_base", "rate": 0.5, "recolour": {"white": "#102030"}}}})",
                          "like.json");
    rt::Sprite& child = rt::sprites().get_mutable(rt::sprites().find("test_gfx_child"));
    rt::paint_sprite(child);
    // Size and frame count come from the base entry, while the rate is the child's own.
    EXPECT_EQ(child.width, 4);
    EXPECT_EQ(child.frames, 2);
    EXPECT_DOUBLE_EQ(child.rate, 0.5);
    // The child has no look itself: the base's white rect is painted with white swapped for
    // #102030, in the second frame as well.
    EXPECT_EQ(child.images[1].at(2, 2), rgba(0x10, 0x20, 0x30));
}

TEST(Painter, MalformedEntriesNameTheFileAndSprite) {
    // An entry with a mistake, and a piece of text the error message has to contain so that the
    // author of a table can find the spot.
    struct Case {
        const char* entry;
        const char* hint;
    };
    // Most hints are the offending word itself, such as the misspelt key "fil" or the unknown
    // colour "reddish". The entry that is like "test_gfx_bad" refers to itself, so following it
    // would not end, and the message has to speak of a circle.
    const Case cases[] = {
        {R"({"size": [8, 8], "look": [{"rect": [0, 0, 8, 8], "fil": "red"}]})", "fil"},
        {R"({"size": [8, 8], "look": [{"rect": [0, 0, 8, 8], "fill": "reddish"}]})", "reddish"},
        {R"({"size": [8, 8], "look": [{"rect": [0, 0, 8], "fill": "red"}]})", "rect"},
        {R"({"size": [8, 8], "look": [{"rect": [0, 0, 8, 8], "circle": [1, 1, 1], "fill": "red"}]})",
         "two shapes"},
        {R"({"look": [{"rect": [0, 0, 8, 8], "fill": "red"}]})", "size"},
        {R"({"size": [8, 8], "palette": "nowhere", "look": []})", "nowhere"},
        {R"({"size": [8, 8], "look": [{"text": "a~", "fill": "red"}]})", "~"},
        {R"({"like": "test_gfx_bad"})", "circle"},
        {R"({"size": [0, 8], "look": []})", "size"},
        {R"({"size": [8, 8], "look": [{"rect": [0, 0, 8, 8]}]})", "fill"},
    };
    for (const Case& k : cases) {
        std::string text = std::string(R"({"sprites": {"test_gfx_bad": )") + k.entry + "}}";
        try {
            // A load that does not throw is recorded as a failure and the loop goes on, so one run
            // reports on the remaining cases too.
            rt::load_sprites_text(rt::sprites(), text, "broken.json");
            ADD_FAILURE() << "no error for " << k.entry;
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("broken.json"), std::string::npos) << m;
            EXPECT_NE(m.find("test_gfx_bad"), std::string::npos) << m;
            EXPECT_NE(m.find(k.hint), std::string::npos) << m;
        }
    }
    // Checked after the whole loop: had one of the broken tables left its entry behind, the name
    // would be found here.
    EXPECT_EQ(rt::sprites().find("test_gfx_bad"), rt::no_sprite) << "a table with a mistake adds nothing";
    try {
        // The text stops inside the sprites object, before any sprite name, so the file name is
        // what the message can be held to.
        rt::load_sprites_text(rt::sprites(), "{\"sprites\": {", "cut.json");
        ADD_FAILURE() << "no error for a cut file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cut.json"), std::string::npos) << e.what();
    }
}

TEST(Painter, MissingImagesShowAsAChecker) {
    // Unlike find, which answers no_sprite for an unknown name, require hands out an id that can
    // be drawn.
    rt::SpriteId id = rt::sprites().require("test_gfx_never_defined");
    rt::Canvas c(32, 32);
    // The blue ground is neither of the checker's colours, so a pixel left undrawn fails the
    // checks below.
    c.clear(rgba(0, 0, 200));
    c.draw_sprite(id, 0, 0, 0);
    // 32 x 32 with 8 px cells: magenta at the corner, black beside it.
    EXPECT_EQ(c.frame().at(0, 0), rgba(255, 0, 255));
    EXPECT_EQ(c.frame().at(8, 0), rgba(0, 0, 0));
    EXPECT_EQ(c.frame().at(8, 8), rgba(255, 0, 255));
    // A cell is magenta when its column and row add up to an even number: (31, 31) lies in cell
    // (3, 3), sum 6, while (8, 0) lies in cell (1, 0), sum 1, and is black.
    EXPECT_EQ(c.frame().at(31, 31), rgba(255, 0, 255));
}

TEST(Painter, ImageFileReplacesThePaintedFrames) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "gfx_painter_png";
    fs::create_directories(dir);
    // The table asks for white frames, so a white pixel below would mean that the picture was
    // ignored. The unnamed stream closes at the end of this statement, which puts the text on disk
    // before the load.
    std::ofstream(dir / "table.json") << R"({"sprites": {"test_gfx_from_file": {"size": [2, 1], "frames": 2,
        "look": [{"rect": [0, 0, 2, 1], "fill": "white"}]}}})";
    // Two frames of 2 x 1 lie side by side in a 4 x 1 strip with reds 0, 60, 120, 180. Frame 0
    // takes x 0 to 1 and frame 1 takes x 2 to 3.
    rt::Image strip(4, 1);
    for (int x = 0; x < 4; ++x)
        strip.at(x, 0) = rgba(x * 60, 0, 0);
    // The picture is matched to its entry by name: it lies beside the table and is called after
    // the sprite.
    rt::write_png((dir / "test_gfx_from_file.png").string(), strip);
    rt::load_sprites(rt::sprites(), dir.string());
    rt::Sprite& s = rt::sprites().get_mutable(rt::sprites().find("test_gfx_from_file"));
    rt::paint_sprite(s);
    // An ASSERT, because the lines below index both frames.
    ASSERT_EQ(s.images.size(), 2u);
    EXPECT_EQ(s.images[0].at(1, 0), rgba(60, 0, 0));
    // Pixel 0 of frame 1 is pixel 2 of the strip: 2 * 60 = 120.
    EXPECT_EQ(s.images[1].at(0, 0), rgba(120, 0, 0));
    // A picture of the wrong size is a mistake of that entry.
    rt::write_png((dir / "test_gfx_from_file.png").string(), rt::Image(3, 1));
    // Two frames 2 px wide need a strip 4 px wide, and this one has 3. The error comes from the
    // load itself, before anything is painted.
    EXPECT_THROW(rt::load_sprites(rt::sprites(), dir.string()), std::runtime_error);
    fs::remove_all(dir);
}

TEST(Painter, ShellImagesExistAndDoTheirJobs) {
    // This is the real table from the data folder, so a change to the shell art is tested against
    // what the code using it expects.
    rt::load_sprites_text(rt::sprites(), file_text("assets/sprites/shell.json"), "shell.json");
    // Finds and paints a sprite by name. A missing name is recorded as a failure, and require then
    // supplies an entry so that there is something to return. It has to be EXPECT: a failing
    // ASSERT returns without a value, which a function returning a reference cannot do.
    auto get = [](const std::string& name) -> const rt::Sprite& {
        rt::SpriteId id = rt::sprites().find(name);
        EXPECT_NE(id, rt::no_sprite) << name;
        rt::Sprite& s = rt::sprites().get_mutable(id == rt::no_sprite ? rt::sprites().require(name) : id);
        rt::paint_sprite(s);
        return s;
    };
    // The share of pixels with alpha exactly 255; a half-clear pixel does not count. 1.0 is exact
    // when all are opaque (n / n), so it can be compared with EXPECT_EQ. An image with no pixels
    // would give 0 / 0, which equals neither 0.0 nor 1.0.
    auto coverage = [](const rt::Image& img) {
        int n = 0;
        for (Pixel p : img.pixels)
            n += rt::alpha_of(p) == 255;
        return static_cast<double>(n) / static_cast<double>(img.pixels.size());
    };
    // The logo is 256 x 64 (it is placed 128 px left of the centre and 32 px above it) and its cover,
    // placed at the same point, hides all of it.
    const rt::Sprite& logo = get("qoj_logo");
    EXPECT_EQ(logo.width, 256);
    EXPECT_EQ(logo.height, 64);
    const rt::Sprite& cover = get("intro_logo_mask");
    // Drawn at a point, the cover reaches from -xorigin to width - xorigin. That span has to
    // contain 0 to 256 across, and likewise 0 to 64 down. A cover 300 wide with xorigin 20 would
    // reach from -20 to 280 and pass.
    EXPECT_LE(-cover.xorigin, 0);
    EXPECT_LE(-cover.yorigin, 0);
    EXPECT_GE(cover.width - cover.xorigin, 256);
    EXPECT_GE(cover.height - cover.yorigin, 64);
    EXPECT_EQ(coverage(cover.images[0]), 1.0);
    // The fade ends invisible, so the logo can remove itself on its last frame.
    const rt::Sprite& fade = get("qoj_logo_fade");
    EXPECT_GT(fade.frames, 1);
    EXPECT_EQ(coverage(fade.images.back()), 0.0);
    // Block pieces: 48 px; a reveal starts black and ends empty, a cover the other way round.
    for (int q = 0; q < 4; ++q) {
        const rt::Sprite& in = get("transition_in_" + std::to_string(q));
        const rt::Sprite& out = get("transition_out_" + std::to_string(q));
        EXPECT_EQ(in.width, 48);
        EXPECT_EQ(coverage(in.images.front()), 1.0) << q;
        EXPECT_EQ(coverage(in.images.back()), 0.0) << q;
        EXPECT_EQ(coverage(out.images.front()), 0.0) << q;
        EXPECT_EQ(coverage(out.images.back()), 1.0) << q;
    }
    EXPECT_EQ(coverage(get("transition_block").images[0]), 1.0);
    // Spinning pieces need at least eight frames (the mask square is laid at frame 7).
    for (int v = 1; v <= 5; ++v) {
        // Frames count from 0, so frame 7 is the eighth.
        EXPECT_GE(get("transition_spin_out_" + std::to_string(v)).frames, 8) << v;
        EXPECT_GE(get("transition_spin_in_" + std::to_string(v)).frames, 8) << v;
    }
    // Wipe strips are 128 px along their edge and black where they meet the overlay.
    for (const char* w : {"wipe", "wipe_left"}) {
        const rt::Sprite& s = get(w);
        EXPECT_EQ(s.height, 128) << w;
        // The column that touches the overlay is the last one for "wipe" and column 0 for
        // "wipe_left". A clear pixel there would show as a gap between strip and overlay.
        int inner = std::string(w) == "wipe" ? s.width - 1 : 0;
        for (int y = 0; y < 128; ++y)
            EXPECT_EQ(rt::alpha_of(s.images[0].at(inner, y)), 255) << w << " " << y;
    }
    for (const char* w : {"wipe_top", "wipe_bottom"}) {
        const rt::Sprite& s = get(w);
        EXPECT_EQ(s.width, 128) << w;
        // Here it is a row: the first for "wipe_top", the last for "wipe_bottom".
        int inner = std::string(w) == "wipe_top" ? 0 : s.height - 1;
        for (int x = 0; x < 128; ++x)
            EXPECT_EQ(rt::alpha_of(s.images[0].at(x, inner)), 255) << w << " " << x;
    }
    // A single pixel that is not opaque brings the coverage below 1.0 and fails the name.
    for (const char* full :
         {"white_flash", "black_overlay", "wipe_overlay", "trans_mask_block", "console_error_dim"})
        EXPECT_EQ(coverage(get(full).images[0]), 1.0) << full;
    // The puff family animates: a puff lives as long as its animation.
    for (const char* p :
         {"puff", "puff_small", "puff_dirt", "puff_big_dirt", "puff_smoke", "puff_smoke2", "puff_smoke3",
          "puff_smoke_big", "puff_fire", "puff_star", "puff_sweat", "puff_slime", "puff_muck", "puff_air",
          "puff_mustard", "puff_booze", "puff_icecream", "puff_stink", "puff_small_slow"})
        EXPECT_GT(get(p).frames, 1) << p;
    // For these names it is enough that they exist and paint without an error, which get checks by
    // itself.
    for (const char* e : {"intro_flyburg", "bubble", "snooze_z", "snow_flake", "snow_flake2", "leaf", "ember",
                          "console_error_panel"})
        get(e);
}

} // namespace

namespace {

TEST(Painter, LargeImagesPaintTheSameInEveryRow) {
    // Large images are painted in bands of rows side by side: outlines, gradients and rows of pixels
    // must come out as one piece, with no seam where one band meets the next.
    const rt::Sprite& s = load_one("test_gfx_large", R"({"size": [300, 400], "look": [
        {"rect": [0, 0, 300, 400], "fill": "#ff0000", "outline": ["#0000ff", 2]},
        {"gradient": [0, 0, 100, 400], "fill": "#000000", "to": "#0000fe"},
        {"circle": [200, 200, 40], "outline": "#00ff00", "outside": true},
        {"pixels": ["a", "b"], "key": {"a": "#ffffff", "b": "#000000"}, "at": [250, 0], "scale": [1, 200],
         "pivot": [250, 0]}]})");
    // Each step is read in a column of its own: x = 150 for the rect, 50 for the gradient, 250 for
    // the scaled pixels. The circle, 40 around x = 200, stays clear of the three.
    const rt::Image& img = s.images[0];
    for (int y = 0; y < 400; ++y) {
        // The outline is 2 px thick and lies inside the rect, so it takes rows 0, 1, 398 and 399.
        // Column 150 is far from the side edges.
        bool edge = y < 2 || y >= 398;
        ASSERT_EQ(img.at(150, y), edge ? rgba(0, 0, 255) : rgba(255, 0, 0)) << "row " << y;
        // Blue climbs from 0 to 254 over 400 rows and is taken at the middle of each row: row 0
        // gives 0.32, so 0; row 200 gives 127.3, so 127; row 399 gives 253.7, so 254. A band that
        // started the ramp again at its own first row would break this.
        ASSERT_EQ(rt::blue_of(img.at(50, y)), static_cast<int>(std::lround((y + 0.5) / 400 * 254)))
            << "row " << y;
        // Two stacked pixels are stretched 200 times downward. The pivot is their own top left
        // corner, so the top stays at row 0: "a" fills rows 0 to 199 and "b" rows 200 to 399.
        ASSERT_EQ(img.at(250, y), y < 200 ? rgba(255, 255, 255) : rgba(0, 0, 0)) << "row " << y;
    }
}

TEST(Painter, ManyFramesEachShowTheirOwnPicture) {
    // Many frames are painted side by side; each must still be its own frame of the animation.
    const rt::Sprite& s = load_one("test_gfx_many", R"({"size": [64, 64], "frames": 40, "look": [
        {"rect": [0, 0, 1, 64], "fill": "#ffffff", "anim": {"dx": [0, 39]}}]})");
    // The keys 0 and 39 over 40 frames move the column by exactly 1 px a frame, so frame f has it
    // at x = f.
    ASSERT_EQ(s.images.size(), 40u);
    // Two frames swapped or painted twice would show the column at the wrong x. One row is enough,
    // as the column is as high as the image.
    for (int f = 0; f < 40; ++f)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(rt::alpha_of(s.images[f].at(x, 10)), x == f ? 255 : 0) << "frame " << f << " x " << x;
}

} // namespace
