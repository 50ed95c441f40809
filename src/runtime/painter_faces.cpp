// Faces and eyes: whites, pupils, a shine and lids that shut on chosen frames.
#include "runtime/painter_layer.h"

#include <algorithm>

namespace rt::paint {

namespace {

// Builds the layers of an eye or a pair of eyes from one entry: for each eye a white with an
// outline, a pupil, a shine if the pupil is large enough and, if closed frames are listed, a lid.
// All start as copies of one base that carries the common keys already read into L, so they share
// placement and a pivot between the eyes. Two per-frame lists, made from L.show and the closed
// frames, split the parts into those for open and those for shut frames. L itself is not pushed to
// out, and face_shapes hands the reader out in its table.
void read_eyes(const json& j, const json& v, const Ctx& ctx, Layer& L, std::vector<Layer>& out) {
    std::vector<double> c = nums(v, "eyes", 2, 2);
    double r = num(j, "r", 4);
    double gap = num(j, "gap", r * 2.5);
    double pupil = num(j, "pupil", std::max(1.0, r / 2));
    std::vector<double> look = j.contains("look") ? nums(j["look"], "look", 2, 2) : std::vector<double>{0, 0};
    Pixel white = j.contains("white") ? colour_of(j["white"], ctx, "white") : rgba(255, 255, 255);
    Pixel ink = j.contains("ink") ? colour_of(j["ink"], ctx, "ink") : rgba(0x1b, 0x15, 0x26);
    std::vector<char> closed(static_cast<std::size_t>(ctx.frames), 0);
    if (j.contains("closed"))
        for (double f : nums(j["closed"], "closed", 1))
            if (f >= 0 && f < ctx.frames) closed[static_cast<std::size_t>(f)] = 1;
    std::vector<char> open_show(static_cast<std::size_t>(ctx.frames), 1), shut_show(closed);
    for (int f = 0; f < ctx.frames; ++f) {
        // An empty show list means the layer is on for every frame, so it must not be indexed.
        bool on = L.show.empty() || L.show[f];
        open_show[f] = on && !closed[f];
        shut_show[f] = on && closed[f];
    }
    // With x 16 and gap 10 the eyes sit at 11 and 21; a gap of 0 gives a single eye at x itself.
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
        // Colour keys in the copied animation belong to the shared fill and would compete with the
        // eye's own white.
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
        // The shine copies the pupil's show list and sits up and to the left of its centre: a
        // pupil of radius 3 gets a shine of radius 1, moved by 1 on both axes.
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
}

} // namespace

const std::vector<ShapeKind>& face_shapes() {
    static const std::vector<ShapeKind> kinds = {
        {"eyes", {"gap", "r", "pupil", "look", "white", "ink", "closed"}, read_eyes},
    };
    return kinds;
}

} // namespace rt::paint
