// Reading a layer: the keys every shape shares, and the shape itself through the table of its family.
#include "runtime/painter_layer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rt::paint {

// Checks the JSON of one layer and compiles it into Layer records. read_layer finds the one shape
// key, rejects unknown keys, reads the common ones unless the shape reads its own, and then calls
// the shape's reader from a table built over the families. The readers draw on the typed getters,
// prim builders, bounds_of and set_pivot here, and plain shapes end in finish_layer. Any mistake
// goes through fail, which throws and so abandons the entry.
void fail(const std::string& what) {
    throw EntryError(what);
}

double num(const json& j, const char* key, double def) {
    auto it = j.find(key);
    // An absent key is not an error: the default is returned as given, without the range check
    // below.
    if (it == j.end()) return def;
    if (!it->is_number()) fail(std::string("'") + key + "' must be a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kLimit) fail(std::string("'") + key + "' is out of range");
    return v;
}

std::vector<double> nums(const json& v, const std::string& what, std::size_t min_count, std::size_t exact) {
    if (!v.is_array()) fail("'" + what + "' must be a list of numbers");
    std::vector<double> out;
    for (const json& e : v) {
        if (!e.is_number()) fail("'" + what + "' must be a list of numbers");
        double v = e.get<double>();
        // The limit holds for each number as it is read, so callers can do arithmetic and casts on
        // bounded values.
        if (!std::isfinite(v) || std::fabs(v) > kLimit) fail("'" + what + "' holds a number out of range");
        out.push_back(v);
    }
    // An exact count of 0 means that no fixed length is asked for and only the minimum applies.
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
    // p has no value until resolve_colour succeeds; since fail does not return, it is not read
    // unset.
    if (!resolve_colour(v.get<std::string>(), ctx.palette, p))
        fail("unknown colour '" + v.get<std::string>() + "' in '" + what + "'" +
             (ctx.palette.empty() ? "" : " (palette " + ctx.palette + ")"));
    return p;
}

void read_outline(const json& v, const Ctx& ctx, Pixel& colour, int& width) {
    // A bare colour means a width of 1; the list form replaces this below.
    width = 1;
    if (v.is_array()) {
        if (v.size() != 2 || !v[1].is_number()) fail("'outline' must be a colour or [colour, width]");
        colour = colour_of(v[0], ctx, "outline");
        double w = v[1].get<double>();
        // Testing for the good range and negating it also turns away NaN, before the cast to int.
        // A fraction is cut off, so 2.9 gives 2.
        if (!(w >= 1 && w <= 16)) fail("the outline's width must be 1 to 16");
        width = static_cast<int>(w);
        if (width < 1 || width > 16) fail("the outline's width must be 1 to 16");
        return;
    }
    colour = colour_of(v, ctx, "outline");
}

void set_pivot(const json& j, Layer& L, double px, double py) {
    // An explicit pivot replaces the caller's default completely; it is given in the layer's own
    // coordinates, not relative to the shape.
    if (j.contains("pivot")) {
        std::vector<double> v = nums(j["pivot"], "pivot", 2, 2);
        px = v[0], py = v[1];
    }
    L.pivx = px, L.pivy = py;
}

void bounds_of(Layer& L) {
    // The box starts inside out, so the first point added sets all four sides.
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
            // For an ellipse x and y are the centre and w and h the radii, so the box reaches out
            // on both sides, unlike a rect's.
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
            // Text is 7 font pixels tall, and r is the size of one font pixel: at r 2 the box is
            // 14 high.
            add(p.x, p.y), add(p.x + text_units(p.text) * p.r, p.y + 7 * p.r);
            break;
        }
    if (L.grid) add(L.grid_x, L.grid_y), add(L.grid_x + L.grid->w, L.grid_y + L.grid->h);
    // Without prims or a grid the inside-out start values would remain, so the box collapses to
    // the origin instead.
    if (L.prims.empty() && !L.grid) x0 = y0 = x1 = y1 = 0;
    L.bx0 = x0, L.by0 = y0, L.bx1 = x1, L.by1 = y1;
}

Prim rect_prim(const std::vector<double>& v) {
    Prim p;
    p.kind = PrimKind::Rect;
    p.x = v[0], p.y = v[1], p.w = v[2], p.h = v[3];
    // A negative width is measured leftwards: x 10 with width -4 becomes x 6 with width 4. x must
    // move before the sign is flipped, and the coverage tests rely on sizes that are not negative.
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
    // A last number without a partner is dropped in silence, so callers taking lists of any length
    // check for pairs first.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        pts.push_back({v[i], v[i + 1]});
    return pts;
}

namespace {

// These are accepted for shapes without own_keys; "comment" is let through but not read by
// read_common.
const std::set<std::string> kCommon = {"fill", "outline", "outside", "alpha",  "erase", "dx",     "dy",
                                       "rot",  "scale",   "pivot",   "frames", "anim",  "comment"};

// Every shape of every family, by name.
const std::map<std::string, const ShapeKind*>& shape_kinds() {
    // Built once, on first use. It points into the families' tables, which must therefore outlive
    // it, and a name listed twice would go to the later family.
    static const std::map<std::string, const ShapeKind*> all = [] {
        std::map<std::string, const ShapeKind*> m;
        for (const auto* family :
             {&fill_shapes(), &face_shapes(), &spike_shapes(), &text_shapes(), &pixel_shapes()})
            for (const ShapeKind& k : *family)
                m[k.name] = &k;
        return m;
    }();
    return all;
}

// Reads the shared keys (colours, transform, frames, animation) into L.
void read_common(const json& j, const Ctx& ctx, Layer& L) {
    if (j.contains("fill")) L.has_fill = true, L.fill = colour_of(j["fill"], ctx, "fill");
    // The flag is set after read_outline has filled in colour and width, and shape readers test it
    // to see whether an outline was given.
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

} // namespace

void finish_layer(Layer& L, const json& j, const std::string& shape, std::vector<Layer>& out) {
    if (!L.has_fill && !L.has_outline && !L.erase)
        fail("a " + shape + " layer needs 'fill', 'outline' or 'erase'");
    // The bounds come first because the default pivot is their centre.
    bounds_of(L);
    set_pivot(j, L, (L.bx0 + L.bx1) / 2, (L.by0 + L.by1) / 2);
    out.push_back(L);
}

void read_layer(const json& j, const Ctx& ctx, std::vector<Layer>& out) {
    if (!j.is_object()) fail("every layer of 'look' must be an object");
    const auto& kinds = shape_kinds();
    const ShapeKind* kind = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto k = kinds.find(it.key());
        if (k == kinds.end()) continue;
        // JSON objects have no meaningful key order, so a second shape is refused instead of
        // letting one of them win.
        if (kind) fail("a layer has two shapes: '" + std::string(kind->name) + "' and '" + it.key() + "'");
        kind = k->second;
    }
    if (!kind) fail("a layer has no shape (rect, circle, polygon, text, pixels, ...)");
    const std::string shape = kind->name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        // A shape with own_keys gets no common keys, so "fill" or "dx" is refused there unless
        // listed among its keys.
        if (k == shape || kind->keys.count(k) || (!kind->own_keys && kCommon.count(k))) continue;
        fail("unknown key '" + k + "' in a " + shape + " layer");
    }
    Layer L;
    // The common keys must be in L before the reader runs, as readers test has_fill and copy L
    // into further layers.
    if (!kind->own_keys) read_common(j, ctx, L);
    kind->read(j, j[shape], ctx, L, out);
}

} // namespace rt::paint
