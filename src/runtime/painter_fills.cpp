// Outlines and fills: the plain shapes and patterns, and how a shape layer's pixels are covered, outlined
// and filled.
#include "runtime/painter_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt::paint {

namespace {

// Decides which points a shape covers and paints those pixels as fill, outline or erasure. The
// readers turn an entry's numbers into prims and pattern settings on a Layer, set its bounds and
// pivot and push it to out; fill_shapes hands them out as a table. When a layer is painted,
// paint_shape maps the pixels of a region back to layer coordinates, asks layer_covers about them
// and derives the outline from the resulting mask. A gradient is measured against the stored
// bounds, so these must be set before painting.
bool in_polygon(const std::vector<Pt>& pts, double x, double y) {
    int wind = 0;
    std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& a = pts[i];
        const Pt& b = pts[(i + 1) % n];
        // Edges to the right of the point are counted, plus one where y grows and minus one where
        // it falls. An edge includes its smaller y but not its larger one, so a corner where two
        // edges meet is not counted twice. A result other than 0 is inside, so the middle of a
        // five-pointed star drawn in one stroke stays covered.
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
        // The far edges are left out: x 2 with width 3 covers 2 up to but not including 5, so a
        // neighbour starting at 5 does not overlap.
        return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
    case PrimKind::RoundRect: {
        if (!(x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h)) return false;
        // The radius is cut to half the shorter side, so a 10 by 4 rect with radius 4 uses 2. A
        // larger one would hand std::clamp a lower bound above its upper one, which is undefined.
        double r = std::min({p.r, p.w / 2, p.h / 2});
        double cx = std::clamp(x, p.x + r, p.x + p.w - r), cy = std::clamp(y, p.y + r, p.y + p.h - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    }
    case PrimKind::Ellipse: {
        // A radius of zero or less covers nothing, and returning here keeps the divisions below
        // away from zero.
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
            // t is the place of the nearest point on the segment, held to 0..1 so that the ends
            // come out round. Two equal points have length 0 and are treated as a single point
            // instead of dividing by it.
            double t = l2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / l2, 0.0, 1.0) : 0;
            double ex = a.x + t * vx - x, ey = a.y + t * vy - y;
            if (ex * ex + ey * ey <= r2) return true;
        }
        return false;
    }
    case PrimKind::Text:
        return text_covers(p, x, y);
    }
    return false;
}
bool pattern_covers(const Layer& L, double x, double y) {
    switch (L.pattern) {
    case Pattern::None:
        return true;
    case Pattern::Checker: {
        // Rounding down, not toward zero, keeps the cells even across the origin: with cell 4, an
        // offset of -1 falls in cell -1, while a plain cast would put it in cell 0 and make that
        // one double width.
        long cx = static_cast<long>(std::floor((x - L.pat_x) / L.pat_cell));
        long cy = static_cast<long>(std::floor((y - L.pat_y) / L.pat_cell));
        // The lowest bit also works for negative sums: -1 gives 1, where the remainder by 2 would
        // give -1 and match neither parity.
        return ((cx + cy) & 1) == L.pat_parity;
    }
    case Pattern::Stripes: {
        double q = L.pat_dir == 'h'   ? y - L.pat_y
                   : L.pat_dir == 'v' ? x - L.pat_x
                                      : (x - L.pat_x) + (y - L.pat_y);
        double m = std::fmod(q, L.pat_period);
        // std::fmod keeps the sign of q: with period 4, -1 stays -1 and is lifted to 3, so the
        // stripes run on unbroken before the origin.
        if (m < 0) m += L.pat_period;
        // Parity 1 flips the answer. With width 2 and period 4, m from 0 up to 2 belongs to parity
        // 0 and the rest to parity 1, so two such layers fill the rect without overlap.
        return (m < L.pat_width) != (L.pat_parity == 1);
    }
    }
    return true;
}

bool layer_covers(const Layer& L, double x, double y) {
    // The pattern cuts the union of the prims, so a point in a gap is rejected whichever prims lie
    // there.
    if (!pattern_covers(L, x, y)) return false;
    for (const Prim& p : L.prims)
        if (prim_covers(p, x, y)) return true;
    return false;
}

// Animation keys at frame f of n: the keys spread evenly over the frames (a cycle reaches its last key

void read_rect(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    L.prims.push_back(rect_prim(nums(v, "rect", 4, 4)));
    finish_layer(L, j, "rect", out);
}

void read_round_rect(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    Prim p = rect_prim(nums(v, "round_rect", 4, 4));
    p.kind = PrimKind::RoundRect;
    p.r = num(j, "radius", 4);
    L.prims.push_back(p);
    finish_layer(L, j, "round_rect", out);
}

void read_circle(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    std::vector<double> c = nums(v, "circle", 3, 3);
    L.prims.push_back(circle_prim(c[0], c[1], c[2], c[2]));
    finish_layer(L, j, "circle", out);
}

void read_ellipse(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    std::vector<double> c = nums(v, "ellipse", 4, 4);
    L.prims.push_back(circle_prim(c[0], c[1], c[2], c[3]));
    finish_layer(L, j, "ellipse", out);
}

void read_triangle(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    L.prims.push_back(poly_prim(points_of(nums(v, "triangle", 6, 6))));
    finish_layer(L, j, "triangle", out);
}

void read_polygon(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    std::vector<double> c = nums(v, "polygon", 6);
    // The minimum of 6 numbers already ensures three corners; an odd count would otherwise lose
    // its last number in points_of.
    if (c.size() % 2) fail("'polygon' needs x, y pairs");
    L.prims.push_back(poly_prim(points_of(c)));
    finish_layer(L, j, "polygon", out);
}

void read_line(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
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
    // A level line at y 3 with width 1 is shifted to 3.5 and has radius 0.5, so it takes the pixel
    // centres at 3.5 and not those at 2.5 or 4.5.
    p.r = width / 2;
    L.prims.push_back(p);
    finish_layer(L, j, "line", out);
}

void read_gradient(const json& j, const json& v, const Ctx& ctx, Layer& L, std::vector<Layer>& out) {
    std::vector<double> r = nums(v, "gradient", 4, 4);
    L.prims.push_back(rect_prim(r));
    L.gradient = true;
    // The common keys were read before this call, so has_fill already tells whether the first
    // colour was given; an outline alone is not enough here.
    if (!L.has_fill) fail("a gradient needs 'fill' (the first colour) and 'to'");
    if (!j.contains("to")) fail("a gradient needs 'to'");
    L.fill_to = colour_of(j["to"], ctx, "to");
    std::string dir = str(j, "dir", "v");
    if (dir != "v" && dir != "h") fail("'dir' must be v or h");
    L.grad_vertical = dir == "v";
    finish_layer(L, j, "gradient", out);
}

void read_dots(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    std::vector<double> r = nums(v, "dots", 4, 4);
    int n = static_cast<int>(num(j, "count", 8));
    double rad = num(j, "r", 1);
    if (n < 1 || n > 4096) fail("'count' must be 1 to 4096");
    // Unsigned arithmetic wraps by definition, so a given seed yields the same dots each time.
    // Changing these constants or the order of the draws below moves the dots of existing looks.
    std::uint32_t seed = static_cast<std::uint32_t>(num(j, "seed", 1)) * 2654435761u + 12345u;
    auto next = [&]() {
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, and dividing by 2 to the power 24 gives a value from 0 up to
        // but not including 1.
        return (seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < n; ++i) {
        // x is drawn before y, as the declarators are evaluated in order. The centres stay within
        // the given rect, but a dot near its edge can reach past it by its radius.
        double cx = r[0] + next() * r[2], cy = r[1] + next() * r[3];
        L.prims.push_back(circle_prim(cx, cy, rad, rad));
    }
    // The default pivot is the centre of the given rect, not of the dots' bounds as finish_layer
    // would take it, so another seed or count does not shift it.
    set_pivot(j, L, r[0] + r[2] / 2, r[1] + r[3] / 2);
    bounds_of(L);
    out.push_back(L);
}

// Checker and stripes: a rect covered in a pattern; "fill2" paints the gaps as a second layer.
void read_pattern(const std::string& shape, const json& j, const json& v, const Ctx& ctx, Layer& L,
                  std::vector<Layer>& out) {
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
        // The period is one stripe plus one gap, so the test below that it exceeds the width is
        // what rejects a gap of 0 or less.
        L.pat_period = L.pat_width + num(j, "gap", 2);
        if (L.pat_width <= 0 || L.pat_period <= L.pat_width) fail("'width' and 'gap' must be above 0");
        std::string dir = str(j, "dir", "h");
        if (dir != "h" && dir != "v" && dir != "diag") fail("'dir' must be h, v or diag");
        L.pat_dir = dir[0];
    }
    if (j.contains("fill2")) {
        // The copy is taken once the pattern is complete, so both layers share origin and sizes
        // and differ in parity. It joins out before L and drops the outline and the colour keys,
        // which stay with L.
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
}

void read_checker(const json& j, const json& v, const Ctx& ctx, Layer& L, std::vector<Layer>& out) {
    read_pattern("checker", j, v, ctx, L, out);
}

void read_stripes(const json& j, const json& v, const Ctx& ctx, Layer& L, std::vector<Layer>& out) {
    read_pattern("stripes", j, v, ctx, L, out);
}

} // namespace

const std::vector<ShapeKind>& fill_shapes() {
    // The table is static because shape_kinds keeps pointers to its entries.
    static const std::vector<ShapeKind> kinds = {
        {"rect", {}, read_rect},
        {"round_rect", {"radius"}, read_round_rect},
        {"circle", {}, read_circle},
        {"ellipse", {}, read_ellipse},
        {"triangle", {}, read_triangle},
        {"polygon", {}, read_polygon},
        {"line", {"width"}, read_line},
        {"checker", {"cell", "fill2"}, read_checker},
        {"stripes", {"width", "gap", "dir", "fill2"}, read_stripes},
        {"dots", {"count", "r", "seed"}, read_dots},
        {"gradient", {"to", "dir"}, read_gradient},
    };
    return kinds;
}

void paint_shape(Image& img, const Layer& L, const Mat& inv, Region r, double alpha, Pixel fill, int write_y0,
                 int write_y1) {
    int rx0 = r.x0, ry0 = r.y0, w = r.x1 - r.x0, h = r.y1 - r.y0;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at the pixel's centre, hence the 0.5, decides coverage as yes or no; there
            // is no partial coverage at the edges.
            Pt q = inv.apply(rx0 + x + 0.5, ry0 + y + 0.5);
            mask[static_cast<std::size_t>(y) * w + x] = layer_covers(L, q.x, q.y) ? 1 : 0;
        }
    // Anything beyond the region reads as uncovered, which lets the neighbour tests below run at
    // its border without checks of their own.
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
            // Growth is written to a copy, so one pass adds exactly one pixel; writing into grown
            // would let new pixels spread further in the same pass. All eight neighbours count, so
            // corners grow square.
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

    // The mask was worked out over the whole region and only the writing is cut to the given rows,
    // so an outline comes out the same when an image is painted in bands.
    for (int y = std::max(0, write_y0 - ry0); y < std::min(h, write_y1 - ry0); ++y)
        for (int x = 0; x < w; ++x) {
            int k = kind[static_cast<std::size_t>(y) * w + x];
            if (!k) continue;
            Pixel& d = img.at(rx0 + x, ry0 + y);
            if (L.erase) {
                double keep = 1 - alpha;
                // Erasing lowers the alpha in the top byte and leaves the colour bits alone. It
                // applies to fill and outline pixels alike: alpha 200 erased at 0.25 becomes 150.
                d = (d & 0xFFFFFFu) | static_cast<Pixel>(std::lround(alpha_of(d) * keep)) << 24;
                continue;
            }
            Pixel c;
            if (k == 2) {
                c = L.outline;
            } else {
                // A layer with an outline but no fill leaves its inside as it was.
                if (!L.has_fill) continue;
                c = fill;
                if (L.gradient) {
                    // The position is taken in layer coordinates, so the gradient turns and scales
                    // with the shape. With bounds from 10 to 30, a point at 15 gives t 0.25; the
                    // tiny minimum avoids dividing by zero on a flat shape.
                    Pt q = inv.apply(rx0 + x + 0.5, ry0 + y + 0.5);
                    double t = L.grad_vertical ? (q.y - L.by0) / std::max(1e-9, L.by1 - L.by0)
                                               : (q.x - L.bx0) / std::max(1e-9, L.bx1 - L.bx0);
                    c = lerp_colour(fill, L.fill_to, std::clamp(t, 0.0, 1.0));
                }
            }
            d = over(d, c, alpha);
        }
}

} // namespace rt::paint
