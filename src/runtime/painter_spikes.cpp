// Spikes and teeth: rows of spikes, saw blades and stars.
#include "runtime/painter_layer.h"

#include <cmath>

namespace rt::paint {

namespace {

// Cuts the box x, y, w, h into n equal cells along one side and puts one triangle, a prim of its
// own, in each.
void read_spikes(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    std::vector<double> r = nums(v, "spikes", 4, 4);
    int n = static_cast<int>(num(j, "count", 3));
    if (n < 1 || n > 256) fail("'count' must be 1 to 256");
    std::string dir = str(j, "dir", "up");
    if (dir != "up" && dir != "down" && dir != "left" && dir != "right")
        fail("'dir' must be up, down, left or right");
    double x = r[0], y = r[1], w = r[2], h = r[3];
    for (int i = 0; i < n; ++i) {
        if (dir == "up" || dir == "down") {
            // Both edges come from the index and not from a running sum, so neighbours meet
            // exactly: w 30 and count 3 give 0 to 10, 10 to 20 and 20 to 30. As y grows downwards,
            // spikes that point up have their base at y + h.
            double a = x + w * i / n, b = x + w * (i + 1) / n, base = dir == "up" ? y + h : y,
                   tip = dir == "up" ? y : y + h;
            L.prims.push_back(poly_prim({{a, base}, {(a + b) / 2, tip}, {b, base}}));
        } else {
            double a = y + h * i / n, b = y + h * (i + 1) / n, base = dir == "left" ? x + w : x,
                   tip = dir == "left" ? x : x + w;
            L.prims.push_back(poly_prim({{base, a}, {tip, (a + b) / 2}, {base, b}}));
        }
    }
    finish_layer(L, j, "spikes", out);
}

// Draws the blade as one polygon with two points per tooth: a root on the inner circle, then a tip
// on the full radius.
void read_saw(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    std::vector<double> c = nums(v, "saw", 3, 3);
    int n = static_cast<int>(num(j, "teeth", 10));
    double depth = num(j, "depth", 0.3);
    if (n < 3 || n > 256) fail("'teeth' must be 3 to 256");
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        // The tip sits 0.85 of a step after the root, which leaves a long slope and a steep face.
        // With 10 teeth a step is 36 degrees, so the first root is at 0 and its tip at 30.6.
        double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 0.85) / n;
        double ri = c[2] * (1 - depth);
        pts.push_back({c[0] + ri * std::cos(a0), c[1] - ri * std::sin(a0)});
        pts.push_back({c[0] + c[2] * std::cos(a1), c[1] - c[2] * std::sin(a1)});
    }
    L.prims.push_back(poly_prim(pts));
    finish_layer(L, j, "saw", out);
}

void read_star(const json& j, const json& v, const Ctx&, Layer& L, std::vector<Layer>& out) {
    std::vector<double> c = nums(v, "star", 3, 3);
    int n = static_cast<int>(num(j, "points", 5));
    double inner = num(j, "inner", 0.5);
    if (n < 2 || n > 64) fail("'points' must be 2 to 64");
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Corners alternate between the full and the inner radius, starting straight up. Five
        // points make ten corners, 36 degrees apart.
        double a = kPi / 2 + kPi * i / n, r = i % 2 ? c[2] * inner : c[2];
        // The sine is subtracted because y grows downwards; this keeps the first corner at the
        // top.
        pts.push_back({c[0] + r * std::cos(a), c[1] - r * std::sin(a)});
    }
    L.prims.push_back(poly_prim(pts));
    finish_layer(L, j, "star", out);
}

} // namespace

const std::vector<ShapeKind>& spike_shapes() {
    static const std::vector<ShapeKind> kinds = {
        {"spikes", {"count", "dir"}, read_spikes},
        {"saw", {"teeth", "depth"}, read_saw},
        {"star", {"points", "inner"}, read_star},
    };
    return kinds;
}

} // namespace rt::paint
