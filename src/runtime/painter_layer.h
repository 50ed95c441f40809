#pragma once
// The painter's insides, shared by its files: a look compiled into layers, the helpers that read a
// layer's keys, and the families of shapes. Each family lives in its own file (painter_fills.cpp,
// painter_faces.cpp, painter_spikes.cpp, painter_text.cpp, painter_pixels.cpp) and lists its shapes in
// a ShapeKind table; painter_anim.cpp places a layer on each frame; painter.cpp reads the tables.
#include "runtime/image.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt::paint {

using json = nlohmann::json;
constexpr double kPi = 3.14159265358979323846;
// No number in a look is larger than this (it keeps every pixel computation in range).
constexpr double kLimit = 1e6;

// A mistake in one entry; the loader adds the file and sprite names.
struct EntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void fail(const std::string& what);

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
        if (det > -1e-12 && det < 1e-12) return false;
        out.a = d / det, out.b = -b / det, out.c = -c / det, out.d = a / det;
        out.e = -(out.a * e + out.b * f), out.f = -(out.c * e + out.d * f);
        return true;
    }
};

// The pixels of an image a layer may touch on one frame: [x0, x1) x [y0, y1).
struct Region {
    int x0, y0, x1, y1;
};

// ---- colours (painter_colours.cpp) --------------------------------------------------------------

bool resolve_colour(const std::string& s, const std::string& palette, Pixel& out, int depth = 0);
// Straight-alpha source-over, like the canvas.
Pixel over(Pixel d, Pixel s, double alpha);
Pixel lerp_colour(Pixel a, Pixel b, double t);
void read_palettes(const json& j, const std::string& file);
void check_palettes(const json& j, const std::string& file);
bool palette_known(const std::string& palette);
void forget_palettes();

// ---- reading a layer's keys (painter_layer.cpp) -------------------------------------------------

struct Ctx {
    std::string palette;
    int frames = 1;
};

double num(const json& j, const char* key, double def);
std::vector<double> nums(const json& v, const std::string& what, std::size_t min_count,
                         std::size_t exact = 0);
std::vector<double> nums_at(const json& j, const char* key, std::size_t exact);
std::string str(const json& j, const char* key, const std::string& def);
bool flag(const json& j, const char* key, bool def);
Pixel colour_of(const json& v, const Ctx& ctx, const std::string& what);
// "outline": a colour, or [colour, width in px].
void read_outline(const json& v, const Ctx& ctx, Pixel& colour, int& width);
void set_pivot(const json& j, Layer& L, double px, double py);
void bounds_of(Layer& L);
Prim rect_prim(const std::vector<double>& v);
Prim poly_prim(std::vector<Pt> pts);
Prim circle_prim(double cx, double cy, double rx, double ry);
std::vector<Pt> points_of(const std::vector<double>& v);
// A plain shape layer is done: it must show something; its bounds and its pivot (by default its
// centre) are set, and it joins `out`.
void finish_layer(Layer& L, const json& j, const std::string& shape, std::vector<Layer>& out);
// One layer of a look (a shape and its keys) into one or more compiled layers.
void read_layer(const json& j, const Ctx& ctx, std::vector<Layer>& out);

// One kind of shape. `read` gets the layer with the common keys (fill, outline, placement, frames,
// anim) already read unless `own_keys`, in which case the shape takes only `keys` and reads them all.
struct ShapeKind {
    const char* name;
    std::set<std::string> keys; // beside the shape's own name and the common ones
    void (*read)(const json& j, const json& v, const Ctx& ctx, Layer& L, std::vector<Layer>& out);
    bool own_keys = false;
};

// The families.
const std::vector<ShapeKind>& fill_shapes();  // outlines and fills
const std::vector<ShapeKind>& face_shapes();  // faces and eyes
const std::vector<ShapeKind>& spike_shapes(); // spikes and teeth
const std::vector<ShapeKind>& text_shapes();  // text
const std::vector<ShapeKind>& pixel_shapes(); // pixel rows

// ---- per-frame animation (painter_anim.cpp) -----------------------------------------------------

Anim read_anim(const json& j, const Ctx& ctx);
// "frames": [first, last] as a per-frame show list (empty when the key is absent).
std::vector<char> frame_range(const json& j, int frames);
// Scale, then turn counter-clockwise (y down), about a pivot; then move.
Mat transform(double pivx, double pivy, double sx, double sy, double degrees, double dx, double dy);
Image paint_frame(const Art& art, int frame);
// Every frame of the art.
std::vector<Image> paint_frames(const Art& art);

// ---- drawing one placed layer -------------------------------------------------------------------

// `inv` maps image pixels back to the layer's own coordinates; `fill` is the frame's fill colour. The
// shape is worked out over `r` and written in rows [write_y0, write_y1) only.
void paint_shape(Image& img, const Layer& L, const Mat& inv, Region r, double alpha, Pixel fill, int write_y0,
                 int write_y1);
void paint_grid(Image& img, const Layer& L, const Mat& inv, Region r, double alpha);

// ---- text (painter_text.cpp) --------------------------------------------------------------------

// Width of a text in font pixels: glyphs one pixel apart, a space three wide.
int text_units(const std::string& s);
bool text_covers(const Prim& p, double x, double y);
void read_font(const json& f, const Ctx& ctx, Art& art);

} // namespace rt::paint
