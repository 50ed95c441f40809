// Sprite fonts: the font table, text measuring and text drawing of the canvas.
#include "runtime/canvas.h"
#include "runtime/painter.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// A FontId is a position in this table, so entries must keep their order. Adding a font may move
// the others in memory, so a pointer from font_get should not be held across font_add_sprite.
std::vector<Font>& font_table() {
    static std::vector<Font> table;
    return table;
}

const Image* strip_frame(const Font& f, int index) {
    if (!sprites().valid(f.strip)) return nullptr;
    Sprite& s = sprites().get_mutable(f.strip);
    // Frames are painted on first need, which has to happen before the index is checked against
    // the number of images.
    if (s.images.empty()) paint_sprite(s);
    if (index < 0 || index >= static_cast<int>(s.images.size())) return nullptr;
    return &s.images[static_cast<std::size_t>(index)];
}

// Lines of a text and, per line, the indices into the font's character string (absent characters dropped).
struct Layout {
    std::vector<std::vector<int>> lines;
    std::vector<int> widths;
};

// Starts with one line and adds one per newline, so even an empty text has a line and a width;
// text_width relies on that.
Layout lay_out(const Font& f, const std::string& text) {
    Layout l;
    l.lines.emplace_back();
    for (char ch : text) {
        if (ch == '\n') {
            l.lines.emplace_back();
            continue;
        }
        std::size_t i = f.chars.find(ch);
        // A character is dropped when the font lacks it or its width is the -1 mark set by
        // font_add_sprite. One listed twice uses its first glyph.
        if (i == std::string::npos || i >= f.glyph_width.size() || f.glyph_width[i] < 0) continue;
        l.lines.back().push_back(static_cast<int>(i));
    }
    for (const auto& line : l.lines) {
        int w = 0;
        // Spacing goes between glyphs, not after the last: widths 5, 3 and 4 with spacing 1 give
        // 14. A negative spacing could bring the sum below zero, hence the clamp below.
        for (std::size_t k = 0; k < line.size(); ++k)
            w += f.glyph_width[line[k]] + (k ? f.spacing : 0);
        l.widths.push_back(std::max(w, 0));
    }
    return l;
}

} // namespace

// Frame i of the strip is the glyph of chars[i]. Every path through the loop pushes one glyph_left
// and one glyph_width, which keeps both lists in step with chars.
FontId font_add_sprite(SpriteId strip, const std::string& chars, bool proportional, int spacing) {
    Font f;
    f.strip = strip;
    f.chars = chars;
    f.proportional = proportional;
    f.spacing = spacing;
    if (sprites().valid(strip)) f.height = sprites().get(strip).height;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Image* img = strip_frame(f, static_cast<int>(i));
        if (!img || img->empty()) {
            f.glyph_left.push_back(0);
            f.glyph_width.push_back(-1);
            continue;
        }
        f.height = std::max(f.height, img->height);
        if (!proportional) {
            f.glyph_left.push_back(0);
            f.glyph_width.push_back(img->width);
            continue;
        }
        // Starts as an empty range, which any visible pixel widens: ink in columns 2 to 6 ends as
        // left 2 and width 5. If right stays -1, the frame is fully transparent.
        int left = img->width, right = -1;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x)
                if (alpha_of(img->at(x, y)) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (right < 0) {
            f.glyph_left.push_back(0);
            // A blank glyph, such as a space, has no ink to measure, so it takes about a third of
            // its height: 16 high gives 5. The result is at least 1, then capped at the frame's
            // width.
            f.glyph_width.push_back(std::min(img->width, std::max(1, (img->height + 1) / 3)));
        } else {
            f.glyph_left.push_back(left);
            f.glyph_width.push_back(right - left + 1);
        }
    }
    font_table().push_back(std::move(f));
    return static_cast<FontId>(font_table().size() - 1);
}

const Font* font_get(FontId id) {
    if (id < 0 || id >= static_cast<int>(font_table().size())) return nullptr;
    return &font_table()[static_cast<std::size_t>(id)];
}

int Canvas::text_width(const std::string& text) const {
    const Font* f = font_get(font_);
    if (!f) return 0;
    Layout l = lay_out(*f, text);
    return *std::max_element(l.widths.begin(), l.widths.end());
}

int Canvas::text_height(const std::string& text) const {
    const Font* f = font_get(font_);
    if (!f) return 0;
    // Counts newlines without a layout, so dropped characters do not matter and an empty text is
    // one line high.
    return f->height * static_cast<int>(std::count(text.begin(), text.end(), '\n') + 1);
}

void Canvas::draw_text(double x, double y, const std::string& text) {
    draw_text_impl(x, y, text, 1, 1, 0);
}

void Canvas::draw_text_transformed(double x, double y, const std::string& text, double xscale, double yscale,
                                   double angle) {
    draw_text_impl(x, y, text, xscale, yscale, angle);
}

void Canvas::draw_text_impl(double x, double y, const std::string& text, double xscale, double yscale,
                            double angle) {
    const Font* f = font_get(font_);
    if (!f || text.empty()) return;
    Layout l = lay_out(*f, text);
    int block_h = f->height * static_cast<int>(l.lines.size());
    // Half heights are floored to keep an unscaled block on whole pixels: a middle-aligned block
    // 25 high starts at -12.
    double top = valign_ == VAlign::Top      ? 0
                 : valign_ == VAlign::Middle ? -std::floor(block_h / 2.0)
                                             : -block_h;
    double rad = angle * 3.14159265358979323846 / 180.0;
    double c = angle == 0 ? 1 : std::cos(rad), s = angle == 0 ? 0 : std::sin(rad);
    Blit b;
    b.xscale = xscale;
    b.yscale = yscale;
    b.angle = angle;
    b.blend = colour_;
    b.alpha = alpha_;
    for (std::size_t li = 0; li < l.lines.size(); ++li) {
        int w = l.widths[li];
        // Each line is aligned on its own width; the block as a whole on its height.
        double pen = halign_ == HAlign::Left ? 0 : halign_ == HAlign::Centre ? -std::floor(w / 2.0) : -w;
        double gy = top + static_cast<double>(f->height) * li;
        for (int idx : l.lines[li]) {
            int gw = f->glyph_width[idx];
            const Image* img = strip_frame(*f, idx);
            // A glyph that cannot be drawn is skipped, but the pen still moves past it, so the
            // rest of the line keeps its place.
            if (img && gw > 0) {
                // Glyph's top-left relative to (x, y), scaled and turned with the whole text.
                double lx = pen * xscale, ly = gy * yscale;
                b.img = img;
                // Only the measured columns of the frame are copied, though at full height, so
                // glyphs keep their vertical position in the line.
                b.sx = f->glyph_left[idx];
                b.sy = 0;
                b.sw = std::min(gw, img->width - b.sx);
                b.sh = img->height;
                // Turns the offset counter-clockwise on a y-down canvas: at 90 degrees an offset
                // of 10 to the right becomes 10 upwards.
                b.x = x - offset_x_ + lx * c + ly * s;
                b.y = y - offset_y_ - lx * s + ly * c;
                blit(b);
            }
            // The pen moves in unscaled units; xscale is applied to the whole offset, so spacing
            // grows with the glyphs.
            pen += gw + f->spacing;
        }
    }
}

} // namespace rt
