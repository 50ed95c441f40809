// Per-frame animation: the keys of "anim" spread over the frames, and the placement of every layer on
// each frame.
#include "runtime/painter_layer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

namespace rt::paint {

namespace {

// Spreads the keys evenly over the frames and mixes the two nearest. With cycle, t stops short of
// 1, so the last frame leads back to frame 0 instead of repeating the last key. Keys 0, 10, 0 over
// 4 frames give 0, 5, 10, 5 with cycle and about 0, 6.7, 6.7, 0 without.
template <class T, class Mix>
T keyed(const std::vector<T>& k, int f, int n, bool cycle, T fallback, Mix mix) {
    if (k.empty()) return fallback;
    if (k.size() == 1 || n <= 1) return k[0];
    double t = cycle ? static_cast<double>(f) / n : static_cast<double>(f) / (n - 1);
    double pos = t * static_cast<double>(k.size() - 1);
    std::size_t i = static_cast<std::size_t>(std::floor(pos));
    // Without cycle the last frame lands exactly on the last key, which has no successor to mix
    // with.
    if (i + 1 >= k.size()) return k.back();
    return mix(k[i], k[i + 1], pos - static_cast<double>(i));
}

double key_at(const std::vector<double>& k, int f, int n, bool cycle, double fallback) {
    return keyed(k, f, n, cycle, fallback, [](double a, double b, double t) { return a + (b - a) * t; });
}

Pixel colour_at(const std::vector<Pixel>& k, int f, int n, bool cycle, Pixel fallback) {
    return keyed(k, f, n, cycle, fallback, lerp_colour);
}

// Where the layer is on this frame, and which pixels it may touch there; only rows [band_y0, band_y1)
// are written.
void paint_layer(Image& img, const Layer& L, int frame, int frames, const Mat& outer, double outer_alpha,
                 int band_y0, int band_y1) {
    // An empty list means the layer shows on every frame; a frame past the end of a filled list is
    // hidden.
    if (!L.show.empty() && (frame >= static_cast<int>(L.show.size()) || !L.show[frame])) return;
    const Anim& A = L.anim;
    // Keyed offsets and rotation add to the layer's own values, while scale and alpha multiply
    // them. The fallbacks 0 and 1 are therefore neutral, and a layer without keys keeps its own
    // placement.
    double dx = key_at(A.dx, frame, frames, A.cycle, 0) + L.dx,
           dy = key_at(A.dy, frame, frames, A.cycle, 0) + L.dy;
    double rot = key_at(A.rot, frame, frames, A.cycle, 0) + L.rot;
    double sx = key_at(A.sx, frame, frames, A.cycle, 1) * L.sx,
           sy = key_at(A.sy, frame, frames, A.cycle, 1) * L.sy;
    double alpha = key_at(A.alpha, frame, frames, A.cycle, 1) * L.alpha * outer_alpha;
    Pixel fill = colour_at(A.fill, frame, frames, A.cycle, L.fill);
    // A zero scale has no inverse and would draw nothing. A negative scale goes on and mirrors the
    // shape.
    if (alpha <= 0 || sx == 0 || sy == 0) return;
    Mat m = transform(L.pivx, L.pivy, sx, sy, rot, dx, dy).then(outer), inv;
    if (!m.invert(inv)) return;

    // The layer's pixels: its shape's bounds in the image, grown for an outline drawn outside.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // Bit 0 of k picks the x side and bit 1 the y side, so all four corners are mapped. Two would
    // not do, since a rotated box can have its extremes at any corner.
    for (int k = 0; k < 4; ++k) {
        Pt q = m.apply(k & 1 ? L.bx1 : L.bx0, k & 2 ? L.by1 : L.by0);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    if (!(x0 > -kLimit && y0 > -kLimit && x1 < kLimit && y1 < kLimit)) {
        x0 = std::max(x0, -1.0), y0 = std::max(y0, -1.0);
        x1 = std::min(x1, img.width + 1.0), y1 = std::min(y1, img.height + 1.0);
    }
    int grow = (L.has_outline && L.outside ? L.line : 0) + 1;
    int rx0 = std::max(0, static_cast<int>(std::floor(x0)) - grow),
        ry0 = std::max(0, static_cast<int>(std::floor(y0)) - grow);
    int rx1 = std::min(img.width, static_cast<int>(std::ceil(x1)) + grow);
    int ry1 = std::min(img.height, static_cast<int>(std::ceil(y1)) + grow);
    // The clip box is applied after the transform, in image pixels, so it stays put while the
    // layer moves.
    if (L.clip) {
        rx0 = std::max(rx0, L.cx0), ry0 = std::max(ry0, L.cy0);
        rx1 = std::min(rx1, L.cx1), ry1 = std::min(ry1, L.cy1);
    }
    int wy0 = std::max(ry0, band_y0), wy1 = std::min(ry1, band_y1);
    if (rx1 <= rx0 || wy1 <= wy0) return;
    // A grid gets only the rows to be written, without the extra rows an outline needs, and does
    // not use the keyed fill.
    if (L.grid) {
        paint_grid(img, L, inv, Region{rx0, wy0, rx1, wy1}, alpha);
        return;
    }
    // An outline looks this many rows beyond the band, so a band paints what the whole image would.
    int margin = L.line + 1;
    // The region may reach past the band, so the rows that may be written are passed separately.
    // With a line of 2, a band of rows 16 to 32 works on rows 13 to 35, as far as the shape
    // reaches.
    Region r{rx0, std::max(ry0, wy0 - margin), rx1, std::min(ry1, wy1 + margin)};
    paint_shape(img, L, inv, r, alpha, fill, wy0, wy1);
}

// The art's own animation turns and scales the whole picture about its centre, and its alpha
// multiplies that of each layer. Layers are painted in list order, so later ones cover earlier
// ones.
void paint_rows(Image& img, const Art& art, int frame, int y0, int y1) {
    const Anim& A = art.anim;
    int n = art.frames;
    Mat outer = transform(art.w / 2.0, art.h / 2.0, key_at(A.sx, frame, n, A.cycle, 1),
                          key_at(A.sy, frame, n, A.cycle, 1), key_at(A.rot, frame, n, A.cycle, 0),
                          key_at(A.dx, frame, n, A.cycle, 0), key_at(A.dy, frame, n, A.cycle, 0));
    double alpha = key_at(A.alpha, frame, n, A.cycle, 1);
    for (const Layer& L : art.layers)
        paint_layer(img, L, frame, n, outer, alpha, y0, y1);
}

} // namespace

// Scales first, then rotates, both about the pivot, then shifts. The terms e and f are chosen so
// that the pivot itself lands on pivot plus (dx, dy). At 90 degrees a point one to the right of
// the pivot ends one lower in y, which is upwards when row 0 is the top.
Mat transform(double pivx, double pivy, double sx, double sy, double degrees, double dx, double dy) {
    double r = degrees * kPi / 180.0, c = std::cos(r), s = std::sin(r);
    Mat m;
    m.a = c * sx, m.b = s * sy, m.c = -s * sx, m.d = c * sy;
    m.e = pivx + dx - (m.a * pivx + m.b * pivy);
    m.f = pivy + dy - (m.c * pivx + m.d * pivy);
    return m;
}

Anim read_anim(const json& j, const Ctx& ctx) {
    Anim a;
    if (!j.is_object()) fail("'anim' must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        // "scale" fills both axes, so if "sx" or "sy" is given too, the one visited later wins for
        // that axis.
        if (k == "dx")
            a.dx = nums(*it, "anim.dx", 1);
        else if (k == "dy")
            a.dy = nums(*it, "anim.dy", 1);
        else if (k == "rot")
            a.rot = nums(*it, "anim.rot", 1);
        else if (k == "scale")
            a.sx = a.sy = nums(*it, "anim.scale", 1);
        else if (k == "sx")
            a.sx = nums(*it, "anim.sx", 1);
        else if (k == "sy")
            a.sy = nums(*it, "anim.sy", 1);
        else if (k == "alpha")
            a.alpha = nums(*it, "anim.alpha", 1);
        else if (k == "fill") {
            // The colours become pixels here, so painting a frame needs no palette lookup.
            if (!it->is_array() || it->empty()) fail("'anim.fill' must be a list of colours");
            for (const json& c : *it)
                a.fill.push_back(colour_of(c, ctx, "anim.fill"));
        } else if (k == "cycle") {
            if (!it->is_boolean()) fail("'anim.cycle' must be true or false");
            a.cycle = it->get<bool>();
        } else {
            // An unknown key is an error, so a misspelt one is not silently ignored.
            fail("unknown key 'anim." + k + "'");
        }
    }
    return a;
}

// Both ends are included and frames count from 0: [2, 4] with 6 frames gives 0 0 1 1 1 0. Without
// the key the result is empty, which paint_layer takes as every frame.
std::vector<char> frame_range(const json& j, int frames) {
    auto it = j.find("frames");
    if (it == j.end()) return {};
    std::vector<double> r = nums(*it, "frames", 2, 2);
    std::vector<char> show(static_cast<std::size_t>(frames), 0);
    for (int f = 0; f < frames; ++f)
        show[f] = f >= r[0] && f <= r[1];
    return show;
}

namespace {

constexpr int kBandPixels = 32768;

// Gives one worker per full kBandPixels, at most 8 and no more than the cores or parts. A 320 by
// 240 image has 76800 pixels and so gets at most 2. The result can be 0; callers treat anything
// below 2 as painting on the calling thread.
int workers_for(long pixels, int parts) {
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::min<long>({cores, 8, parts, pixels / kBandPixels}));
}

// Runs job(0) .. job(n - 1) on n threads; the first exception is passed on once all have ended.
template <class Job> void side_by_side(int n, const Job& job) {
    std::vector<std::thread> workers;
    std::exception_ptr failed;
    std::mutex failed_lock;
    for (int i = 0; i < n; ++i)
        workers.emplace_back([&, i] {
            try {
                // An exception that leaves a thread's function ends the program, so it is caught
                // here and carried to the caller.
                job(i);
            } catch (...) {
                std::lock_guard<std::mutex> hold(failed_lock);
                if (!failed) failed = std::current_exception();
            }
        });
    for (std::thread& t : workers)
        t.join();
    // Thrown only after every join, because destroying a thread that is still joinable would end
    // the program too.
    if (failed) std::rethrow_exception(failed);
}

} // namespace

Image paint_frame(const Art& art, int frame) {
    Image img(art.w, art.h, 0);
    // A large image is painted in bands of rows side by side (the first frame of a room needs its
    // backgrounds at once); each band writes only its own rows.
    int bands = workers_for(static_cast<long>(art.w) * art.h, art.h / 16);
    // Each band ends where the next begins, so no row is missed or painted twice: 100 rows in 3
    // bands give 0 to 33, 33 to 66 and 66 to 100.
    if (bands < 2)
        paint_rows(img, art, frame, 0, art.h);
    else
        side_by_side(bands,
                     [&](int b) { paint_rows(img, art, frame, art.h * b / bands, art.h * (b + 1) / bands); });
    return img;
}

std::vector<Image> paint_frames(const Art& art) {
    std::vector<Image> out;
    int n = art.frames;
    // Many frames (a font strip, a long animation) are shared out among threads, a frame each at a time.
    int workers = n < 2 ? 1 : workers_for(static_cast<long>(art.w) * art.h * n, n);
    // A single frame comes this way, and paint_frame can still split it into bands.
    if (workers < 2) {
        for (int f = 0; f < n; ++f)
            out.push_back(paint_frame(art, f));
        return out;
    }
    // All images exist before the threads start, so the vector never moves while they write, and
    // each thread touches only its own elements.
    out.assign(static_cast<std::size_t>(n), Image(art.w, art.h, 0));
    side_by_side(workers, [&](int w) {
        // Worker w takes every workers-th frame: with 10 frames and 3 workers, worker 0 paints 0,
        // 3, 6 and 9. It calls paint_rows directly, so no further threads are started inside a
        // worker.
        for (int f = w; f < n; f += workers)
            paint_rows(out[static_cast<std::size_t>(f)], art, f, 0, art.h);
    });
    return out;
}

} // namespace rt::paint
