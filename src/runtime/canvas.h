#pragma once
// The software canvas: every frame is drawn into an RGBA framebuffer by the same code, whether a window
// shows it or not. Drawing state (colour, alpha, font, alignment) works like a pen that stays set.
#include "runtime/image.h"
#include "runtime/sprite.h"

#include <map>
#include <string>
#include <vector>

namespace rt {

using FontId = int;
constexpr FontId no_font = -1;
using SurfaceId = int;
constexpr SurfaceId no_surface = -1;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// A sprite font: the i-th character of `chars` draws frame i of the strip.
struct Font {
    SpriteId strip = no_sprite;
    std::string chars;
    bool proportional = true;
    int spacing = 0; // px added between characters; negative overlaps
    // Per-character visible extent within its frame (filled when the font is made). A blank frame (the
    // space) is a third of the font's height wide; a character with no frame in the strip has width -1.
    std::vector<int> glyph_left, glyph_width;
    int height = 0;
};

// Fonts are assets, shared by every canvas. Characters a font lacks are skipped when drawn or measured.
FontId font_add_sprite(SpriteId strip, const std::string& chars, bool proportional, int spacing);
const Font* font_get(FontId id);

// Parameters of the full-screen and layer effects.
// Row r of the target is shifted sideways by
// amplitude * sin(frequency * (r + offset * height) + time * speed).
struct WaveParams {
    double time = 0;         // seconds or frames; the phase input
    double amplitude = 4;    // px
    double frequency = 0.05; // radians per row
    double speed = 1;        // radians per unit of time
    double offset = 0;       // the view's top in view heights, so that the waves stay put in the room
    bool filtered = false;   // rows shift by fractions of a pixel, mixing neighbours (texture filtering)
};

class Canvas {
  public:
    explicit Canvas(int width = 960, int height = 540);
    void resize(int width, int height);
    int width() const { return frame_.width; }
    int height() const { return frame_.height; }

    // The finished frame (the framebuffer).
    const Image& frame() const { return frame_; }
    Image& frame() {
        frame_opaque_ = false; // the caller may write any pixels
        return frame_;
    }
    // What draw calls go into now: the framebuffer or a surface.
    Image& target();
    const Image& target() const;

    // Room pass: coordinates are room pixels and the view's top-left is subtracted. GUI pass: (0, 0).
    void set_offset(double x, double y) {
        offset_x_ = x;
        offset_y_ = y;
    }
    double offset_x() const { return offset_x_; }
    double offset_y() const { return offset_y_; }

    // Pen.
    void set_colour(std::uint32_t bgr) { colour_ = bgr; }
    std::uint32_t colour() const { return colour_; }
    void set_alpha(double a) { alpha_ = a; }
    double alpha() const { return alpha_; }
    void set_font(FontId f) { font_ = f; }
    FontId font() const { return font_; }
    void set_halign(HAlign h) { halign_ = h; }
    void set_valign(VAlign v) { valign_ = v; }
    HAlign halign() const { return halign_; }
    VAlign valign() const { return valign_; }
    // Linear filtering for scaled images (smooth scaling); off draws nearest pixels.
    void set_linear_filter(bool on) { linear_ = on; }
    bool linear_filter() const { return linear_; }
    // Opacity of a whole layer: multiplies the alpha of everything drawn until it is set back to 1
    // (0 draws a layer fully transparent).
    void set_layer_opacity(double a) { layer_opacity_ = a; }
    double layer_opacity() const { return layer_opacity_; }

    void clear(Pixel p);
    void clear_colour(std::uint32_t bgr, double alpha = 1.0);

    // Sprites. `frame` is wrapped to the sprite's frame count; blend multiplies the colours.
    void draw_sprite(SpriteId s, double frame, double x, double y);
    void draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                         double angle, std::uint32_t blend, double alpha);
    // The frame as a solid silhouette of one colour (white by default), keeping the frame's alpha.
    void draw_sprite_silhouette(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                                double angle, double alpha, std::uint32_t bgr = 0xFFFFFF);
    // The frame repeated over the whole target, offset so that a copy's origin lands at (x, y).
    void draw_sprite_tiled(SpriteId s, double frame, double x, double y, bool htile = true, bool vtile = true,
                           double alpha = 1.0);
    // A sub-rectangle of a frame, top-left at (x, y).
    void draw_sprite_part(SpriteId s, double frame, int left, int top, int w, int h, double x, double y,
                          double xscale = 1, double yscale = 1, std::uint32_t blend = 0xFFFFFF,
                          double alpha = 1);
    void draw_image(const Image& img, double x, double y, double xscale = 1, double yscale = 1,
                    std::uint32_t blend = 0xFFFFFF, double alpha = 1);

    // Shapes in the pen's colour and alpha. Rectangle corners are inclusive.
    void draw_rectangle(double x1, double y1, double x2, double y2, bool outline = false);
    void draw_circle(double x, double y, double r, bool outline = false);
    void draw_line(double x1, double y1, double x2, double y2, double width = 1);
    void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                       bool outline = false);

    // Text in the pen's font, colour, alpha and alignment; "\n" breaks lines.
    void draw_text(double x, double y, const std::string& text);
    void draw_text_transformed(double x, double y, const std::string& text, double xscale, double yscale,
                               double angle);
    int text_width(const std::string& text) const;
    int text_height(const std::string& text) const;

    // Off-screen surfaces as draw targets.
    SurfaceId surface_create(int width, int height);
    void surface_free(SurfaceId s);
    bool surface_exists(SurfaceId s) const;
    Image* surface(SurfaceId s);
    void set_target(SurfaceId s); // subsequent drawing goes into the surface (offset 0, 0)
    void reset_target();          // back to the framebuffer with the offset in force before

    // A copy of what the framebuffer holds so far.
    Image capture() const { return frame_; }

    // Full-screen passes over the current target (the framebuffer unless a surface is set).
    void apply_wave(const WaveParams& p); // rows shifted sideways along a sine
    // A gentle shimmer of two mixed waves; `offset` anchors it to the room like WaveParams::offset.
    void apply_heat_haze(double time, double strength, double offset = 0);
    void multiply_alpha(double alpha); // fade of the whole frame toward transparent black

  private:
    // One image draw: a source rectangle, its origin, where the origin lands and how it is transformed.
    struct Blit {
        const Image* img = nullptr;
        int sx = 0, sy = 0, sw = 0, sh = 0; // source rectangle
        double ox = 0, oy = 0;              // origin within the source rectangle
        double x = 0, y = 0;                // target position of the origin (offset already applied)
        double xscale = 1, yscale = 1, angle = 0;
        std::uint32_t blend = 0xFFFFFF;
        double alpha = 1;
        bool silhouette = false; // colours replaced by `blend`, alpha kept
    };
    void blit(const Blit& b);
    // A scaled blit that is not turned; [bx0, bx1) x [by0, by1) bounds its target pixels, ux and vy are
    // the source pixels per target pixel across and down.
    void blit_unturned(const Blit& b, int bx0, int bx1, int by0, int by1, double ux, double vy);
    // The n smooth samples of one row of it, from two source rows (weight fy of the lower) over the source
    // columns [c0, c1); `have` says that `out` holds the last row's samples.
    void sample_smooth_row(const Pixel* upper, const Pixel* lower, double fy, int c0, int c1, int n,
                           bool have, Pixel* out);
    // The blit of all of `img`, transformed and coloured, whose origin (its top-left until one is set)
    // lands at (x, y) less the offset.
    Blit placed_blit(const Image& img, double x, double y, double xscale, double yscale, double angle,
                     std::uint32_t blend, double alpha) const;
    Image& cur();            // the target, for drawing
    bool cur_opaque() const; // the target is known to hold no transparency
    void fill_span(Image& t, int y, int x0, int x1, Pixel colour, unsigned alpha);
    void fill_polygon(const double* xy, int points, Pixel colour, unsigned alpha);
    void plot_line(double x1, double y1, double x2, double y2, Pixel colour, unsigned alpha);
    void draw_text_impl(double x, double y, const std::string& text, double xscale, double yscale,
                        double angle);
    unsigned pen_alpha() const;

    Image frame_;
    std::map<SurfaceId, Image> surfaces_;
    SurfaceId target_ = no_surface;
    SurfaceId next_surface_ = 1;
    double offset_x_ = 0, offset_y_ = 0;
    double saved_offset_x_ = 0, saved_offset_y_ = 0;
    std::uint32_t colour_ = 0xFFFFFF;
    double alpha_ = 1;
    FontId font_ = no_font;
    HAlign halign_ = HAlign::Left;
    VAlign valign_ = VAlign::Top;
    bool linear_ = false;
    double layer_opacity_ = 1;
    bool frame_opaque_ = true;   // every framebuffer pixel has alpha 255 (drawing over opaque keeps it so)
    std::vector<Pixel> scratch_; // row buffer of the full-screen passes
    std::vector<Pixel> samples_; // source pixels of one row of a scaled or rotated draw
    // An unturned scaled draw: each target column's source columns and the weight of the right one
    // (smooth scaling), and each source column's mix of the current and the last sampled source rows
    // (alpha, then red, green and blue times alpha) with that mix as a pixel.
    struct ColumnSample {
        int left = 0, right = 0;
        double weight = 0;
    };
    std::vector<ColumnSample> columns_;
    std::vector<double> column_mix_, last_column_mix_;
    std::vector<Pixel> column_pixels_;
    std::vector<Pixel> fill_row_; // a row of one colour, for translucent fills
};

// Draws the visible part of a tile map: tile n >= 1 is the n-th tile of the tile set's frame 0, row-major.
// A tile number in `autotile` is drawn by its group instead (autotile_cell).
void draw_tiles(Canvas& c, SpriteId tileset, int tile_w, int tile_h, const std::vector<int>& tiles,
                int columns, int rows, double x, double y, const std::map<int, int>* autotile = nullptr);
// The tile of an autotile group starting at `first` for the cell (column, row) of a map: by which of its
// four sides meet an empty cell, else by an empty corner; cells beyond the map's edge count as filled, so
// ground runs on past the room's edge.
int autotile_cell(const std::vector<int>& tiles, int columns, int rows, int column, int row, int first);

} // namespace rt
