// Text: our 5 x 7 pixel font, text layers, the pad and keyboard button drawings and font strips.
#include "runtime/painter_layer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace rt::paint {

namespace {

// ---- our pixel font: 5 x 7 capitals, digits and a little punctuation ----------------------------

struct Glyph {
    char c;
    // Seven rows, top first, with '#' for ink. Glyphs differ in width: 'I' is 3 columns wide and
    // ':' is 1.
    const char* rows[7];
};

// clang-format off
const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", "..#..", "..#..", "..#.."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {':', {".", "#", ".", ".", ".", "#", "."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'!', {"#", "#", "#", "#", "#", ".", "#"}},
    {'.', {".", ".", ".", ".", ".", ".", "#"}},
    {',', {"..", "..", "..", "..", "..", ".#", "#."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'?', {".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."}},
    {'\'', {"#", "#", ".", ".", ".", ".", "."}},
    {'-', {"...", "...", "...", "###", "...", "...", "..."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
};
// clang-format on

// Every character's glyph (small letters drawn as capitals) and its width, looked up once: text layers
// ask for them at every pixel.
struct GlyphIndex {
    // Null for a character without a glyph, the space among them. The pointers lead into kGlyphs,
    // which lasts as long as the program.
    const Glyph* glyph[256] = {};
    // Stays 0 where there is no glyph; text_units and text_covers use 3 columns in that case.
    int width[256] = {};
};

// The table is filled once, by the lambda, at the first call. Later calls only return the
// reference.
const GlyphIndex& glyph_index() {
    static const GlyphIndex index = [] {
        GlyphIndex ix;
        for (const Glyph& g : kGlyphs) {
            // The width of a glyph is that of its longest row.
            int w = 0;
            for (const char* r : g.rows)
                w = std::max(w, static_cast<int>(std::strlen(r)));
            auto own = static_cast<unsigned char>(g.c);
            auto small = static_cast<unsigned char>(std::tolower(own));
            ix.glyph[own] = &g, ix.width[own] = w;
            // Lets 'a' share the glyph of 'A' unless the small letter already has one of its own.
            // For digits and marks tolower changes nothing, so the slot was filled just above and
            // the test is false.
            if (!ix.glyph[small] || ix.glyph[small]->c != static_cast<char>(small))
                ix.glyph[small] = &g, ix.width[small] = w;
        }
        return ix;
    }();
    return index;
}

// The cast keeps the index between 0 and 255 where char is signed. The result can be null, and
// callers have to test for it.
const Glyph* glyph_for(char c) {
    return glyph_index().glyph[static_cast<unsigned char>(c)];
}

// Finds the width through the glyph's own character, so a small letter gets the width of the
// capital it is drawn as.
int glyph_width(const Glyph& g) {
    return glyph_index().width[static_cast<unsigned char>(g.c)];
}

// A position outside the glyph counts as no ink. The length is tested before the character is
// read, so a narrow glyph may be asked about a column it lacks.
bool glyph_bit(const Glyph& g, int x, int y) {
    if (y < 0 || y >= 7 || x < 0) return false;
    const char* r = g.rows[y];
    return x < static_cast<int>(std::strlen(r)) && r[x] == '#';
}

// Turns a text into a single prim that keeps the string; text_covers later decides which points it
// inks. Characters without a glyph are refused here, before anything is drawn, and only the space
// may lack one.
void read_text(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    if (!v.is_string()) fail("'text' must be a text");
    std::string s = v.get<std::string>();
    for (char ch : s)
        if (ch != ' ' && !glyph_for(ch)) fail(std::string("no glyph for the character '") + ch + "'");
    std::vector<double> at = j.contains("at") ? nums(j["at"], "at", 2, 2) : std::vector<double>{0, 0};
    Prim p;
    p.kind = PrimKind::Text;
    p.text = s;
    // The size is stored as r: the side of one font pixel, by which text_covers divides.
    p.r = num(j, "size", 1);
    if (p.r <= 0) fail("'size' must be above 0");
    std::string align = str(j, "align", "left");
    double w = text_units(s) * p.r;
    // The floor keeps centred text on whole pixels when it starts on one. "AB" at size 1 is 5 + 1
    // + 5 = 11 wide and moves left by 5, not 5.5.
    if (align == "centre" || align == "center")
        at[0] -= std::floor(w / 2);
    else if (align == "right")
        at[0] -= w;
    else if (align != "left")
        fail("'align' must be left, centre or right");
    p.x = at[0], p.y = at[1];
    L.prims.push_back(p);
    if (!j.contains("outside")) L.outside = true; // glyph strokes are thin: outline them from outside
    finish_layer(L, j, "text", out);
}

// ---- button glyphs and font strips ---------------------------------------------------------------

const std::string kButtonChars = "{[]}`-~=()*&$#^+";

// Our drawings of the pad and keyboard buttons, in a cell 28 px high.
json button_look(char c) {
    // A round button: a disc, a faint shine and the letter last, so that it lies on top. At size 2
    // a letter is 14 high, so starting at 6 it ends at 20, with its middle on the disc's centre at
    // 13.
    auto face = [](const char* colour, const char* letter, const char* ink) {
        return json::array({
            {{"circle", {13, 13, 12.5}}, {"fill", colour}, {"outline", {"ink", 2}}},
            {{"ellipse", {13, 9, 7, 3.5}}, {"fill", "#ffffff"}, {"alpha", 0.25}},
            {{"text", letter}, {"at", {13, 6}}, {"size", 2}, {"align", "centre"}, {"fill", ink}},
        });
    };
    // The same plate in a dark colour, with the caller's symbol added as the last layer.
    auto sym = [](json symbol) {
        json look = json::array({
            {{"circle", {13, 13, 12.5}}, {"fill", "#34343e"}, {"outline", {"ink", 2}}},
            {{"ellipse", {13, 9, 7, 3.5}}, {"fill", "#ffffff"}, {"alpha", 0.15}},
        });
        look.push_back(symbol);
        return look;
    };
    // A key cap made of two rectangles. The darker one reaches down to 27 and the lighter one to
    // 23, so a strip of 4 shows below as the front edge. The label is centred on the cap: a width
    // of 32 puts it at 1 + 16 = 17.
    auto key = [](int width, const char* label, double size, double label_y) {
        return json::array({
            {{"round_rect", {1, 3, width, 24}}, {"radius", 5}, {"fill", "#8a8a9a"}, {"outline", {"ink", 2}}},
            {{"round_rect", {1, 1, width, 22}}, {"radius", 5}, {"fill", "#ececf2"}, {"outline", {"ink", 2}}},
            {{"text", label},
             {"at", {1 + width / 2.0, label_y}},
             {"size", size},
             {"align", "centre"},
             {"fill", "ink"}},
        });
    };
    // The face buttons: the character of each, its colour, its letter and the letter's ink.
    struct Face {
        // The character that stands for the button in a font, which is not the letter drawn on it:
        // '{' shows an A.
        char c;
        const char *colour, *letter, *ink;
    };
    static const Face faces[] = {
        {'{', "#3cb043", "A", "#ffffff"}, {'[', "#e03a3a", "B", "#ffffff"}, {']', "#2f6fe0", "X", "#ffffff"},
        {'}', "#f2c230", "Y", "ink"},     {'(', "#4a4a56", "A", "#ffffff"}, {')', "#4a4a56", "B", "#ffffff"},
        {'*', "#4a4a56", "Y", "#ffffff"}, {'&', "#4a4a56", "X", "#ffffff"},
    };
    // A match returns at once, so the switch below only sees characters that are not in this
    // table.
    for (const Face& f : faces)
        if (f.c == c) return face(f.colour, f.letter, f.ink);
    switch (c) {
    case '`':
        // One stroke draws both diagonals of the cross: after the first it goes back to the centre
        // at 13, 13 and then runs through the second.
        return sym({{"line", {8, 8, 18, 18, 13, 13, 8, 18, 18, 8}}, {"width", 3}, {"fill", "#8fc0ff"}});
    case '-':
        return sym({{"circle", {13, 13, 6.5}}, {"outline", {"#ff6a6a", 2}}});
    case '~':
        return sym({{"rect", {7, 7, 12, 12}}, {"outline", {"#f59ad8", 2}}});
    case '=':
        return sym({{"triangle", {13, 5.5, 20, 18, 6, 18}}, {"outline", {"#5fe0a8", 2}}});
    case '$': {
        json look = key(40, "", 1, 0);
        // Entry 2 is the label, empty here. It is taken out so that the bent line and the
        // arrowhead can take its place above the cap.
        look.erase(2);
        look.push_back({{"line", {29, 6, 29, 13, 14, 13}}, {"width", 3}, {"fill", "ink"}});
        look.push_back({{"triangle", {9, 13.5, 16, 8, 16, 19}}, {"fill", "ink"}});
        return look;
    }
    case '#':
        return key(32, "ESC", 1, 8);
    case '^':
        return key(24, "P", 2, 5);
    case '+':
        return key(24, "T", 2, 5);
    }
    // A character without a drawing gives an empty list, and so no layers.
    return json::array();
}

} // namespace

// Adds up the widths in font pixels, with one empty column between characters and none after the
// last: "HI" is 5 + 1 + 3 = 9. The widths and the gap must stay the same as in text_covers, or
// aligned text would no longer sit where it is measured.
int text_units(const std::string& s) {
    int w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Glyph* g = glyph_for(s[i]);
        w += (g ? glyph_width(*g) : 3) + (i + 1 < s.size() ? 1 : 0);
    }
    return w;
}

// Tells whether a point lies on ink. The point is turned into a column and a row of font pixels,
// and the column is then carried along the string until it falls inside a character.
bool text_covers(const Prim& p, double x, double y) {
    if (p.r <= 0) return false;
    double u = (x - p.x) / p.r, v = (y - p.y) / p.r;
    // Negative values must go before the casts below, since truncation would bring -0.5 to 0.
    // There is no upper limit for u here: past the last character the loop simply runs out.
    if (u < 0 || v < 0 || v >= 7) return false;
    int gx = static_cast<int>(u), gy = static_cast<int>(v);
    for (char c : p.text) {
        const Glyph* g = glyph_for(c);
        int w = g ? glyph_width(*g) : 3;
        // The column lies within this character, so its own bit decides. A space has no glyph and
        // is never ink.
        if (gx < w) return g && glyph_bit(*g, gx, gy);
        // Steps over the character and the gap after it. In "HI" column 7 becomes 7 - 6 = 1, the
        // middle of the I.
        gx -= w + 1;
        // Column 5 of "HI" becomes -1, which means the point was in the gap.
        if (gx < 0) return false;
    }
    return false;
}

// Makes a strip with one frame for each character of 'chars'. Each character is written as layer
// descriptions and sent through read_layer, the same reader for buttons, glyphs and marks, and its
// layers are then shown on its own frame alone.
void read_font(const json& f, const Ctx& ctx, Art& art) {
    if (!f.is_object()) fail("'font' must be an object");
    static const std::set<std::string> keys = {"chars",     "cell", "size",    "fill", "outline", "shadow",
                                               "shadow_at", "mono", "buttons", "at",   "comment"};
    for (auto it = f.begin(); it != f.end(); ++it)
        if (!keys.count(it.key())) fail("unknown key 'font." + it.key() + "'");
    std::string chars = str(f, "chars", "");
    if (chars.empty()) fail("'font.chars' must be a non-empty text");
    std::vector<double> cell = nums_at(f, "cell", 2);
    art.w = static_cast<int>(cell[0]);
    art.h = static_cast<int>(cell[1]);
    // The text is taken byte by byte, so frame i belongs to chars[i] and a repeated character gets
    // a second frame.
    art.frames = static_cast<int>(chars.size());
    double size = num(f, "size", 3);
    Pixel ignored;
    // The outline's width, 0 without an outline. It is needed here as the default offset of the
    // text, so that the outline has room at the left and top of the cell; the colour is read again
    // with each layer.
    int line = 0;
    if (f.contains("outline")) read_outline(f["outline"], ctx, ignored, line);
    bool mono = flag(f, "mono", false), buttons = flag(f, "buttons", true);
    std::vector<double> at =
        f.contains("at") ? nums(f["at"], "at", 2, 2) : std::vector<double>{double(line), double(line)};
    std::vector<double> shadow_at =
        f.contains("shadow_at") ? nums(f["shadow_at"], "shadow_at", 2, 2) : std::vector<double>{2, 2};
    // The layers must be read against the strip's own number of frames, so the context is copied
    // and changed and the caller's stays as it was.
    Ctx fctx = ctx;
    fctx.frames = art.frames;
    for (int i = 0; i < art.frames; ++i) {
        char c = chars[static_cast<std::size_t>(i)];
        std::vector<Layer> layers;
        // Buttons go before glyphs. This matters for '-' and '+', which have both: their glyphs
        // are used only when 'buttons' is false.
        if (buttons && kButtonChars.find(c) != std::string::npos) {
            // The drawings assume a height of 28, so a cell 56 high gives a factor of 2.
            double k = art.h / 28.0;
            for (const json& l : button_look(c))
                read_layer(l, fctx, layers);
            for (Layer& L : layers) {
                // Scale the drawing to the cell about its top-left corner.
                L.sx *= k, L.sy *= k;
                // A layer scales about its pivot, which would leave the pivot where it is. With k
                // 2 a pivot at 13 belongs at 26, and the added 13 * (2 - 1) takes it there. An
                // offset the layer already had grows by k as well.
                L.dx = L.dx * k + L.pivx * (k - 1), L.dy = L.dy * k + L.pivy * (k - 1);
            }
        } else if (c != ' ') {
            if (!glyph_for(c)) fail(std::string("no glyph for the character '") + c + "' of 'font.chars'");
            std::string s(1, c);
            json g = {{"text", s}, {"size", size}};
            // In a monospaced strip each glyph is centred on the middle of the cell and at[0] is
            // not used; otherwise the text starts at at[0].
            if (mono)
                g["align"] = "centre", g["at"] = {art.w / 2.0, at[1]};
            else
                g["at"] = {at[0], at[1]};
            if (f.contains("shadow")) {
                // The shadow is a moved copy of the text and is read first, so that it comes
                // before the text in the layer list.
                json sh = g;
                sh["at"][0] = sh["at"][0].get<double>() + shadow_at[0];
                sh["at"][1] = sh["at"][1].get<double>() + shadow_at[1];
                sh["fill"] = f["shadow"];
                // The shadow's outline has the shadow's colour and the text's outline width, so
                // its shape matches the outlined text.
                if (f.contains("outline")) sh["outline"] = json::array({f["shadow"], line});
                read_layer(sh, fctx, layers);
            }
            g["fill"] = f.contains("fill") ? f["fill"] : json("white");
            if (f.contains("outline")) g["outline"] = f["outline"];
            read_layer(g, fctx, layers);
        }
        // Other characters get no marks. The marks have alpha 1 of 255, the faintest value that is
        // not fully clear.
        if (mono && std::isalnum(static_cast<unsigned char>(c))) {
            // Faint corner marks make every letter and digit of a monospaced strip one cell wide.
            json mark = {{"rect", {0, art.h - 1, 1, 1}}, {"fill", "#00000001"}};
            read_layer(mark, fctx, layers);
            // The same description is used again, moved to the last column of the bottom row.
            mark["rect"] = {art.w - 1, art.h - 1, 1, 1};
            read_layer(mark, fctx, layers);
        }
        for (Layer& L : layers) {
            // Replaces the frames the layer was read with: one entry for each character, and only
            // entry i is set.
            L.show.assign(static_cast<std::size_t>(art.frames), 0);
            L.show[static_cast<std::size_t>(i)] = 1;
            art.layers.push_back(std::move(L));
        }
    }
}

// Built at the first call; the reference stays valid afterwards.
const std::vector<ShapeKind>& text_shapes() {
    static const std::vector<ShapeKind> kinds = {
        {"text", {"at", "size", "align"}, read_text},
    };
    return kinds;
}

} // namespace rt::paint
