#include "runtime/painter.h"

#include "runtime/data_dir.h"
#include "runtime/log.h"
#include "runtime/png.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace rt {

namespace {

using json = nlohmann::json;
constexpr double kPi = 3.14159265358979323846;
// No number in a look is larger than this (it keeps every pixel computation in range).
constexpr double kLimit = 1e6;

// A mistake in one entry; the loader adds the file and sprite names.
struct EntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void fail(const std::string& what) {
    throw EntryError(what);
}

// ---- our pixel font: 5 x 7 capitals, digits and a little punctuation ----------------------------

struct Glyph {
    char c;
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

const Glyph* glyph_for(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

int glyph_width(const Glyph& g) {
    int w = 0;
    for (const char* r : g.rows)
        w = std::max(w, static_cast<int>(std::strlen(r)));
    return w;
}

bool glyph_bit(const Glyph& g, int x, int y) {
    if (y < 0 || y >= 7 || x < 0) return false;
    const char* r = g.rows[y];
    return x < static_cast<int>(std::strlen(r)) && r[x] == '#';
}

// Width of a text in font pixels: glyphs one pixel apart, a space three wide.
int text_units(const std::string& s) {
    int w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Glyph* g = glyph_for(s[i]);
        w += (g ? glyph_width(*g) : 3) + (i + 1 < s.size() ? 1 : 0);
    }
    return w;
}

// ---- colours and palettes -----------------------------------------------------------------------

using RawPalette = std::map<std::string, std::string>;

const RawPalette& builtin_base() {
    static const RawPalette base = {
        {"white", "#ffffff"},      {"black", "#000000"},      {"ink", "#1b1526"},
        {"clear", "#00000000"},    {"none", "#00000000"},     {"grey", "#8c8c99"},
        {"light_grey", "#c8c8d2"}, {"dark_grey", "#4a4a55"},  {"red", "#e23b3b"},
        {"dark_red", "#8a1c26"},   {"orange", "#f28a2e"},     {"yellow", "#ffd83b"},
        {"gold", "#f5b82e"},       {"green", "#4cbf4a"},      {"dark_green", "#256b34"},
        {"blue", "#3a78e0"},       {"dark_blue", "#1c3570"},  {"sky_blue", "#8fd0ff"},
        {"purple", "#8a4fd8"},     {"pink", "#ff8fc0"},       {"brown", "#9a5a32"},
        {"dark_brown", "#5a3220"}, {"skin", "#f2c29a"},       {"magenta", "#ff00ff"},
        {"cyan", "#3ad8e0"},       {"cream", "#fff2d0"},      {"smoke", "#d8d8e0"},
        {"flame", "#ff9a1a"},      {"flame_core", "#ffe066"},
    };
    return base;
}

std::map<std::string, RawPalette>& palettes() {
    static std::map<std::string, RawPalette> p;
    return p;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parse_hex(const std::string& s, Pixel& out) {
    std::size_t n = s.size() - 1;
    if (s.empty() || s[0] != '#' || (n != 3 && n != 6 && n != 8)) return false;
    int v[8];
    for (std::size_t i = 0; i < n; ++i)
        if ((v[i] = hex_digit(s[i + 1])) < 0) return false;
    if (n == 3)
        out = rgba(v[0] * 17, v[1] * 17, v[2] * 17);
    else
        out = rgba(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], n == 8 ? v[6] * 16 + v[7] : 255);
    return true;
}

const std::string* lookup_name(const std::string& palette, const std::string& name) {
    auto& all = palettes();
    if (!palette.empty()) {
        auto p = all.find(palette);
        if (p != all.end()) {
            auto c = p->second.find(name);
            if (c != p->second.end()) return &c->second;
        }
    }
    auto b = all.find("base");
    if (b != all.end()) {
        auto c = b->second.find(name);
        if (c != b->second.end()) return &c->second;
    }
    auto c = builtin_base().find(name);
    return c == builtin_base().end() ? nullptr : &c->second;
}

bool resolve_colour(const std::string& s, const std::string& palette, Pixel& out, int depth = 0) {
    if (parse_hex(s, out)) return true;
    if (depth > 8) return false;
    const std::string* v = lookup_name(palette, s);
    return v && resolve_colour(*v, palette, out, depth + 1);
}

// Straight-alpha source-over, like the canvas.
Pixel over(Pixel d, Pixel s, double alpha) {
    double sa = alpha_of(s) / 255.0 * alpha;
    if (sa <= 0) return d;
    double da = alpha_of(d) / 255.0;
    double oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    auto mix = [&](int sc, int dc) {
        return static_cast<int>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
    };
    return rgba(mix(red_of(s), red_of(d)), mix(green_of(s), green_of(d)), mix(blue_of(s), blue_of(d)),
                static_cast<int>(std::lround(oa * 255)));
}

Pixel lerp_colour(Pixel a, Pixel b, double t) {
    auto l = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return rgba(l(red_of(a), red_of(b)), l(green_of(a), green_of(b)), l(blue_of(a), blue_of(b)),
                l(alpha_of(a), alpha_of(b)));
}

// ---- compiled looks -----------------------------------------------------------------------------

struct Pt {
    double x, y;
};

enum class PrimKind { Rect, RoundRect, Ellipse, Polygon, Capsule, Text };

struct Prim {
    PrimKind kind = PrimKind::Rect;
    double x = 0, y = 0, w = 0, h = 0, r = 0; // ellipse: centre and radii; text: top-left and pixel size
    std::vector<Pt> pts;                      // polygon corners or line points
    std::string text;
};

enum class Pattern { None, Checker, Stripes };

// Values spread evenly over the frames and interpolated between (see assets/README.md).
struct Anim {
    std::vector<double> dx, dy, rot, sx, sy, alpha;
    std::vector<Pixel> fill;
    bool cycle = false;
};

// A picture given as rows of characters: one colour per pixel, alpha 0 where clear.
struct PixelGrid {
    int w = 0, h = 0;
    std::vector<Pixel> px;
};

struct Layer {
    std::vector<Prim> prims;               // covered where any of them is
    std::shared_ptr<const PixelGrid> grid; // a pixels layer: drawn from this instead of prims
    double grid_x = 0, grid_y = 0;         // its top-left pixel
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    Pattern pattern = Pattern::None;
    double pat_x = 0, pat_y = 0, pat_cell = 4, pat_width = 2, pat_period = 4;
    int pat_parity = 0;
    char pat_dir = 'h';
    bool has_fill = false;
    Pixel fill = 0;
    bool gradient = false;
    Pixel fill_to = 0;
    bool grad_vertical = true;
    bool has_outline = false;
    Pixel outline = 0;
    int line = 1;
    bool outside = false;
    double alpha = 1;
    bool erase = false;
    double dx = 0, dy = 0, rot = 0, sx = 1, sy = 1, pivx = 0, pivy = 0;
    std::vector<char> show; // per frame; empty = every frame
    Anim anim;
    bool clip = false;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
};

struct Art {
    int w = 1, h = 1, frames = 1;
    std::vector<Layer> layers;
    Anim anim;
    std::vector<Image> images; // from an image file, when one replaces the look
};

std::unordered_map<std::string, std::shared_ptr<const Art>>& arts() {
    static std::unordered_map<std::string, std::shared_ptr<const Art>> a;
    return a;
}

// Entries as written (after "like" was resolved), so later tables can build on earlier ones.
std::unordered_map<std::string, json>& raw_entries() {
    static std::unordered_map<std::string, json> r;
    return r;
}

void bounds_of(Layer& L) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    auto add = [&](double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    for (const Prim& p : L.prims)
        switch (p.kind) {
        case PrimKind::Rect:
        case PrimKind::RoundRect:
            add(p.x, p.y), add(p.x + p.w, p.y + p.h);
            break;
        case PrimKind::Ellipse:
            add(p.x - p.w, p.y - p.h), add(p.x + p.w, p.y + p.h);
            break;
        case PrimKind::Polygon:
            for (const Pt& q : p.pts)
                add(q.x, q.y);
            break;
        case PrimKind::Capsule:
            for (const Pt& q : p.pts)
                add(q.x - p.r, q.y - p.r), add(q.x + p.r, q.y + p.r);
            break;
        case PrimKind::Text:
            add(p.x, p.y), add(p.x + text_units(p.text) * p.r, p.y + 7 * p.r);
            break;
        }
    if (L.grid) add(L.grid_x, L.grid_y), add(L.grid_x + L.grid->w, L.grid_y + L.grid->h);
    if (L.prims.empty() && !L.grid) x0 = y0 = x1 = y1 = 0;
    L.bx0 = x0, L.by0 = y0, L.bx1 = x1, L.by1 = y1;
}

bool in_polygon(const std::vector<Pt>& pts, double x, double y) {
    int wind = 0;
    std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % n];
        if (a.y <= y) {
            if (b.y > y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) > 0) ++wind;
        } else if (b.y <= y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) < 0) {
            --wind;
        }
    }
    return wind != 0;
}

bool prim_covers(const Prim& p, double x, double y) {
    switch (p.kind) {
    case PrimKind::Rect:
        return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
    case PrimKind::RoundRect: {
        if (!(x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h)) return false;
        double r = std::min({p.r, p.w / 2, p.h / 2});
        double cx = std::clamp(x, p.x + r, p.x + p.w - r), cy = std::clamp(y, p.y + r, p.y + p.h - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    case PrimKind::Ellipse: {
        if (p.w <= 0 || p.h <= 0) return false;
        double u = (x - p.x) / p.w, v = (y - p.y) / p.h;
        return u * u + v * v <= 1;
    }
    case PrimKind::Polygon:
        return in_polygon(p.pts, x, y);
    case PrimKind::Capsule: {
        double r2 = p.r * p.r;
        if (p.pts.size() == 1)
            return (x - p.pts[0].x) * (x - p.pts[0].x) + (y - p.pts[0].y) * (y - p.pts[0].y) <= r2;
        for (std::size_t i = 0; i + 1 < p.pts.size(); ++i) {
            Pt a = p.pts[i], b = p.pts[i + 1];
            double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
            double t = l2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / l2, 0.0, 1.0) : 0;
            double ex = a.x + t * vx - x, ey = a.y + t * vy - y;
            if (ex * ex + ey * ey <= r2) return true;
        }
        return false;
    }
    case PrimKind::Text: {
        if (p.r <= 0) return false;
        double u = (x - p.x) / p.r, v = (y - p.y) / p.r;
        if (u < 0 || v < 0 || v >= 7) return false;
        int gx = static_cast<int>(u), gy = static_cast<int>(v);
        for (char c : p.text) {
            const Glyph* g = glyph_for(c);
            int w = g ? glyph_width(*g) : 3;
            if (gx < w) return g && glyph_bit(*g, gx, gy);
            gx -= w + 1;
            if (gx < 0) return false;
        }
        return false;
    }
    }
    return false;
}

bool pattern_covers(const Layer& L, double x, double y) {
    switch (L.pattern) {
    case Pattern::None:
        return true;
    case Pattern::Checker: {
        long cx = static_cast<long>(std::floor((x - L.pat_x) / L.pat_cell));
        long cy = static_cast<long>(std::floor((y - L.pat_y) / L.pat_cell));
        return ((cx + cy) & 1) == L.pat_parity;
    }
    case Pattern::Stripes: {
        double q = L.pat_dir == 'h'   ? y - L.pat_y
                   : L.pat_dir == 'v' ? x - L.pat_x
                                      : (x - L.pat_x) + (y - L.pat_y);
        double m = std::fmod(q, L.pat_period);
        if (m < 0) m += L.pat_period;
        return (m < L.pat_width) != (L.pat_parity == 1);
    }
    }
    return true;
}

bool layer_covers(const Layer& L, double x, double y) {
    if (!pattern_covers(L, x, y)) return false;
    for (const Prim& p : L.prims)
        if (prim_covers(p, x, y)) return true;
    return false;
}

// Animation keys at frame f of n: the keys spread evenly over the frames (a cycle reaches its last key
// on the frame after its last, where it starts again), mixed between the two nearest.
template <class T, class Mix>
T keyed(const std::vector<T>& k, int f, int n, bool cycle, T fallback, Mix mix) {
    if (k.empty()) return fallback;
    if (k.size() == 1 || n <= 1) return k[0];
    double t = cycle ? static_cast<double>(f) / n : static_cast<double>(f) / (n - 1);
    double pos = t * static_cast<double>(k.size() - 1);
    std::size_t i = static_cast<std::size_t>(std::floor(pos));
    if (i + 1 >= k.size()) return k.back();
    return mix(k[i], k[i + 1], pos - static_cast<double>(i));
}

double key_at(const std::vector<double>& k, int f, int n, bool cycle, double fallback) {
    return keyed(k, f, n, cycle, fallback, [](double a, double b, double t) { return a + (b - a) * t; });
}

Pixel colour_at(const std::vector<Pixel>& k, int f, int n, bool cycle, Pixel fallback) {
    return keyed(k, f, n, cycle, fallback, lerp_colour);
}

// (x, y) -> (a x + b y + e, c x + d y + f)
struct Mat {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Pt apply(double x, double y) const { return {a * x + b * y + e, c * x + d * y + f}; }
    Mat then(const Mat& m) const { // m after this
        return {m.a * a + m.b * c, m.a * b + m.b * d,       m.c * a + m.d * c,
                m.c * b + m.d * d, m.a * e + m.b * f + m.e, m.c * e + m.d * f + m.f};
    }
    bool invert(Mat& out) const {
        double det = a * d - b * c;
        if (std::fabs(det) < 1e-12) return false;
        out.a = d / det, out.b = -b / det, out.c = -c / det, out.d = a / det;
        out.e = -(out.a * e + out.b * f), out.f = -(out.c * e + out.d * f);
        return true;
    }
};

// Scale, then turn counter-clockwise (y down), about a pivot; then move.
Mat transform(double pivx, double pivy, double sx, double sy, double degrees, double dx, double dy) {
    double r = degrees * kPi / 180.0, c = std::cos(r), s = std::sin(r);
    Mat m;
    m.a = c * sx, m.b = s * sy, m.c = -s * sx, m.d = c * sy;
    m.e = pivx + dx - (m.a * pivx + m.b * pivy);
    m.f = pivy + dy - (m.c * pivx + m.d * pivy);
    return m;
}

// Each pixel takes the grid pixel its centre falls in (nearest neighbour, so whole-number scales stay
// crisp).
void paint_grid(Image& img, const Layer& L, const Mat& inv, int rx0, int ry0, int rx1, int ry1,
                double alpha) {
    const PixelGrid& g = *L.grid;
    for (int y = ry0; y < ry1; ++y)
        for (int x = rx0; x < rx1; ++x) {
            Pt q = inv.apply(x + 0.5, y + 0.5);
            double u = std::floor(q.x - L.grid_x), v = std::floor(q.y - L.grid_y);
            if (u < 0 || v < 0 || u >= g.w || v >= g.h) continue;
            Pixel c = g.px[static_cast<std::size_t>(v) * g.w + static_cast<std::size_t>(u)];
            if (alpha_of(c) == 0) continue;
            Pixel& d = img.at(x, y);
            d = over(d, c, alpha);
        }
}

void paint_layer(Image& img, const Layer& L, int frame, int frames, const Mat& outer, double outer_alpha) {
    if (!L.show.empty() && (frame >= static_cast<int>(L.show.size()) || !L.show[frame])) return;
    const Anim& A = L.anim;
    double dx = key_at(A.dx, frame, frames, A.cycle, 0) + L.dx,
           dy = key_at(A.dy, frame, frames, A.cycle, 0) + L.dy;
    double rot = key_at(A.rot, frame, frames, A.cycle, 0) + L.rot;
    double sx = key_at(A.sx, frame, frames, A.cycle, 1) * L.sx,
           sy = key_at(A.sy, frame, frames, A.cycle, 1) * L.sy;
    double alpha = key_at(A.alpha, frame, frames, A.cycle, 1) * L.alpha * outer_alpha;
    Pixel fill = colour_at(A.fill, frame, frames, A.cycle, L.fill);
    if (alpha <= 0 || sx == 0 || sy == 0) return;
    Mat m = transform(L.pivx, L.pivy, sx, sy, rot, dx, dy).then(outer), inv;
    if (!m.invert(inv)) return;

    // The layer's pixels: its shape's bounds in the image, grown for an outline drawn outside.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int k = 0; k < 4; ++k) {
        Pt q = m.apply(k & 1 ? L.bx1 : L.bx0, k & 2 ? L.by1 : L.by0);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    if (!(x0 > -kLimit && y0 > -kLimit && x1 < kLimit && y1 < kLimit)) {
        x0 = std::max(x0, -1.0), y0 = std::max(y0, -1.0);
        x1 = std::min(x1, img.width + 1.0), y1 = std::min(y1, img.height + 1.0);
    }
    int grow = (L.has_outline && L.outside ? L.line : 0) + 1;
    int rx0 = std::max(0, static_cast<int>(std::floor(x0)) - grow),
        ry0 = std::max(0, static_cast<int>(std::floor(y0)) - grow);
    int rx1 = std::min(img.width, static_cast<int>(std::ceil(x1)) + grow);
    int ry1 = std::min(img.height, static_cast<int>(std::ceil(y1)) + grow);
    if (L.clip) {
        rx0 = std::max(rx0, L.cx0), ry0 = std::max(ry0, L.cy0);
        rx1 = std::min(rx1, L.cx1), ry1 = std::min(ry1, L.cy1);
    }
    int w = rx1 - rx0, h = ry1 - ry0;
    if (w <= 0 || h <= 0) return;
    if (L.grid) {
        paint_grid(img, L, inv, rx0, ry0, rx1, ry1, alpha);
        return;
    }

    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pt q = inv.apply(rx0 + x + 0.5, ry0 + y + 0.5);
            mask[static_cast<std::size_t>(y) * w + x] = layer_covers(L, q.x, q.y) ? 1 : 0;
        }
    auto at = [&](const std::vector<std::uint8_t>& v, int x, int y) -> int {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[static_cast<std::size_t>(y) * w + x];
    };
    // 1 = fill, 2 = outline.
    std::vector<std::uint8_t> kind(mask.size(), 0);
    if (!L.has_outline) {
        kind = mask;
    } else if (L.outside) {
        std::vector<std::uint8_t> grown = mask;
        for (int pass = 0; pass < L.line; ++pass) {
            std::vector<std::uint8_t> next = grown;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (!grown[static_cast<std::size_t>(y) * w + x]) {
                        bool any = false;
                        for (int j = -1; j <= 1 && !any; ++j)
                            for (int i = -1; i <= 1 && !any; ++i)
                                any = at(grown, x + i, y + j) != 0;
                        if (any) next[static_cast<std::size_t>(y) * w + x] = 1;
                    }
            grown.swap(next);
        }
        for (std::size_t i = 0; i < mask.size(); ++i)
            kind[i] = mask[i] ? 1 : grown[i] ? 2 : 0;
    } else {
        std::vector<std::uint8_t> inner = mask;
        for (int pass = 0; pass < L.line; ++pass) {
            std::vector<std::uint8_t> next = inner;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (inner[static_cast<std::size_t>(y) * w + x] &&
                        (!at(inner, x - 1, y) || !at(inner, x + 1, y) || !at(inner, x, y - 1) ||
                         !at(inner, x, y + 1)))
                        next[static_cast<std::size_t>(y) * w + x] = 0;
            inner.swap(next);
        }
        for (std::size_t i = 0; i < mask.size(); ++i)
            kind[i] = inner[i] ? 1 : mask[i] ? 2 : 0;
    }

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int k = kind[static_cast<std::size_t>(y) * w + x];
            if (!k) continue;
            Pixel& d = img.at(rx0 + x, ry0 + y);
            if (L.erase) {
                double keep = 1 - alpha;
                d = (d & 0xFFFFFFu) | static_cast<Pixel>(std::lround(alpha_of(d) * keep)) << 24;
                continue;
            }
            Pixel c;
            if (k == 2) {
                c = L.outline;
            } else {
                if (!L.has_fill) continue;
                c = fill;
                if (L.gradient) {
                    Pt q = inv.apply(rx0 + x + 0.5, ry0 + y + 0.5);
                    double t = L.grad_vertical ? (q.y - L.by0) / std::max(1e-9, L.by1 - L.by0)
                                               : (q.x - L.bx0) / std::max(1e-9, L.bx1 - L.bx0);
                    c = lerp_colour(fill, L.fill_to, std::clamp(t, 0.0, 1.0));
                }
            }
            d = over(d, c, alpha);
        }
}

Image paint_frame(const Art& art, int frame) {
    Image img(art.w, art.h, 0);
    const Anim& A = art.anim;
    int n = art.frames;
    Mat outer = transform(art.w / 2.0, art.h / 2.0, key_at(A.sx, frame, n, A.cycle, 1),
                          key_at(A.sy, frame, n, A.cycle, 1), key_at(A.rot, frame, n, A.cycle, 0),
                          key_at(A.dx, frame, n, A.cycle, 0), key_at(A.dy, frame, n, A.cycle, 0));
    double alpha = key_at(A.alpha, frame, n, A.cycle, 1);
    for (const Layer& L : art.layers)
        paint_layer(img, L, frame, n, outer, alpha);
    return img;
}

// ---- reading entries ----------------------------------------------------------------------------

struct Ctx {
    std::string palette;
    int frames = 1;
};

double num(const json& j, const char* key, double def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) fail(std::string("'") + key + "' must be a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kLimit) fail(std::string("'") + key + "' is out of range");
    return v;
}

std::vector<double> nums(const json& v, const std::string& what, std::size_t min_count,
                         std::size_t exact = 0) {
    if (!v.is_array()) fail("'" + what + "' must be a list of numbers");
    std::vector<double> out;
    for (const json& e : v) {
        if (!e.is_number()) fail("'" + what + "' must be a list of numbers");
        double v = e.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > kLimit) fail("'" + what + "' holds a number out of range");
        out.push_back(v);
    }
    if (exact && out.size() != exact) fail("'" + what + "' needs " + std::to_string(exact) + " numbers");
    if (out.size() < min_count)
        fail("'" + what + "' needs at least " + std::to_string(min_count) + " numbers");
    return out;
}

std::vector<double> nums_at(const json& j, const char* key, std::size_t exact) {
    auto it = j.find(key);
    if (it == j.end()) fail(std::string("missing '") + key + "'");
    return nums(*it, key, exact, exact);
}

std::string str(const json& j, const char* key, const std::string& def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_string()) fail(std::string("'") + key + "' must be a text");
    return it->get<std::string>();
}

bool flag(const json& j, const char* key, bool def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_boolean()) fail(std::string("'") + key + "' must be true or false");
    return it->get<bool>();
}

Pixel colour_of(const json& v, const Ctx& ctx, const std::string& what) {
    if (!v.is_string()) fail("'" + what + "' must be a colour name or #rrggbb");
    Pixel p;
    if (!resolve_colour(v.get<std::string>(), ctx.palette, p))
        fail("unknown colour '" + v.get<std::string>() + "' in '" + what + "'" +
             (ctx.palette.empty() ? "" : " (palette " + ctx.palette + ")"));
    return p;
}

Anim read_anim(const json& j, const Ctx& ctx) {
    Anim a;
    if (!j.is_object()) fail("'anim' must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "dx")
            a.dx = nums(*it, "anim.dx", 1);
        else if (k == "dy")
            a.dy = nums(*it, "anim.dy", 1);
        else if (k == "rot")
            a.rot = nums(*it, "anim.rot", 1);
        else if (k == "scale")
            a.sx = a.sy = nums(*it, "anim.scale", 1);
        else if (k == "sx")
            a.sx = nums(*it, "anim.sx", 1);
        else if (k == "sy")
            a.sy = nums(*it, "anim.sy", 1);
        else if (k == "alpha")
            a.alpha = nums(*it, "anim.alpha", 1);
        else if (k == "fill") {
            if (!it->is_array() || it->empty()) fail("'anim.fill' must be a list of colours");
            for (const json& c : *it)
                a.fill.push_back(colour_of(c, ctx, "anim.fill"));
        } else if (k == "cycle") {
            if (!it->is_boolean()) fail("'anim.cycle' must be true or false");
            a.cycle = it->get<bool>();
        } else {
            fail("unknown key 'anim." + k + "'");
        }
    }
    return a;
}

const std::set<std::string> kShapes = {"rect",    "round_rect", "circle", "ellipse", "triangle", "polygon",
                                       "line",    "spikes",     "saw",    "star",    "eyes",     "text",
                                       "checker", "stripes",    "dots",   "gradient"};
const std::set<std::string> kCommon = {"fill", "outline", "outside", "alpha",  "erase", "dx",     "dy",
                                       "rot",  "scale",   "pivot",   "frames", "anim",  "comment"};
const std::map<std::string, std::set<std::string>> kShapeKeys = {
    {"rect", {}},
    {"round_rect", {"radius"}},
    {"circle", {}},
    {"ellipse", {}},
    {"triangle", {}},
    {"polygon", {}},
    {"line", {"width"}},
    {"spikes", {"count", "dir"}},
    {"saw", {"teeth", "depth"}},
    {"star", {"points", "inner"}},
    {"eyes", {"gap", "r", "pupil", "look", "white", "ink", "closed"}},
    {"text", {"at", "size", "align"}},
    {"checker", {"cell", "fill2"}},
    {"stripes", {"width", "gap", "dir", "fill2"}},
    {"dots", {"count", "r", "seed"}},
    {"gradient", {"to", "dir"}},
};

std::vector<char> frame_range(const json& j, int frames) {
    auto it = j.find("frames");
    if (it == j.end()) return {};
    std::vector<double> r = nums(*it, "frames", 2, 2);
    std::vector<char> show(static_cast<std::size_t>(frames), 0);
    for (int f = 0; f < frames; ++f)
        show[f] = f >= r[0] && f <= r[1];
    return show;
}

Prim rect_prim(const std::vector<double>& v) {
    Prim p;
    p.kind = PrimKind::Rect;
    p.x = v[0], p.y = v[1], p.w = v[2], p.h = v[3];
    if (p.w < 0) p.x += p.w, p.w = -p.w;
    if (p.h < 0) p.y += p.h, p.h = -p.h;
    return p;
}

Prim poly_prim(std::vector<Pt> pts) {
    Prim p;
    p.kind = PrimKind::Polygon;
    p.pts = std::move(pts);
    return p;
}

Prim circle_prim(double cx, double cy, double rx, double ry) {
    Prim p;
    p.kind = PrimKind::Ellipse;
    p.x = cx, p.y = cy, p.w = rx, p.h = ry;
    return p;
}

std::vector<Pt> points_of(const std::vector<double>& v) {
    std::vector<Pt> pts;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        pts.push_back({v[i], v[i + 1]});
    return pts;
}

// "outline": a colour, or [colour, width in px].
void read_outline(const json& v, const Ctx& ctx, Pixel& colour, int& width) {
    width = 1;
    if (v.is_array()) {
        if (v.size() != 2 || !v[1].is_number()) fail("'outline' must be a colour or [colour, width]");
        colour = colour_of(v[0], ctx, "outline");
        double w = v[1].get<double>();
        if (!(w >= 1 && w <= 16)) fail("the outline's width must be 1 to 16");
        width = static_cast<int>(w);
        if (width < 1 || width > 16) fail("the outline's width must be 1 to 16");
        return;
    }
    colour = colour_of(v, ctx, "outline");
}

// Reads the shared keys (colours, transform, frames, animation) into L.
void read_common(const json& j, const Ctx& ctx, Layer& L) {
    if (j.contains("fill")) L.has_fill = true, L.fill = colour_of(j["fill"], ctx, "fill");
    if (j.contains("outline")) read_outline(j["outline"], ctx, L.outline, L.line), L.has_outline = true;
    L.outside = flag(j, "outside", L.outside);
    L.alpha = num(j, "alpha", 1);
    L.erase = flag(j, "erase", false);
    L.dx = num(j, "dx", 0);
    L.dy = num(j, "dy", 0);
    L.rot = num(j, "rot", 0);
    if (j.contains("scale")) {
        const json& s = j["scale"];
        if (s.is_number())
            L.sx = L.sy = s.get<double>();
        else {
            std::vector<double> v = nums(s, "scale", 2, 2);
            L.sx = v[0], L.sy = v[1];
        }
    }
    L.show = frame_range(j, ctx.frames);
    if (j.contains("anim")) L.anim = read_anim(j["anim"], ctx);
}

void set_pivot(const json& j, Layer& L, double px, double py) {
    if (j.contains("pivot")) {
        std::vector<double> v = nums(j["pivot"], "pivot", 2, 2);
        px = v[0], py = v[1];
    }
    L.pivx = px, L.pivy = py;
}

void check_keys(const json& j, const std::string& shape) {
    const auto& own = kShapeKeys.at(shape);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == shape || kCommon.count(k) || own.count(k)) continue;
        fail("unknown key '" + k + "' in a " + shape + " layer");
    }
}

// "pixels": rows of characters, each a colour of "key" ('.' and ' ' clear), from "at".
void read_pixels(const json& j, const Ctx& ctx, std::vector<Layer>& out) {
    static const std::set<std::string> keys = {"pixels", "key",   "at",     "alpha", "dx",     "dy",
                                               "scale",  "pivot", "frames", "anim",  "comment"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (keys.count(it.key())) continue;
        if (kShapes.count(it.key())) fail("a layer has two shapes: 'pixels' and '" + it.key() + "'");
        fail("unknown key '" + it.key() + "' in a pixels layer");
    }
    const json& rows = j["pixels"];
    if (!rows.is_array() || rows.empty()) fail("'pixels' must be a list of rows");
    if (!j.contains("key")) fail("a pixels layer needs a 'key'");
    const json& key = j["key"];
    if (key.is_string()) fail("unknown key '" + key.get<std::string>() + "' (not in the file's \"keys\")");
    if (!key.is_object()) fail("'key' must map characters to colours, or name one of the file's \"keys\"");
    Pixel colours[256];
    bool known[256] = {};
    for (auto it = key.begin(); it != key.end(); ++it) {
        if (it.key().size() != 1) fail("'key' maps single characters, not '" + it.key() + "'");
        unsigned char c = static_cast<unsigned char>(it.key()[0]);
        if (c == '.' || c == ' ') fail("'.' and ' ' are always clear; they cannot be in 'key'");
        colours[c] = colour_of(*it, ctx, std::string("key.") + it.key());
        known[c] = true;
    }
    auto grid = std::make_shared<PixelGrid>();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].is_string()) fail("row " + std::to_string(r + 1) + " of 'pixels' must be a text");
        const std::string& row = rows[r].get_ref<const std::string&>();
        if (r == 0) {
            if (row.empty() || row.size() > 4096) fail("the rows of 'pixels' must be 1 to 4096 characters");
            grid->w = static_cast<int>(row.size());
        } else if (static_cast<int>(row.size()) != grid->w) {
            fail("rows of unequal length: row " + std::to_string(r + 1) + " has " +
                 std::to_string(row.size()) + " characters, row 1 has " + std::to_string(grid->w));
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(row[i]);
            if (c == '.' || c == ' ') {
                grid->px.push_back(0);
            } else if (!known[c]) {
                fail(std::string("the character '") + row[i] + "' of row " + std::to_string(r + 1) +
                     " is not in the key");
            } else {
                grid->px.push_back(colours[c]);
            }
        }
    }
    if (rows.size() > 4096) fail("'pixels' holds more than 4096 rows");
    grid->h = static_cast<int>(rows.size());

    Layer L;
    std::vector<double> at = j.contains("at") ? nums(j["at"], "at", 2, 2) : std::vector<double>{0, 0};
    L.grid_x = at[0], L.grid_y = at[1];
    L.grid = std::move(grid);
    L.alpha = num(j, "alpha", 1);
    L.dx = num(j, "dx", 0);
    L.dy = num(j, "dy", 0);
    if (j.contains("scale")) {
        const json& sc = j["scale"];
        std::vector<double> v = sc.is_number() ? std::vector<double>{num(j, "scale", 1), num(j, "scale", 1)}
                                               : nums(sc, "scale", 2, 2);
        for (double k : v)
            if (k == 0 || k != std::floor(k))
                fail("a pixels layer scales by whole numbers (below 0 mirrors)");
        L.sx = v[0], L.sy = v[1];
    }
    L.show = frame_range(j, ctx.frames);
    if (j.contains("anim")) {
        L.anim = read_anim(j["anim"], ctx);
        if (!L.anim.rot.empty() || !L.anim.sx.empty() || !L.anim.sy.empty() || !L.anim.fill.empty())
            fail("the 'anim' of a pixels layer takes dx, dy and alpha");
    }
    bounds_of(L);
    set_pivot(j, L, (L.bx0 + L.bx1) / 2, (L.by0 + L.by1) / 2);
    out.push_back(std::move(L));
}

void read_layer(const json& j, const Ctx& ctx, std::vector<Layer>& out) {
    if (!j.is_object()) fail("every layer of 'look' must be an object");
    if (j.contains("pixels")) return read_pixels(j, ctx, out);
    std::string shape;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (kShapes.count(it.key())) {
            if (!shape.empty()) fail("a layer has two shapes: '" + shape + "' and '" + it.key() + "'");
            shape = it.key();
        }
    if (shape.empty()) fail("a layer has no shape (rect, circle, polygon, text, ...)");
    check_keys(j, shape);
    const json& v = j[shape];

    Layer L;
    read_common(j, ctx, L);
    if (shape == "rect") {
        L.prims.push_back(rect_prim(nums(v, "rect", 4, 4)));
    } else if (shape == "round_rect") {
        Prim p = rect_prim(nums(v, "round_rect", 4, 4));
        p.kind = PrimKind::RoundRect;
        p.r = num(j, "radius", 4);
        L.prims.push_back(p);
    } else if (shape == "circle") {
        std::vector<double> c = nums(v, "circle", 3, 3);
        L.prims.push_back(circle_prim(c[0], c[1], c[2], c[2]));
    } else if (shape == "ellipse") {
        std::vector<double> c = nums(v, "ellipse", 4, 4);
        L.prims.push_back(circle_prim(c[0], c[1], c[2], c[3]));
    } else if (shape == "triangle") {
        L.prims.push_back(poly_prim(points_of(nums(v, "triangle", 6, 6))));
    } else if (shape == "polygon") {
        std::vector<double> c = nums(v, "polygon", 6);
        if (c.size() % 2) fail("'polygon' needs x, y pairs");
        L.prims.push_back(poly_prim(points_of(c)));
    } else if (shape == "line") {
        std::vector<double> c = nums(v, "line", 4);
        if (c.size() % 2) fail("'line' needs x, y pairs");
        double width = num(j, "width", 1);
        if (width <= 0) fail("'width' must be above 0");
        // Lines run through pixel centres; an odd width then covers whole pixels.
        double shift = static_cast<int>(std::lround(width)) % 2 ? 0.5 : 0;
        Prim p;
        p.kind = PrimKind::Capsule;
        for (Pt q : points_of(c))
            p.pts.push_back({q.x + shift, q.y + shift});
        p.r = width / 2;
        L.prims.push_back(p);
    } else if (shape == "spikes") {
        std::vector<double> r = nums(v, "spikes", 4, 4);
        int n = static_cast<int>(num(j, "count", 3));
        if (n < 1 || n > 256) fail("'count' must be 1 to 256");
        std::string dir = str(j, "dir", "up");
        if (dir != "up" && dir != "down" && dir != "left" && dir != "right")
            fail("'dir' must be up, down, left or right");
        double x = r[0], y = r[1], w = r[2], h = r[3];
        for (int i = 0; i < n; ++i) {
            if (dir == "up" || dir == "down") {
                double a = x + w * i / n, b = x + w * (i + 1) / n, base = dir == "up" ? y + h : y,
                       tip = dir == "up" ? y : y + h;
                L.prims.push_back(poly_prim({{a, base}, {(a + b) / 2, tip}, {b, base}}));
            } else {
                double a = y + h * i / n, b = y + h * (i + 1) / n, base = dir == "left" ? x + w : x,
                       tip = dir == "left" ? x : x + w;
                L.prims.push_back(poly_prim({{base, a}, {tip, (a + b) / 2}, {base, b}}));
            }
        }
    } else if (shape == "saw") {
        std::vector<double> c = nums(v, "saw", 3, 3);
        int n = static_cast<int>(num(j, "teeth", 10));
        double depth = num(j, "depth", 0.3);
        if (n < 3 || n > 256) fail("'teeth' must be 3 to 256");
        std::vector<Pt> pts;
        for (int i = 0; i < n; ++i) {
            double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 0.85) / n;
            double ri = c[2] * (1 - depth);
            pts.push_back({c[0] + ri * std::cos(a0), c[1] - ri * std::sin(a0)});
            pts.push_back({c[0] + c[2] * std::cos(a1), c[1] - c[2] * std::sin(a1)});
        }
        L.prims.push_back(poly_prim(pts));
    } else if (shape == "star") {
        std::vector<double> c = nums(v, "star", 3, 3);
        int n = static_cast<int>(num(j, "points", 5));
        double inner = num(j, "inner", 0.5);
        if (n < 2 || n > 64) fail("'points' must be 2 to 64");
        std::vector<Pt> pts;
        for (int i = 0; i < 2 * n; ++i) {
            double a = kPi / 2 + kPi * i / n, r = i % 2 ? c[2] * inner : c[2];
            pts.push_back({c[0] + r * std::cos(a), c[1] - r * std::sin(a)});
        }
        L.prims.push_back(poly_prim(pts));
    } else if (shape == "text") {
        if (!v.is_string()) fail("'text' must be a text");
        std::string s = v.get<std::string>();
        for (char ch : s)
            if (ch != ' ' && !glyph_for(ch)) fail(std::string("no glyph for the character '") + ch + "'");
        std::vector<double> at = j.contains("at") ? nums(j["at"], "at", 2, 2) : std::vector<double>{0, 0};
        Prim p;
        p.kind = PrimKind::Text;
        p.text = s;
        p.r = num(j, "size", 1);
        if (p.r <= 0) fail("'size' must be above 0");
        std::string align = str(j, "align", "left");
        double w = text_units(s) * p.r;
        if (align == "centre" || align == "center")
            at[0] -= std::floor(w / 2);
        else if (align == "right")
            at[0] -= w;
        else if (align != "left")
            fail("'align' must be left, centre or right");
        p.x = at[0], p.y = at[1];
        L.prims.push_back(p);
        if (!j.contains("outside")) L.outside = true; // glyph strokes are thin: outline them from outside
    } else if (shape == "checker" || shape == "stripes") {
        std::vector<double> r = nums(v, shape, 4, 4);
        L.prims.push_back(rect_prim(r));
        L.pat_x = r[0], L.pat_y = r[1];
        if (shape == "checker") {
            L.pattern = Pattern::Checker;
            L.pat_cell = num(j, "cell", 4);
            if (L.pat_cell <= 0) fail("'cell' must be above 0");
        } else {
            L.pattern = Pattern::Stripes;
            L.pat_width = num(j, "width", 2);
            L.pat_period = L.pat_width + num(j, "gap", 2);
            if (L.pat_width <= 0 || L.pat_period <= L.pat_width) fail("'width' and 'gap' must be above 0");
            std::string dir = str(j, "dir", "h");
            if (dir != "h" && dir != "v" && dir != "diag") fail("'dir' must be h, v or diag");
            L.pat_dir = dir[0];
        }
        if (j.contains("fill2")) {
            Layer second = L;
            second.pat_parity = 1;
            second.has_fill = true;
            second.fill = colour_of(j["fill2"], ctx, "fill2");
            second.anim.fill.clear();
            second.has_outline = false;
            set_pivot(j, second, r[0] + r[2] / 2, r[1] + r[3] / 2);
            bounds_of(second);
            out.push_back(second);
        }
        set_pivot(j, L, r[0] + r[2] / 2, r[1] + r[3] / 2);
        bounds_of(L);
        out.push_back(L);
        return;
    } else if (shape == "gradient") {
        std::vector<double> r = nums(v, "gradient", 4, 4);
        L.prims.push_back(rect_prim(r));
        L.gradient = true;
        if (!L.has_fill) fail("a gradient needs 'fill' (the first colour) and 'to'");
        if (!j.contains("to")) fail("a gradient needs 'to'");
        L.fill_to = colour_of(j["to"], ctx, "to");
        std::string dir = str(j, "dir", "v");
        if (dir != "v" && dir != "h") fail("'dir' must be v or h");
        L.grad_vertical = dir == "v";
    } else if (shape == "dots") {
        std::vector<double> r = nums(v, "dots", 4, 4);
        int n = static_cast<int>(num(j, "count", 8));
        double rad = num(j, "r", 1);
        if (n < 1 || n > 4096) fail("'count' must be 1 to 4096");
        std::uint32_t seed = static_cast<std::uint32_t>(num(j, "seed", 1)) * 2654435761u + 12345u;
        auto next = [&]() {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0;
        };
        for (int i = 0; i < n; ++i) {
            double cx = r[0] + next() * r[2], cy = r[1] + next() * r[3];
            L.prims.push_back(circle_prim(cx, cy, rad, rad));
        }
        set_pivot(j, L, r[0] + r[2] / 2, r[1] + r[3] / 2);
        bounds_of(L);
        out.push_back(L);
        return;
    } else if (shape == "eyes") {
        std::vector<double> c = nums(v, "eyes", 2, 2);
        double r = num(j, "r", 4);
        double gap = num(j, "gap", r * 2.5);
        double pupil = num(j, "pupil", std::max(1.0, r / 2));
        std::vector<double> look =
            j.contains("look") ? nums(j["look"], "look", 2, 2) : std::vector<double>{0, 0};
        Pixel white = j.contains("white") ? colour_of(j["white"], ctx, "white") : rgba(255, 255, 255);
        Pixel ink = j.contains("ink") ? colour_of(j["ink"], ctx, "ink") : rgba(0x1b, 0x15, 0x26);
        std::vector<char> closed(static_cast<std::size_t>(ctx.frames), 0);
        if (j.contains("closed"))
            for (double f : nums(j["closed"], "closed", 1))
                if (f >= 0 && f < ctx.frames) closed[static_cast<std::size_t>(f)] = 1;
        std::vector<char> open_show(static_cast<std::size_t>(ctx.frames), 1), shut_show(closed);
        for (int f = 0; f < ctx.frames; ++f) {
            bool on = L.show.empty() || L.show[f];
            open_show[f] = on && !closed[f];
            shut_show[f] = on && closed[f];
        }
        std::vector<double> centres =
            gap == 0 ? std::vector<double>{c[0]} : std::vector<double>{c[0] - gap / 2, c[0] + gap / 2};
        Layer base = L;
        base.has_outline = false;
        base.outside = false;
        set_pivot(j, base, c[0], c[1]);
        for (double ex : centres) {
            Layer eye = base;
            eye.prims = {circle_prim(ex, c[1], r, r)};
            eye.has_fill = true, eye.fill = white;
            eye.has_outline = true, eye.outline = L.has_outline ? L.outline : ink,
            eye.line = L.has_outline ? L.line : 1;
            eye.show = open_show;
            eye.anim.fill.clear();
            bounds_of(eye);
            out.push_back(eye);
            Layer pup = base;
            pup.prims = {circle_prim(ex + look[0], c[1] + look[1], pupil, pupil)};
            pup.has_fill = true, pup.fill = ink;
            pup.show = open_show;
            pup.anim.fill.clear();
            bounds_of(pup);
            out.push_back(pup);
            if (pupil >= 2.5) {
                Layer shine = pup;
                double s = std::max(1.0, pupil / 3);
                shine.prims = {circle_prim(ex + look[0] - pupil / 3, c[1] + look[1] - pupil / 3, s, s)};
                shine.fill = white;
                bounds_of(shine);
                out.push_back(shine);
            }
            if (j.contains("closed")) {
                Layer lid = base;
                Prim p;
                p.kind = PrimKind::Capsule;
                p.pts = {{ex - r, c[1]}, {ex + r, c[1]}};
                p.r = std::max(1.0, r / 3);
                lid.prims = {p};
                lid.has_fill = true, lid.fill = ink;
                lid.show = shut_show;
                lid.anim.fill.clear();
                bounds_of(lid);
                out.push_back(lid);
            }
        }
        return;
    }
    if (!L.has_fill && !L.has_outline && !L.erase)
        fail("a " + shape + " layer needs 'fill', 'outline' or 'erase'");
    bounds_of(L);
    set_pivot(j, L, (L.bx0 + L.bx1) / 2, (L.by0 + L.by1) / 2);
    out.push_back(L);
}

// ---- button glyphs and font strips ---------------------------------------------------------------

const std::string kButtonChars = "{[]}`-~=()*&$#^+";

// Our drawings of the pad and keyboard buttons, in a cell 28 px high.
json button_look(char c) {
    auto face = [](const char* colour, const char* letter, const char* ink) {
        return json::array({
            {{"circle", {13, 13, 12.5}}, {"fill", colour}, {"outline", {"ink", 2}}},
            {{"ellipse", {13, 9, 7, 3.5}}, {"fill", "#ffffff"}, {"alpha", 0.25}},
            {{"text", letter}, {"at", {13, 6}}, {"size", 2}, {"align", "centre"}, {"fill", ink}},
        });
    };
    auto sym = [](json symbol) {
        json look = json::array({
            {{"circle", {13, 13, 12.5}}, {"fill", "#34343e"}, {"outline", {"ink", 2}}},
            {{"ellipse", {13, 9, 7, 3.5}}, {"fill", "#ffffff"}, {"alpha", 0.15}},
        });
        look.push_back(symbol);
        return look;
    };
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
        char c;
        const char *colour, *letter, *ink;
    };
    static const Face faces[] = {
        {'{', "#3cb043", "A", "#ffffff"}, {'[', "#e03a3a", "B", "#ffffff"}, {']', "#2f6fe0", "X", "#ffffff"},
        {'}', "#f2c230", "Y", "ink"},     {'(', "#4a4a56", "A", "#ffffff"}, {')', "#4a4a56", "B", "#ffffff"},
        {'*', "#4a4a56", "Y", "#ffffff"}, {'&', "#4a4a56", "X", "#ffffff"},
    };
    for (const Face& f : faces)
        if (f.c == c) return face(f.colour, f.letter, f.ink);
    switch (c) {
    case '`':
        return sym({{"line", {8, 8, 18, 18, 13, 13, 8, 18, 18, 8}}, {"width", 3}, {"fill", "#8fc0ff"}});
    case '-':
        return sym({{"circle", {13, 13, 6.5}}, {"outline", {"#ff6a6a", 2}}});
    case '~':
        return sym({{"rect", {7, 7, 12, 12}}, {"outline", {"#f59ad8", 2}}});
    case '=':
        return sym({{"triangle", {13, 5.5, 20, 18, 6, 18}}, {"outline", {"#5fe0a8", 2}}});
    case '$': {
        json look = key(40, "", 1, 0);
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
    return json::array();
}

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
    art.frames = static_cast<int>(chars.size());
    double size = num(f, "size", 3);
    Pixel ignored;
    int line = 0;
    if (f.contains("outline")) read_outline(f["outline"], ctx, ignored, line);
    bool mono = flag(f, "mono", false), buttons = flag(f, "buttons", true);
    std::vector<double> at =
        f.contains("at") ? nums(f["at"], "at", 2, 2) : std::vector<double>{double(line), double(line)};
    std::vector<double> shadow_at =
        f.contains("shadow_at") ? nums(f["shadow_at"], "shadow_at", 2, 2) : std::vector<double>{2, 2};
    Ctx fctx = ctx;
    fctx.frames = art.frames;
    for (int i = 0; i < art.frames; ++i) {
        char c = chars[static_cast<std::size_t>(i)];
        std::vector<Layer> layers;
        if (buttons && kButtonChars.find(c) != std::string::npos) {
            double k = art.h / 28.0;
            for (const json& l : button_look(c))
                read_layer(l, fctx, layers);
            for (Layer& L : layers) {
                // Scale the drawing to the cell about its top-left corner.
                L.sx *= k, L.sy *= k;
                L.dx = L.dx * k + L.pivx * (k - 1), L.dy = L.dy * k + L.pivy * (k - 1);
            }
        } else if (c != ' ') {
            if (!glyph_for(c)) fail(std::string("no glyph for the character '") + c + "' of 'font.chars'");
            std::string s(1, c);
            json g = {{"text", s}, {"size", size}};
            if (mono)
                g["align"] = "centre", g["at"] = {art.w / 2.0, at[1]};
            else
                g["at"] = {at[0], at[1]};
            if (f.contains("shadow")) {
                json sh = g;
                sh["at"][0] = sh["at"][0].get<double>() + shadow_at[0];
                sh["at"][1] = sh["at"][1].get<double>() + shadow_at[1];
                sh["fill"] = f["shadow"];
                if (f.contains("outline")) sh["outline"] = json::array({f["shadow"], line});
                read_layer(sh, fctx, layers);
            }
            g["fill"] = f.contains("fill") ? f["fill"] : json("white");
            if (f.contains("outline")) g["outline"] = f["outline"];
            read_layer(g, fctx, layers);
        }
        if (mono && std::isalnum(static_cast<unsigned char>(c))) {
            // Faint corner marks make every letter and digit of a monospaced strip one cell wide.
            json mark = {{"rect", {0, art.h - 1, 1, 1}}, {"fill", "#00000001"}};
            read_layer(mark, fctx, layers);
            mark["rect"] = {art.w - 1, art.h - 1, 1, 1};
            read_layer(mark, fctx, layers);
        }
        for (Layer& L : layers) {
            L.show.assign(static_cast<std::size_t>(art.frames), 0);
            L.show[static_cast<std::size_t>(i)] = 1;
            art.layers.push_back(std::move(L));
        }
    }
}

void read_tiles(const json& t, const Ctx& ctx, Art& art) {
    if (!t.is_object()) fail("'tiles' must be an object");
    for (auto it = t.begin(); it != t.end(); ++it)
        if (it.key() != "size" && it.key() != "columns" && it.key() != "list" && it.key() != "comment")
            fail("unknown key 'tiles." + it.key() + "'");
    std::vector<double> size = nums_at(t, "size", 2);
    int tw = static_cast<int>(size[0]), th = static_cast<int>(size[1]);
    if (tw < 1 || th < 1 || tw > 1024 || th > 1024) fail("'tiles.size' must be 1 to 1024 px");
    if (!t.contains("list") || !t["list"].is_array() || t["list"].empty())
        fail("'tiles.list' must be a list of looks");
    const json& list = t["list"];
    int n = static_cast<int>(list.size());
    int cols = static_cast<int>(num(t, "columns", n));
    if (cols < 1) fail("'tiles.columns' must be at least 1");
    int rows = (n + cols - 1) / cols;
    art.w = cols * tw;
    art.h = rows * th;
    art.frames = 1;
    Ctx tctx = ctx;
    tctx.frames = 1;
    for (int i = 0; i < n; ++i) {
        if (!list[i].is_array()) fail("tile " + std::to_string(i + 1) + " must be a list of layers");
        int ox = (i % cols) * tw, oy = (i / cols) * th;
        std::vector<Layer> layers;
        for (const json& l : list[i])
            read_layer(l, tctx, layers);
        for (Layer& L : layers) {
            L.dx += ox, L.dy += oy;
            L.clip = true;
            L.cx0 = ox, L.cy0 = oy, L.cx1 = ox + tw, L.cy1 = oy + th;
            art.layers.push_back(std::move(L));
        }
    }
}

const std::set<std::string> kSpriteKeys = {"size", "origin", "frames", "rate",     "bbox", "palette", "look",
                                           "font", "tiles",  "like",   "recolour", "anim", "comment"};

// Replaces colour names in a look by the recolour table.
void recolour(json& j, const std::map<std::string, std::string>& table) {
    if (j.is_string()) {
        auto it = table.find(j.get<std::string>());
        if (it != table.end()) j = it->second;
    } else if (j.is_array()) {
        for (auto& e : j)
            recolour(e, table);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "pixels") recolour(it.value(), table); // rows are characters, not colours
    }
}

// Resolves "like" chains: the named entry's keys, then this entry's own on top.
json resolve_like(const std::string& name, const std::map<std::string, std::pair<std::string, json>>& batch,
                  std::set<std::string>& seen) {
    const json* own = nullptr;
    auto b = batch.find(name);
    if (b != batch.end())
        own = &b->second.second;
    else {
        auto r = raw_entries().find(name);
        if (r != raw_entries().end()) return r->second;
    }
    if (!own) fail("'like' names an unknown sprite '" + name + "'");
    if (!own->is_object()) fail("an entry must be an object");
    if (!own->contains("like")) return *own;
    if (!(*own)["like"].is_string()) fail("'like' must be a sprite name");
    std::string parent = (*own)["like"].get<std::string>();
    if (!seen.insert(parent).second) fail("'like' goes round in a circle through '" + parent + "'");
    json merged = resolve_like(parent, batch, seen);
    merged.erase("recolour");
    for (auto it = own->begin(); it != own->end(); ++it)
        if (it.key() != "like") merged[it.key()] = it.value();
    if (own->contains("recolour")) {
        const json& rc = (*own)["recolour"];
        if (!rc.is_object()) fail("'recolour' must map colour names to colours");
        std::map<std::string, std::string> table;
        for (auto it = rc.begin(); it != rc.end(); ++it) {
            if (!it->is_string()) fail("'recolour' must map colour names to colours");
            table[it.key()] = it->get<std::string>();
        }
        for (const char* k : {"look", "font", "tiles"})
            if (merged.contains(k) && !own->contains(k)) recolour(merged[k], table);
        merged.erase("recolour");
    }
    return merged;
}

Sprite read_sprite(const std::string& name, const json& e, Art& art) {
    if (!e.is_object()) fail("an entry must be an object");
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!kSpriteKeys.count(it.key())) fail("unknown key '" + it.key() + "'");
    int looks = e.contains("look") + e.contains("font") + e.contains("tiles");
    if (looks != 1) fail("an entry needs exactly one of 'look', 'font' or 'tiles'");
    Ctx ctx;
    ctx.palette = str(e, "palette", "");
    if (!ctx.palette.empty() && !palettes().count(ctx.palette)) fail("unknown palette '" + ctx.palette + "'");

    Sprite s;
    s.name = name;
    if (e.contains("font")) {
        read_font(e["font"], ctx, art);
    } else if (e.contains("tiles")) {
        read_tiles(e["tiles"], ctx, art);
    } else {
        std::vector<double> size = nums_at(e, "size", 2);
        art.w = static_cast<int>(size[0]);
        art.h = static_cast<int>(size[1]);
        art.frames = static_cast<int>(num(e, "frames", 1));
    }
    if (e.contains("size") && !e.contains("look")) {
        std::vector<double> size = nums_at(e, "size", 2);
        if (size[0] != art.w || size[1] != art.h)
            fail("'size' does not match the size its font or tiles make");
    }
    if (art.w < 1 || art.h < 1 || art.w > 4096 || art.h > 4096) fail("'size' must be 1 to 4096 px each way");
    if (art.frames < 1 || art.frames > 1024) fail("'frames' must be 1 to 1024");
    if (static_cast<double>(art.w) * art.h * art.frames > 64.0 * 1024 * 1024) fail("too many pixels");
    ctx.frames = art.frames;
    if (e.contains("look")) {
        const json& look = e["look"];
        if (!look.is_array()) fail("'look' must be a list of layers");
        for (std::size_t i = 0; i < look.size(); ++i) {
            try {
                read_layer(look[i], ctx, art.layers);
            } catch (const EntryError& err) {
                fail("layer " + std::to_string(i + 1) + ": " + err.what());
            }
        }
    }
    if (e.contains("anim")) art.anim = read_anim(e["anim"], ctx);

    s.width = art.w;
    s.height = art.h;
    s.frames = art.frames;
    s.rate = num(e, "rate", 1);
    if (e.contains("origin")) {
        const json& o = e["origin"];
        if (o.is_string()) {
            std::string k = o.get<std::string>();
            if (k == "centre" || k == "center")
                s.xorigin = art.w / 2, s.yorigin = art.h / 2;
            else if (k == "bottom")
                s.xorigin = art.w / 2, s.yorigin = art.h;
            else if (k == "top")
                s.xorigin = art.w / 2, s.yorigin = 0;
            else if (k == "top_left")
                s.xorigin = 0, s.yorigin = 0;
            else
                fail("'origin' must be [x, y], centre, bottom, top or top_left");
        } else {
            std::vector<double> v = nums(o, "origin", 2, 2);
            s.xorigin = static_cast<int>(std::lround(v[0]));
            s.yorigin = static_cast<int>(std::lround(v[1]));
        }
    }
    if (e.contains("bbox")) {
        std::vector<double> b = nums(e["bbox"], "bbox", 4, 4);
        s.bbox_left = static_cast<int>(b[0]), s.bbox_top = static_cast<int>(b[1]);
        s.bbox_right = static_cast<int>(b[2]), s.bbox_bottom = static_cast<int>(b[3]);
        if (s.bbox_right < s.bbox_left || s.bbox_bottom < s.bbox_top)
            fail("'bbox' is [left, top, right, bottom] with right >= left and bottom >= top");
    } else {
        s.bbox_left = s.bbox_top = 0;
        s.bbox_right = art.w - 1;
        s.bbox_bottom = art.h - 1;
    }
    return s;
}

json parse_file(const std::string& text, const std::string& file) {
    try {
        json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the file must hold one object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "palettes" && it.key() != "sprites" && it.key() != "keys" &&
                it.key() != "comment")
                throw std::runtime_error("unknown key '" + it.key() + "' (palettes, keys, sprites)");
        if (j.contains("sprites") && !j["sprites"].is_object())
            throw std::runtime_error("'sprites' must map names to entries");
        if (j.contains("keys") && !j["keys"].is_object())
            throw std::runtime_error("'keys' must map names to pixel keys");
        if (j.contains("palettes") && !j["palettes"].is_object())
            throw std::runtime_error("'palettes' must map names to colour tables");
        return j;
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

void read_palettes(const json& j, const std::string& file) {
    if (!j.contains("palettes")) return;
    for (auto p = j["palettes"].begin(); p != j["palettes"].end(); ++p) {
        if (!p->is_object())
            throw std::runtime_error(file + ": palette " + p.key() + ": must map names to colours");
        RawPalette& dst = palettes()[p.key()];
        for (auto c = p->begin(); c != p->end(); ++c) {
            if (!c->is_string())
                throw std::runtime_error(file + ": palette " + p.key() + ": colour " + c.key() +
                                         " must be a text");
            dst[c.key()] = c->get<std::string>();
        }
    }
}

// Every palette entry of a file must come to a colour once all files' palettes are known.
void check_palettes(const json& j, const std::string& file) {
    if (!j.contains("palettes")) return;
    for (auto p = j["palettes"].begin(); p != j["palettes"].end(); ++p)
        for (auto c = p->begin(); c != p->end(); ++c) {
            Pixel px;
            if (!resolve_colour(c->get<std::string>(), p.key(), px))
                throw std::runtime_error(file + ": palette " + p.key() + ": colour " + c.key() +
                                         " is not a colour: " + c->get<std::string>());
        }
}

// A pixels layer may name its key among the file's "keys"; the key itself is put in its place, so an
// entry of another table that is "like" this one still finds it.
void inline_keys(json& layers, const json& keys) {
    if (!layers.is_array()) return;
    for (json& l : layers) {
        if (l.is_array()) inline_keys(l, keys); // the tiles of a tile set
        if (!l.is_object() || !l.contains("pixels") || !l.contains("key") || !l["key"].is_string()) continue;
        auto k = keys.find(l["key"].get<std::string>());
        if (k != keys.end()) l["key"] = *k;
    }
}

struct Source {
    std::string file;
    std::string text;
};

void load_sources(SpriteTable& table, const std::vector<Source>& sources, const std::string& image_dir) {
    std::vector<json> docs;
    for (const Source& s : sources)
        docs.push_back(parse_file(s.text, s.file));
    for (std::size_t i = 0; i < docs.size(); ++i)
        read_palettes(docs[i], sources[i].file);
    for (std::size_t i = 0; i < docs.size(); ++i)
        check_palettes(docs[i], sources[i].file);

    // name -> (file, entry). A name defined in two files is taken from the later one, with a log line.
    std::map<std::string, std::pair<std::string, json>> batch;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        if (!docs[i].contains("sprites")) continue;
        if (docs[i].contains("keys"))
            for (auto it = docs[i]["sprites"].begin(); it != docs[i]["sprites"].end(); ++it)
                if (it->is_object()) {
                    if (it->contains("look")) inline_keys((*it)["look"], docs[i]["keys"]);
                    if (it->contains("tiles") && (*it)["tiles"].is_object() &&
                        (*it)["tiles"].contains("list"))
                        inline_keys((*it)["tiles"]["list"], docs[i]["keys"]);
                }
        for (auto it = docs[i]["sprites"].begin(); it != docs[i]["sprites"].end(); ++it) {
            auto prev = batch.find(it.key());
            if (prev != batch.end()) {
                debug_log("sprite " + it.key() + " of " + prev->second.first + " replaced by " +
                          sources[i].file);
                prev->second = std::make_pair(sources[i].file, it.value());
                continue;
            }
            batch.emplace(it.key(), std::make_pair(sources[i].file, it.value()));
            order.push_back(it.key());
        }
    }
    std::vector<std::pair<Sprite, std::shared_ptr<Art>>> made;
    for (const std::string& name : order) {
        const std::string& file = batch.at(name).first;
        try {
            if (name.empty()) fail("a sprite needs a name");
            std::set<std::string> seen{name};
            json entry = resolve_like(name, batch, seen);
            auto art = std::make_shared<Art>();
            Sprite s = read_sprite(name, entry, *art);
            if (!image_dir.empty()) {
                std::filesystem::path png = std::filesystem::path(image_dir) / (name + ".png");
                std::error_code ec;
                if (std::filesystem::is_regular_file(png, ec)) {
                    Image strip = read_png(png.string());
                    if (strip.width != s.width * s.frames || strip.height != s.height)
                        fail(png.string() + " must be " + std::to_string(s.width * s.frames) + " x " +
                             std::to_string(s.height) + " px (the frames side by side)");
                    for (int f = 0; f < s.frames; ++f) {
                        Image frame(s.width, s.height);
                        for (int y = 0; y < s.height; ++y)
                            for (int x = 0; x < s.width; ++x)
                                frame.at(x, y) = strip.at(f * s.width + x, y);
                        art->images.push_back(std::move(frame));
                    }
                }
            }
            raw_entries()[name] = entry;
            made.emplace_back(std::move(s), std::move(art));
        } catch (const std::exception& e) {
            throw std::runtime_error(file + ": sprite " + name + ": " + e.what());
        }
    }
    // Only a table that loaded as a whole is taken in.
    for (auto& [s, art] : made) {
        arts()[s.name] = art;
        table.add(std::move(s));
    }
}

} // namespace

void load_sprites(SpriteTable& table, const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    if (ec) throw std::runtime_error("cannot read the sprite folder " + dir + ": " + ec.message());
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (const auto& p : files) {
        std::ifstream f(p);
        if (!f) throw std::runtime_error("cannot read " + p.string());
        std::stringstream ss;
        ss << f.rdbuf();
        sources.push_back({p.filename().string(), ss.str()});
    }
    load_sources(table, sources, dir);
}

void load_sprites_text(SpriteTable& table, const std::string& json_text, const std::string& file_name) {
    load_sources(table, {{file_name, json_text}}, "");
}

void load_sprite_assets() {
    load_sprites(sprites(), data_path("assets/sprites"));
}

Image placeholder_image(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Image img(width, height);
    int cell = std::max(2, std::min(width, height) / 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.at(x, y) = ((x / cell + y / cell) & 1) ? rgba(0, 0, 0) : rgba(255, 0, 255);
    return img;
}

void paint_sprite(Sprite& s) {
    auto it = arts().find(s.name);
    if (it == arts().end() || s.placeholder) {
        s.images.assign(static_cast<std::size_t>(std::max(1, s.frames)),
                        placeholder_image(s.width, s.height));
        return;
    }
    const Art& art = *it->second;
    s.images.clear();
    if (!art.images.empty()) {
        s.images = art.images;
        return;
    }
    for (int f = 0; f < art.frames; ++f)
        s.images.push_back(paint_frame(art, f));
}

void paint_all(SpriteTable& table) {
    for (int i = 0; i < table.count(); ++i) {
        Sprite& s = table.get_mutable(i);
        if (s.images.empty()) paint_sprite(s);
    }
}

bool palette_colour(const std::string& palette, const std::string& name, Pixel& out) {
    if (palette != "base" && !palettes().count(palette)) return false;
    return resolve_colour(name, palette, out);
}

void painter_clear() {
    arts().clear();
    raw_entries().clear();
    palettes().clear();
}

} // namespace rt
