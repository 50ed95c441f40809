#pragma once
// Where the game image lands in the window, and the way back from a window point to a view pixel.
// Pure arithmetic, so it is tested without a window.

namespace platform {

struct Letterbox {
    double x = 0, y = 0; // top-left corner of the game image in output pixels
    double width = 0, height = 0;
    double scale = 1; // output pixels per view pixel: whole when the output holds the view at least once
};

// The largest whole scale of the view that fits the output, centred with bars where needed. An output
// smaller than the view keeps the view's aspect at a fractional scale, so the whole view stays visible.
Letterbox fit_letterbox(int view_w, int view_h, int out_w, int out_h);

struct ViewPoint {
    double x = 0, y = 0;
};

// An output point to view pixels. Points on the bars land on the nearest edge of the view, so a press
// there still counts on that side of the screen.
ViewPoint view_point(const Letterbox& box, int view_w, int view_h, double out_x, double out_y);

// The window as input sees it: mouse positions come in window points, finger positions as fractions of the
// window, and the picture is laid out in output (drawable) pixels, which differ on high-density screens.
struct ScreenMap {
    int view_w = 960, view_h = 540;
    int window_w = 960, window_h = 540; // points
    int output_w = 960, output_h = 540; // pixels
    Letterbox box = fit_letterbox(960, 540, 960, 540);

    static ScreenMap make(int view_w, int view_h, int window_w, int window_h, int output_w, int output_h);
    ViewPoint from_window(double wx, double wy) const;
    ViewPoint from_fraction(double fx, double fy) const; // 0..1 across the window
};

struct Size {
    int width = 0, height = 0;
};

// The window for a view on a display: the largest whole multiple of the view that fits the usable area,
// or the view scaled down to fit when not even one copy does.
Size window_size_for_view(int view_w, int view_h, int usable_w, int usable_h);

} // namespace platform
