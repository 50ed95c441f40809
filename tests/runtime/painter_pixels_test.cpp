// Pixel rows: a look layer drawn one character per pixel, each character a colour of its key.
#include "runtime/painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::Pixel;
using rt::rgba;

// Paints the sprite in place in the shared table and returns a reference to that entry, so the
// tests read the painted images without a copy. The check on the name is an EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value.
rt::Sprite& painted(const std::string& name) {
    rt::SpriteId id = rt::sprites().find(name);
    EXPECT_NE(id, rt::no_sprite) << name;
    // A failed EXPECT does not leave the function, so the missing id must be kept away from
    // get_mutable here; require is asked by name instead.
    rt::Sprite& s = rt::sprites().get_mutable(id == rt::no_sprite ? rt::sprites().require(name) : id);
    rt::paint_sprite(s);
    return s;
}

// The image as rows of characters: '.' clear, else the character `names` gives the pixel's colour.
std::vector<std::string> rows_of(const rt::Image& img, const std::vector<std::pair<Pixel, char>>& names) {
    std::vector<std::string> out;
    for (int y = 0; y < img.height; ++y) {
        std::string row;
        for (int x = 0; x < img.width; ++x) {
            Pixel p = img.at(x, y);
            // A visible pixel starts as '?', so a colour that `names` does not list shows up in
            // the compared rows instead of passing as clear. The match below is on the whole
            // pixel, alpha included.
            char c = rt::alpha_of(p) == 0 ? '.' : '?';
            for (const auto& [colour, name] : names)
                if (p == colour) c = name;
            row += c;
        }
        out.push_back(row);
    }
    return out;
}

using Rows = std::vector<std::string>;

TEST(PainterPixels, EachCharacterIsOnePixelOfItsKeyColour) {
    // The 3 x 3 rows are placed at column 2, row 1 of a 6 x 4 sprite, so they fill columns 2 to 4
    // of rows 1 to 3. Both '.' and a space leave a pixel clear: "b a" is expected back as
    // "..b.a.".
    rt::load_sprites_text(rt::sprites(), R"({
        "palettes": {"test_px_world": {"skin": "#102030"}},
        "sprites": {"test_px_face": {"size": [6, 4], "palette": "test_px_world", "look": [
            {"pixels": ["ab.", "b a", "aab"], "key": {"a": "#ff0000", "b": "skin"}, "at": [2, 1]}]}}})",
                          "pixels.json");
    const rt::Sprite& s = painted("test_px_face");
    // The palette's own skin comes before the base colour of that name.
    EXPECT_EQ(rows_of(s.images[0], {{rgba(255, 0, 0), 'a'}, {rgba(0x10, 0x20, 0x30), 'b'}}),
              (Rows{"......", "..ab..", "..b.a.", "..aab."}));
}

TEST(PainterPixels, NamedKeysAreSharedAndFollowLikeIntoOtherTables) {
    rt::load_sprites_text(rt::sprites(), R"({
        "keys": {"test_px_hero": {"a": "#ff0000", "b": "#0000ff"}},
        "sprites": {
            "test_px_stand": {"size": [2, 1], "look": [{"pixels": ["ab"], "key": "test_px_hero"}]},
            "test_px_wave": {"size": [2, 1], "look": [{"pixels": ["ba"], "key": "test_px_hero"}]}}})",
                          "hero.json");
    // Another table names no keys of its own, yet an entry like one of the hero's keeps its colours.
    rt::load_sprites_text(rt::sprites(), R"({"sprites": {
        "test_px_copy": {"like": "test_px_stand", "recolour": {"#0000ff": "#00ff00"}}}})",
                          "other.json");
    // Green stands in neither key, so a 'g' can only come from the recolour: the copy's "ab" turns
    // into "ag", its red untouched.
    const std::vector<std::pair<Pixel, char>> names = {
        {rgba(255, 0, 0), 'a'}, {rgba(0, 0, 255), 'b'}, {rgba(0, 255, 0), 'g'}};
    EXPECT_EQ(rows_of(painted("test_px_stand").images[0], names), (Rows{"ab"}));
    EXPECT_EQ(rows_of(painted("test_px_wave").images[0], names), (Rows{"ba"}));
    EXPECT_EQ(rows_of(painted("test_px_copy").images[0], names), (Rows{"ag"}));
}

TEST(PainterPixels, FramesAnimationAndWholeScales) {
    // An animated value runs from its first number in frame 0 to its second in the last frame.
    // Over three frames dx [0, 2] gives 0, 1 and 2; over two frames alpha [1, 0] gives 1 and 0.
    // The range "frames": [1, 1] is inclusive and counts from 0, so 'b' shows in the middle frame
    // alone.
    rt::load_sprites_text(rt::sprites(), R"({"sprites": {
        "test_px_step": {"size": [4, 2], "frames": 3, "look": [
            {"pixels": ["a"], "key": {"a": "#ff0000"}, "anim": {"dx": [0, 2]}},
            {"pixels": ["b"], "key": {"b": "#0000ff"}, "at": [3, 1], "frames": [1, 1]}]},
        "test_px_fade": {"size": [1, 1], "frames": 2, "look": [
            {"pixels": ["a"], "key": {"a": "#ff0000"}, "anim": {"alpha": [1, 0]}}]},
        "test_px_big": {"size": [5, 2], "look": [
            {"pixels": ["ab"], "key": {"a": "#ff0000", "b": "#0000ff"}, "scale": 2, "pivot": [0, 0]}]},
        "test_px_mirror": {"size": [3, 1], "look": [
            {"pixels": ["ab."], "key": {"a": "#ff0000", "b": "#0000ff"}, "scale": [-1, 1]}]}}})",
                          "moves.json");
    const std::vector<std::pair<Pixel, char>> names = {{rgba(255, 0, 0), 'a'}, {rgba(0, 0, 255), 'b'}};
    const rt::Sprite& step = painted("test_px_step");
    EXPECT_EQ(rows_of(step.images[0], names), (Rows{"a...", "...."}));
    EXPECT_EQ(rows_of(step.images[1], names), (Rows{".a..", "...b"}));
    EXPECT_EQ(rows_of(step.images[2], names), (Rows{"..a.", "...."}));
    const rt::Sprite& fade = painted("test_px_fade");
    EXPECT_EQ(fade.images[0].at(0, 0), rgba(255, 0, 0));
    EXPECT_EQ(rt::alpha_of(fade.images[1].at(0, 0)), 0);
    // Nearest neighbour: every pixel of the rows becomes a 2 x 2 block; -1 mirrors about the centre.
    EXPECT_EQ(rows_of(painted("test_px_big").images[0], names), (Rows{"aabb.", "aabb."}));
    // With no pivot given, column x of the three goes to 2 - x: 'a' moves from 0 to 2 and 'b'
    // stays at 1. The scaled sprite above sets its pivot to the corner, so it grows right and down
    // and leaves column 4 clear.
    EXPECT_EQ(rows_of(painted("test_px_mirror").images[0], names), (Rows{".ba"}));
}

TEST(PainterPixels, MistakesNameTheFileSpriteAndLayer) {
    struct Case {
        const char* layer;
        // Text the message must hold besides the file, the sprite and the layer.
        const char* hint;
    };
    const Case cases[] = {
        {R"({"pixels": ["aa", "a"], "key": {"a": "red"}})", "unequal length"},
        {R"({"pixels": ["ab"], "key": {"a": "red"}})", "'b'"},
        {R"({"pixels": ["a"], "key": "test_px_nobody"})", "test_px_nobody"},
        {R"({"pixels": ["a"], "key": {"a": "reddish"}})", "reddish"},
        {R"({"pixels": ["a"], "key": {"ab": "red"}})", "single characters"},
        {R"({"pixels": ["a"], "key": {"a": "red"}, "scale": 1.5})", "whole numbers"},
        {R"({"pixels": ["a"], "key": {"a": "red"}, "fill": "red"})", "fill"},
        {R"({"pixels": ["a"], "key": {"a": "red"}, "anim": {"rot": [0, 90]}})", "dx, dy and alpha"},
        {R"({"pixels": [], "key": {"a": "red"}})", "list of rows"},
        {R"({"pixels": ["a", 7], "key": {"a": "red"}})", "row 2"},
    };
    for (const Case& k : cases) {
        // A sound rectangle comes first, so the faulty layer is the second and the message must
        // say "layer 2", counting from 1. The "row 2" hint counts the same way.
        std::string text = std::string(R"({"sprites": {"test_px_bad": {"size": [4, 4], "look": [
            {"rect": [0, 0, 1, 1], "fill": "red"}, )") +
                           k.layer + "]}}}";
        // Loading and painting share one try, so a mistake may be reported at either step.
        try {
            rt::load_sprites_text(rt::sprites(), text, "rows.json");
            rt::paint_sprite(rt::sprites().get_mutable(rt::sprites().find("test_px_bad")));
            // Reached only if neither call threw; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error for " << k.layer;
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            for (const char* want : {"rows.json", "test_px_bad", "layer 2", k.hint})
                EXPECT_NE(m.find(want), std::string::npos) << m;
        }
    }
}

} // namespace
