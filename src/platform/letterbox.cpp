/*
 * Fits a view into an output area and maps points back through the same box. fit_scale chooses the
 * scale for both the letterbox and the window size. ScreenMap keeps the box with the sizes it came
 * from, so its two lookups only turn their input into output pixels and hand it to view_point.
 */
#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
double fit_scale(int view_w, int view_h, int out_w, int out_h) {
    if (view_w <= 0 || view_h <= 0 || out_w <= 0 || out_h <= 0) return 0;
    double exact = std::min(static_cast<double>(out_w) / view_w, static_cast<double>(out_h) / view_h);
    // An output of 1920 by 1200 for a 960 by 540 view gives min(2, 2.22), so 2; a ratio of 1.5
    // drops to 1, while 0.5 stays as it is.
    return exact >= 1 ? std::floor(exact) : exact;
}
} // namespace

Letterbox fit_letterbox(int view_w, int view_h, int out_w, int out_h) {
    Letterbox b;
    b.scale = fit_scale(view_w, view_h, out_w, out_h);
    // A scale of 0 marks an empty box, which view_point answers with the origin instead of
    // dividing by it.
    if (b.scale <= 0) return b;
    b.width = view_w * b.scale;
    b.height = view_h * b.scale;
    // Whole-pixel offsets keep every view pixel the same size on screen.
    b.x = std::floor((out_w - b.width) / 2);
    b.y = std::floor((out_h - b.height) / 2);
    return b;
}

ViewPoint view_point(const Letterbox& box, int view_w, int view_h, double out_x, double out_y) {
    if (box.scale <= 0 || view_w <= 0 || view_h <= 0) return {};
    double vx = (out_x - box.x) / box.scale;
    double vy = (out_y - box.y) / box.scale;
    // Only values from size up become size - 1: at width 960, 959.5 stays and 960 becomes 959.
    auto onto_view = [](double v, int size) { return v < 0 ? 0.0 : (v >= size ? size - 1.0 : v); };
    return {onto_view(vx, view_w), onto_view(vy, view_h)};
}

ScreenMap ScreenMap::make(int view_w, int view_h, int window_w, int window_h, int output_w, int output_h) {
    ScreenMap m;
    m.view_w = view_w;
    m.view_h = view_h;
    m.window_w = window_w;
    m.window_h = window_h;
    m.output_w = output_w;
    m.output_h = output_h;
    m.box = fit_letterbox(view_w, view_h, output_w, output_h);
    return m;
}

ViewPoint ScreenMap::from_window(double wx, double wy) const {
    double sx = window_w > 0 ? static_cast<double>(output_w) / window_w : 1;
    double sy = window_h > 0 ? static_cast<double>(output_h) / window_h : 1;
    return view_point(box, view_w, view_h, wx * sx, wy * sy);
}

ViewPoint ScreenMap::from_fraction(double fx, double fy) const {
    return view_point(box, view_w, view_h, fx * output_w, fy * output_h);
}

Size window_size_for_view(int view_w, int view_h, int usable_w, int usable_h) {
    double s = fit_scale(view_w, view_h, usable_w, usable_h);
    if (s <= 0) return {std::max(view_w, 1), std::max(view_h, 1)};
    return {std::max(1, static_cast<int>(std::lround(view_w * s))),
            std::max(1, static_cast<int>(std::lround(view_h * s)))};
}

} // namespace platform
