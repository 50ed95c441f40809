// Pixel rows: figures drawn one character per pixel, each character a colour of the layer's key.
#include "runtime/painter_layer.h"

#include <cmath>

namespace rt::paint {

namespace {

// Builds one layer from the rows of text. The key is first spread over two tables of 256 entries,
// so each character of the rows costs one lookup. The scale and the pivot come last, because the
// bounds need the finished grid.
void read_pixels(const json& j, const json& rows, const Ctx& ctx, Layer& L, std::vector<Layer>& out) {
    if (!rows.is_array() || rows.empty()) fail("'pixels' must be a list of rows");
    if (!j.contains("key")) fail("a pixels layer needs a 'key'");
    const json& key = j["key"];
    // A key that is still text at this point is a name that was not replaced by an object, so it
    // is reported as unknown.
    if (key.is_string()) fail("unknown key '" + key.get<std::string>() + "' (not in the file's \"keys\")");
    if (!key.is_object()) fail("'key' must map characters to colours, or name one of the file's \"keys\"");
    Pixel colours[256];
    bool known[256] = {};
    for (auto it = key.begin(); it != key.end(); ++it) {
        // JSON texts are UTF-8, so one accented letter has a size of 2 and is refused here too.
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
        // The first row sets the width and the later rows must match it. paint_grid depends on
        // this when it works out an index from row and column.
        if (r == 0) {
            if (row.empty() || row.size() > 4096) fail("the rows of 'pixels' must be 1 to 4096 characters");
            grid->w = static_cast<int>(row.size());
        } else if (static_cast<int>(row.size()) != grid->w) {
            fail("rows of unequal length: row " + std::to_string(r + 1) + " has " +
                 std::to_string(row.size()) + " characters, row 1 has " + std::to_string(grid->w));
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The cast keeps bytes of 128 and above from becoming negative indexes where char is
            // signed.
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
        // A scale of 0 has no inverse, and painting maps back through one. For example [-2, 2]
        // passes, while 1.5 fails because its floor is 1.
        for (double k : v)
            if (k == 0 || k != std::floor(k))
                fail("a pixels layer scales by whole numbers (below 0 mirrors)");
        L.sx = v[0], L.sy = v[1];
    }
    L.show = frame_range(j, ctx.frames);
    if (j.contains("anim")) {
        L.anim = read_anim(j["anim"], ctx);
        // read_anim also accepts tracks for rotation, scale and fill, so those are turned away
        // after it has parsed them.
        if (!L.anim.rot.empty() || !L.anim.sx.empty() || !L.anim.sy.empty() || !L.anim.fill.empty())
            fail("the 'anim' of a pixels layer takes dx, dy and alpha");
    }
    // The default pivot on the next line is the middle of the layer's box, so the bounds must be
    // worked out first.
    bounds_of(L);
    set_pivot(j, L, (L.bx0 + L.bx1) / 2, (L.by0 + L.by1) / 2);
    out.push_back(std::move(L));
}

} // namespace

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ShapeKind>& pixel_shapes() {
    static const std::vector<ShapeKind> kinds = {
        {"pixels",
         {"key", "at", "alpha", "dx", "dy", "scale", "pivot", "frames", "anim", "comment"},
         read_pixels,
         true},
    };
    return kinds;
}

// Each pixel takes the grid pixel its centre falls in (nearest neighbour, so whole-number scales stay
// crisp).
void paint_grid(Image& img, const Layer& L, const Mat& inv, Region r, double alpha) {
    const PixelGrid& g = *L.grid;
    // The region is half-open: column x1 and row y1 are not painted.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            // The added 0.5 samples the centre. At scale 2 with no offset, pixels 0 and 1 map to
            // 0.25 and 0.75, both in grid column 0.
            Pt q = inv.apply(x + 0.5, y + 0.5);
            // A plain cast would turn -0.3 into 0 and smear the first column past the edge; floor
            // gives -1, which the next line drops.
            double u = std::floor(q.x - L.grid_x), v = std::floor(q.y - L.grid_y);
            if (u < 0 || v < 0 || u >= g.w || v >= g.h) continue;
            Pixel c = g.px[static_cast<std::size_t>(v) * g.w + static_cast<std::size_t>(u)];
            if (alpha_of(c) == 0) continue;
            Pixel& d = img.at(x, y);
            d = over(d, c, alpha);
        }
}

} // namespace rt::paint
