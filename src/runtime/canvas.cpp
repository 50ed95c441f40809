#include "runtime/canvas.h"

#include "runtime/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define RT_AVX2_ROWS 1
#endif

namespace rt {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Coordinates beyond this are treated as off-screen (and keep the int conversions defined).
constexpr double kFar = 1e8;

// x / 255 rounded, exact for x <= 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

unsigned alpha_byte(double a) {
    if (!(a > 0)) return 0;
    if (a >= 1) return 255;
    return static_cast<unsigned>(std::lround(a * 255.0));
}

// Multiplies the colour channels of p by those of the blend colour (alpha untouched).
inline Pixel tint(Pixel p, Pixel blend) {
    std::uint32_t r = div255((p & 255) * (blend & 255));
    std::uint32_t g = div255(((p >> 8) & 255) * ((blend >> 8) & 255));
    std::uint32_t b = div255(((p >> 16) & 255) * ((blend >> 16) & 255));
    return (p & 0xFF000000u) | r | g << 8 | b << 16;
}

// Source-over onto an opaque pixel; `a` is the effective source alpha. Exact at 0 and 255.
inline Pixel over_opaque(Pixel d, Pixel s, std::uint32_t a) {
    std::uint32_t ia = 255 - a;
    std::uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (s & 0xFF00u) * a + (d & 0xFF00u) * ia + 0x8000u;
    g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    return rb | g | 0xFF000000u;
}

// Source-over with straight (non-premultiplied) alpha onto any pixel; surfaces start transparent.
inline Pixel over(Pixel d, Pixel s, std::uint32_t a) {
    if (a == 0) return d;
    std::uint32_t da = d >> 24;
    if (da == 255) return a == 255 ? (s | 0xFF000000u) : over_opaque(d, s, a);
    if (a == 255 || da == 0) return (s & 0xFFFFFFu) | a << 24;
    std::uint32_t dw = div255(da * (255 - a)); // what is left of the destination
    std::uint32_t oa = a + dw;
    auto mix = [&](int shift) {
        std::uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        return ((sc * a + dc * dw + oa / 2) / oa) << shift;
    };
    return mix(0) | mix(8) | mix(16) | oa << 24;
}

// Source-over of one pixel onto an opaque one, with the draw's tint, fade or silhouette applied first;
// no branches, since alpha 0 keeps the destination and 255 takes the source exactly.
template <bool Tinted, bool Faded, bool Silhouette>
inline Pixel mix_opaque(Pixel dp, Pixel p, Pixel blend, std::uint32_t am) {
    std::uint32_t a = p >> 24;
    if constexpr (Silhouette)
        p = blend;
    else if constexpr (Tinted)
        p = tint(p, blend);
    if constexpr (Faded) a = div255(a * am);
    return over_opaque(dp, p, a);
}

#if defined(__SSE2__)
// The same for four pixels at once, in 16-bit lanes: s * a + d * (255 - a) never exceeds 255 * 255.
template <bool Tinted, bool Faded, bool Silhouette>
inline __m128i mix_opaque4(__m128i d, __m128i s, __m128i blend16, __m128i am16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    auto div255_16 = [&](__m128i x) {
        x = _mm_add_epi16(x, c128);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    // Alpha of each pixel spread over its four channels.
    __m128i alpha = _mm_srli_epi32(s, 24);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)); // a . a . per pixel in 16-bit lanes
    __m128i a_lo = _mm_shuffle_epi32(alpha, _MM_SHUFFLE(1, 1, 0, 0));
    __m128i a_hi = _mm_shuffle_epi32(alpha, _MM_SHUFFLE(3, 3, 2, 2));
    if constexpr (Faded) {
        a_lo = div255_16(_mm_mullo_epi16(a_lo, am16));
        a_hi = div255_16(_mm_mullo_epi16(a_hi, am16));
    }
    __m128i s_lo = _mm_unpacklo_epi8(s, zero), s_hi = _mm_unpackhi_epi8(s, zero);
    if constexpr (Silhouette) {
        s_lo = s_hi = blend16;
    } else if constexpr (Tinted) {
        s_lo = div255_16(_mm_mullo_epi16(s_lo, blend16));
        s_hi = div255_16(_mm_mullo_epi16(s_hi, blend16));
    }
    __m128i d_lo = _mm_unpacklo_epi8(d, zero), d_hi = _mm_unpackhi_epi8(d, zero);
    __m128i r_lo = div255_16(
        _mm_add_epi16(_mm_mullo_epi16(s_lo, a_lo), _mm_mullo_epi16(d_lo, _mm_sub_epi16(c255, a_lo))));
    __m128i r_hi = div255_16(
        _mm_add_epi16(_mm_mullo_epi16(s_hi, a_hi), _mm_mullo_epi16(d_hi, _mm_sub_epi16(c255, a_hi))));
    return _mm_or_si128(_mm_packus_epi16(r_lo, r_hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}
#endif

#if defined(RT_AVX2_ROWS)
// The same for eight pixels at once, for processors that have AVX2 (chosen at run time). The 256-bit
// unpack and pack work within each 128-bit half, so the pixels come back in their order.
template <bool Tinted, bool Faded, bool Silhouette>
__attribute__((target("avx2"))) inline __m256i mix_opaque8(__m256i d, __m256i s, __m256i blend16,
                                                           __m256i am16) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
    auto div255_16 = [&](__m256i x) __attribute__((target("avx2"))) {
        x = _mm256_add_epi16(x, c128);
        return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    };
    __m256i alpha = _mm256_srli_epi32(s, 24);
    alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    __m256i a_lo = _mm256_shuffle_epi32(alpha, _MM_SHUFFLE(1, 1, 0, 0));
    __m256i a_hi = _mm256_shuffle_epi32(alpha, _MM_SHUFFLE(3, 3, 2, 2));
    if constexpr (Faded) {
        a_lo = div255_16(_mm256_mullo_epi16(a_lo, am16));
        a_hi = div255_16(_mm256_mullo_epi16(a_hi, am16));
    }
    __m256i s_lo = _mm256_unpacklo_epi8(s, zero), s_hi = _mm256_unpackhi_epi8(s, zero);
    if constexpr (Silhouette) {
        s_lo = s_hi = blend16;
    } else if constexpr (Tinted) {
        s_lo = div255_16(_mm256_mullo_epi16(s_lo, blend16));
        s_hi = div255_16(_mm256_mullo_epi16(s_hi, blend16));
    }
    __m256i d_lo = _mm256_unpacklo_epi8(d, zero), d_hi = _mm256_unpackhi_epi8(d, zero);
    __m256i r_lo = div255_16(_mm256_add_epi16(_mm256_mullo_epi16(s_lo, a_lo),
                                              _mm256_mullo_epi16(d_lo, _mm256_sub_epi16(c255, a_lo))));
    __m256i r_hi = div255_16(_mm256_add_epi16(_mm256_mullo_epi16(s_hi, a_hi),
                                              _mm256_mullo_epi16(d_hi, _mm256_sub_epi16(c255, a_hi))));
    return _mm256_or_si256(_mm256_packus_epi16(r_lo, r_hi), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Rows of pixels onto an opaque target, eight at a time. One call draws a whole image, so narrow images
// (glyphs, tiles) pay for the call once.
template <bool Tinted, bool Faded, bool Silhouette>
__attribute__((target("avx2"))) void blend_rows_avx2(Pixel* d, std::ptrdiff_t drow, const Pixel* s,
                                                     std::ptrdiff_t srow, int n, int rows, int step,
                                                     Pixel blend, std::uint32_t am) {
    if constexpr (Silhouette) blend = (blend & 0xFFFFFFu) | 0xFF000000u;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha_bits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i b = _mm256_set1_epi32(static_cast<int>((blend & 0xFFFFFFu) | 0xFF000000u));
    const __m256i blend16 = _mm256_unpacklo_epi8(b, zero);
    const __m256i am16 = _mm256_set1_epi16(static_cast<short>(am));
    for (int r = 0; r < rows; ++r, d += drow, s += srow) {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            __m256i sv;
            if (step > 0)
                sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            else
                sv = _mm256_permutevar8x32_epi32(
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s - i - 7)), reverse);
            // Eight fully transparent pixels change nothing; eight opaque plain ones are a copy.
            if (_mm256_testz_si256(sv, alpha_bits)) continue;
            __m256i* dp = reinterpret_cast<__m256i*>(d + i);
            if constexpr (!Tinted && !Faded && !Silhouette) {
                if (_mm256_testc_si256(sv, alpha_bits)) {
                    _mm256_storeu_si256(dp, sv);
                    continue;
                }
            }
            _mm256_storeu_si256(
                dp, mix_opaque8<Tinted, Faded, Silhouette>(_mm256_loadu_si256(dp), sv, blend16, am16));
        }
        // The last one to seven pixels as one group under a lane mask: masked lanes are neither read
        // nor written, and read as transparent, which changes nothing.
        if (int k = n - i; k > 0) {
            const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
            __m256i dmask = _mm256_cmpgt_epi32(_mm256_set1_epi32(k), lane);
            __m256i sv;
            if (step > 0) {
                sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), dmask);
            } else {
                __m256i smask = _mm256_cmpgt_epi32(lane, _mm256_set1_epi32(7 - k));
                sv = _mm256_permutevar8x32_epi32(
                    _mm256_maskload_epi32(reinterpret_cast<const int*>(s - i - 7), smask), reverse);
            }
            if (!_mm256_testz_si256(sv, alpha_bits)) {
                int* dp = reinterpret_cast<int*>(d + i);
                _mm256_maskstore_epi32(dp, dmask,
                                       mix_opaque8<Tinted, Faded, Silhouette>(
                                           _mm256_maskload_epi32(dp, dmask), sv, blend16, am16));
            }
        }
    }
}

const bool g_have_avx2 = __builtin_cpu_supports("avx2");
#endif

// One row of pixels from a source row; `step` is +1 or -1 (mirrored). The template flags pick the
// cheapest loop for the draw's blend, alpha and silhouette. The framebuffer is opaque nearly always,
// which allows the branch-free loop; surfaces with transparency take the general one.
template <bool Tinted, bool Faded, bool Silhouette>
inline void blend_row(Pixel* d, const Pixel* s, int n, int step, Pixel blend, std::uint32_t am, bool opaque) {
    std::uint32_t all = 0xFF000000u;
    if (!opaque)
        for (int i = 0; i < n; ++i)
            all &= d[i];
    if (all == 0xFF000000u) {
        int i = 0;
        if constexpr (Silhouette) blend = (blend & 0xFFFFFFu) | 0xFF000000u;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        __m128i b = _mm_set1_epi32(static_cast<int>((blend & 0xFFFFFFu) | 0xFF000000u));
        __m128i blend16 = _mm_unpacklo_epi8(b, zero);
        __m128i am16 = _mm_set1_epi16(static_cast<short>(am));
        for (; i + 4 <= n; i += 4) {
            __m128i sv;
            if (step > 0) {
                sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            } else {
                sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s - i - 3));
                sv = _mm_shuffle_epi32(sv, _MM_SHUFFLE(0, 1, 2, 3));
            }
            // Four fully transparent pixels change nothing; four opaque plain ones are a copy.
            __m128i alpha = _mm_srli_epi32(sv, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
            __m128i* dp = reinterpret_cast<__m128i*>(d + i);
            if constexpr (!Tinted && !Faded && !Silhouette) {
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
                    _mm_storeu_si128(dp, sv);
                    continue;
                }
            }
            _mm_storeu_si128(dp,
                             mix_opaque4<Tinted, Faded, Silhouette>(_mm_loadu_si128(dp), sv, blend16, am16));
        }
#endif
        for (; i < n; ++i)
            d[i] = mix_opaque<Tinted, Faded, Silhouette>(d[i], s[i * step], blend, am);
        return;
    }
    for (int i = 0; i < n; ++i, s += step) {
        Pixel p = *s;
        std::uint32_t a = p >> 24;
        if (a == 0) continue;
        if constexpr (Silhouette)
            p = (p & 0xFF000000u) | (blend & 0xFFFFFFu);
        else if constexpr (Tinted)
            p = tint(p, blend);
        if constexpr (Faded) a = div255(a * am);
        Pixel dp = d[i];
        if (a == 255)
            d[i] = p;
        else if ((dp >> 24) == 255)
            d[i] = over_opaque(dp, p, a);
        else
            d[i] = over(dp, p, a);
    }
}

// `rows` rows of n pixels; the source moves by `srow` pixels from one row to the next (negative when
// flipped), the target by `drow`.
template <bool Tinted, bool Faded, bool Silhouette>
void blend_rows(Pixel* d, std::ptrdiff_t drow, const Pixel* s, std::ptrdiff_t srow, int n, int rows, int step,
                Pixel blend, std::uint32_t am, bool opaque) {
#if defined(RT_AVX2_ROWS)
    if (opaque && g_have_avx2) {
        blend_rows_avx2<Tinted, Faded, Silhouette>(d, drow, s, srow, n, rows, step, blend, am);
        return;
    }
#endif
    for (int r = 0; r < rows; ++r, d += drow, s += srow)
        blend_row<Tinted, Faded, Silhouette>(d, s, n, step, blend, am, opaque);
}

using RowsFn = void (*)(Pixel*, std::ptrdiff_t, const Pixel*, std::ptrdiff_t, int, int, int, Pixel,
                        std::uint32_t, bool);

RowsFn pick_rows(bool tinted, bool faded, bool silhouette) {
    if (silhouette) return faded ? blend_rows<false, true, true> : blend_rows<false, false, true>;
    if (tinted) return faded ? blend_rows<true, true, false> : blend_rows<true, false, false>;
    return faded ? blend_rows<false, true, false> : blend_rows<false, false, false>;
}

// Exact cosine and sine for the right angles, so that quarter turns map pixels onto pixels.
void cos_sin(double degrees, double& c, double& s) {
    if (degrees == 0) { // nearly every draw: no turn
        c = 1, s = 0;
        return;
    }
    double a = std::fmod(degrees, 360.0);
    if (a < 0) a += 360.0;
    if (a == 0)
        c = 1, s = 0;
    else if (a == 90)
        c = 0, s = 1;
    else if (a == 180)
        c = -1, s = 0;
    else if (a == 270)
        c = 0, s = -1;
    else {
        double r = a * kPi / 180.0;
        c = std::cos(r);
        s = std::sin(r);
    }
}

bool finite_all(std::initializer_list<double> v) {
    for (double d : v)
        if (!std::isfinite(d) || std::fabs(d) > kFar) return false;
    return true;
}

// The frame of a sprite to draw, painted on first use; nullptr when there is nothing to draw.
const Image* sprite_frame(SpriteId id, double frame, const Sprite** out) {
    SpriteTable& table = sprites();
    if (!table.valid(id)) return nullptr;
    Sprite& s = table.get_mutable(id);
    if (s.images.empty()) paint_sprite(s);
    if (s.images.empty()) return nullptr;
    int n = static_cast<int>(s.images.size());
    if (!std::isfinite(frame)) frame = 0;
    double f = std::floor(frame);
    if (f < 0 || f >= n) { // wrapped to the frame count
        f = std::fmod(f, static_cast<double>(n));
        if (f < 0) f += n;
    }
    *out = &s;
    const Image& img = s.images[static_cast<std::size_t>(f) % n];
    return img.empty() ? nullptr : &img;
}

// Interval of t (t = x0, x0+1, ...) where lo <= a + b * (t + 0.5) < hi, as whole pixel columns [t0, t1).
void solve_span(double a, double b, double lo, double hi, int& t0, int& t1) {
    if (std::fabs(b) < 1e-12) {
        if (!(a + b * 0.5 >= lo && a + b * 0.5 < hi)) t0 = t1 = 0;
        return;
    }
    double ta = (lo - a) / b - 0.5, tb = (hi - a) / b - 0.5;
    if (ta > tb) std::swap(ta, tb);
    ta = std::max(ta, -kFar);
    tb = std::min(tb, kFar);
    t0 = std::max(t0, static_cast<int>(std::ceil(ta - 1e-9)));
    t1 = std::min(t1, static_cast<int>(std::floor(tb + 1e-9)) + 1);
}

Pixel bilinear(const Image& img, int sx, int sy, int sw, int sh, double u, double v) {
    u -= 0.5;
    v -= 0.5;
    int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    double fx = u - x0, fy = v - y0;
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, sw - 1);
        y = std::clamp(y, 0, sh - 1);
        return img.pixels[static_cast<std::size_t>(sy + y) * img.width + sx + x];
    };
    Pixel p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
    double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
    double a00 = alpha_of(p00) * w00, a10 = alpha_of(p10) * w10, a01 = alpha_of(p01) * w01,
           a11 = alpha_of(p11) * w11;
    double at_ = a00 + a10 + a01 + a11;
    if (at_ <= 0.5) return 0;
    // Colours weighted by alpha so transparent neighbours do not darken the edge.
    auto ch = [&](int shift) {
        double c = ((p00 >> shift) & 255) * a00 + ((p10 >> shift) & 255) * a10 +
                   ((p01 >> shift) & 255) * a01 + ((p11 >> shift) & 255) * a11;
        return static_cast<int>(c / at_ + 0.5);
    };
    return rgba(ch(0), ch(8), ch(16), static_cast<int>(at_ + 0.5));
}

} // namespace

Canvas::Canvas(int width, int height) {
    resize(width, height);
}

void Canvas::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (frame_.width == width && frame_.height == height) return;
    frame_ = Image(width, height, rgba(0, 0, 0, 255));
    frame_opaque_ = true;
}

Image& Canvas::cur() {
    if (target_ != no_surface) {
        auto it = surfaces_.find(target_);
        if (it != surfaces_.end()) return it->second;
    }
    return frame_;
}

bool Canvas::cur_opaque() const {
    return target_ == no_surface && frame_opaque_;
}

Image& Canvas::target() {
    Image& t = cur();
    if (&t == &frame_) frame_opaque_ = false; // the caller may write any pixels
    return t;
}

const Image& Canvas::target() const {
    if (target_ != no_surface) {
        auto it = surfaces_.find(target_);
        if (it != surfaces_.end()) return it->second;
    }
    return frame_;
}

unsigned Canvas::pen_alpha() const {
    return alpha_byte(alpha_ * layer_opacity_);
}

void Canvas::clear(Pixel p) {
    Image& t = cur();
    std::fill(t.pixels.begin(), t.pixels.end(), p);
    if (&t == &frame_) frame_opaque_ = alpha_of(p) == 255;
}

void Canvas::clear_colour(std::uint32_t bgr, double alpha) {
    unsigned a = alpha_byte(alpha);
    if (a >= 255) {
        clear(from_bgr(bgr));
        return;
    }
    // A translucent clear is a full-target rectangle over what is there.
    Image& t = cur();
    Pixel c = from_bgr(bgr);
    for (int y = 0; y < t.height; ++y)
        fill_span(t, y, 0, t.width, c, a);
}

// ---- sprites ------------------------------------------------------------------------------------

void Canvas::blit(const Blit& b) {
    Image& t = cur();
    if (!b.img || t.empty() || b.sw <= 0 || b.sh <= 0) return;
    if (!finite_all({b.x, b.y, b.xscale, b.yscale, b.angle, b.alpha})) return;
    std::uint32_t am = alpha_byte(b.alpha * layer_opacity_);
    if (am == 0 || b.xscale == 0 || b.yscale == 0) return;
    Pixel blend = b.blend & 0xFFFFFFu;
    bool tinted = !b.silhouette && blend != 0xFFFFFFu;
    RowsFn rows = pick_rows(tinted, am != 255, b.silhouette);
    const bool opaque = cur_opaque();

    double c, s;
    cos_sin(b.angle, c, s);
    const Image& img = *b.img;

    // Fast path: no rotation, scale of exactly +-1. Each target column maps to one source column.
    if (s == 0 && std::fabs(b.xscale) == 1 && std::fabs(b.yscale) == 1) {
        double xs = b.xscale * c, ys = b.yscale * c; // a half turn mirrors both axes
        // Source column of target column px: xs > 0: px + kx; xs < 0: kx - px (likewise rows).
        int kx = static_cast<int>(xs > 0 ? std::floor(0.5 - b.x + b.ox) : std::floor(b.ox + b.x - 0.5));
        int ky = static_cast<int>(ys > 0 ? std::floor(0.5 - b.y + b.oy) : std::floor(b.oy + b.y - 0.5));
        int x0 = xs > 0 ? -kx : kx - b.sw + 1, x1 = x0 + b.sw;
        int y0 = ys > 0 ? -ky : ky - b.sh + 1, y1 = y0 + b.sh;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, t.width);
        y1 = std::min(y1, t.height);
        if (x0 >= x1 || y0 >= y1) return;
        int n = x1 - x0;
        int step = xs > 0 ? 1 : -1;
        int col = xs > 0 ? x0 + kx : kx - x0;
        int srow = ys > 0 ? y0 + ky : ky - y0;
        const Pixel* src = img.pixels.data() + static_cast<std::size_t>(b.sy + srow) * img.width + b.sx + col;
        Pixel* dst = t.pixels.data() + static_cast<std::size_t>(y0) * t.width + x0;
        rows(dst, t.width, src, ys > 0 ? img.width : -static_cast<std::ptrdiff_t>(img.width), n, y1 - y0,
             step, blend, am, opaque);
        return;
    }

    // General path: every target pixel centre is mapped back into the source rectangle.
    double xs = b.xscale, ys = b.yscale;
    // Target corners of the source rectangle, for the bounds.
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int k = 0; k < 4; ++k) {
        double u = (k & 1) ? b.sw : 0, v = (k & 2) ? b.sh : 0;
        double du = (u - b.ox) * xs, dv = (v - b.oy) * ys;
        double X = b.x + du * c + dv * s, Y = b.y - du * s + dv * c;
        minx = std::min(minx, X), maxx = std::max(maxx, X);
        miny = std::min(miny, Y), maxy = std::max(maxy, Y);
    }
    if (!finite_all({minx, maxx, miny, maxy})) return;
    int bx0 = std::max(0, static_cast<int>(std::floor(minx))),
        bx1 = std::min(t.width, static_cast<int>(std::ceil(maxx)) + 1);
    int by0 = std::max(0, static_cast<int>(std::floor(miny))),
        by1 = std::min(t.height, static_cast<int>(std::ceil(maxy)) + 1);
    if (bx0 >= bx1 || by0 >= by1) return;
    // u = ox + (c*dx - s*dy) / xs, v = oy + (s*dx + c*dy) / ys with (dx, dy) from the origin to the pixel
    // centre.
    double ux = c / xs, uy = -s / xs, vx = s / ys, vy = c / ys;
    if (s == 0) {
        blit_unturned(b, bx0, bx1, by0, by1, ux, vy);
        return;
    }
    const bool linear = linear_;
    if (samples_.size() < static_cast<std::size_t>(t.width))
        samples_.resize(static_cast<std::size_t>(t.width));
    for (int py = by0; py < by1; ++py) {
        double dy = py + 0.5 - b.y;
        double dx0 = bx0 - b.x; // pixel centre of column bx0 + t is dx0 + t + 0.5
        double ua = b.ox + ux * dx0 + uy * dy, va = b.oy + vx * dx0 + vy * dy;
        int t0 = 0, t1 = bx1 - bx0;
        solve_span(ua, ux, 0, b.sw, t0, t1);
        solve_span(va, vx, 0, b.sh, t0, t1);
        if (t0 >= t1) continue;
        // Sample the row's source pixels first, then blend them in one pass.
        Pixel* out = samples_.data();
        if (linear) {
            for (int k = t0; k < t1; ++k)
                *out++ = bilinear(img, b.sx, b.sy, b.sw, b.sh, ua + ux * (k + 0.5), va + vx * (k + 0.5));
        } else {
            // Nearest pixels, stepped in 32.32 fixed point along the row.
            constexpr double one = 4294967296.0;
            std::int64_t u = static_cast<std::int64_t>((ua + ux * (t0 + 0.5)) * one);
            std::int64_t v = static_cast<std::int64_t>((va + vx * (t0 + 0.5)) * one);
            std::int64_t du = static_cast<std::int64_t>(ux * one), dv = static_cast<std::int64_t>(vx * one);
            const Pixel* base = img.pixels.data() + static_cast<std::size_t>(b.sy) * img.width + b.sx;
            // The steps are straight, so when the row's first and last samples fall inside the source
            // every one between does, and the per-pixel clamps can go.
            int last = t1 - 1 - t0;
            auto inside = [](std::int64_t first, std::int64_t step, int count, int size) {
                std::int64_t end = first + step * count;
                return (first >> 32) >= 0 && (first >> 32) < size && (end >> 32) >= 0 && (end >> 32) < size;
            };
            bool u_inside = inside(u, du, last, b.sw), v_inside = inside(v, dv, last, b.sh);
            if (dv == 0) { // not turned: one source row for the whole target row
                const Pixel* src =
                    base +
                    static_cast<std::size_t>(std::clamp(static_cast<int>(v >> 32), 0, b.sh - 1)) * img.width;
                if (u_inside)
                    for (int k = t0; k < t1; ++k, u += du)
                        *out++ = src[u >> 32];
                else
                    for (int k = t0; k < t1; ++k, u += du)
                        *out++ = src[std::clamp(static_cast<int>(u >> 32), 0, b.sw - 1)];
            } else if (u_inside && v_inside) {
                for (int k = t0; k < t1; ++k, u += du, v += dv)
                    *out++ = base[static_cast<std::size_t>(v >> 32) * img.width +
                                  static_cast<std::size_t>(u >> 32)];
            } else
                for (int k = t0; k < t1; ++k, u += du, v += dv) {
                    int iu = std::clamp(static_cast<int>(u >> 32), 0, b.sw - 1);
                    int iv = std::clamp(static_cast<int>(v >> 32), 0, b.sh - 1);
                    *out++ = base[static_cast<std::size_t>(iv) * img.width + iu];
                }
        }
        Pixel* dst = t.pixels.data() + static_cast<std::size_t>(py) * t.width + bx0 + t0;
        rows(dst, 0, samples_.data(), 0, t1 - t0, 1, 1, blend, am, opaque);
    }
}

// A stretched panel, a full-screen overlay, a scaled or mirrored sprite: the same samples as the turned
// draws take, but every row samples the same source columns, so those are worked out once per draw, and a
// row whose source row (or, smoothly scaled, whose mix of two source rows) is the one the row before it
// sampled blends the samples it already has. A panel stretched from a narrow strip costs about what a
// plain blit of its size costs.
void Canvas::blit_unturned(const Blit& b, int bx0, int bx1, int by0, int by1, double ux, double vy) {
    Image& t = cur();
    const Image& img = *b.img;
    const std::uint32_t am = alpha_byte(b.alpha * layer_opacity_);
    const Pixel blend = b.blend & 0xFFFFFFu;
    const RowsFn rows = pick_rows(!b.silhouette && blend != 0xFFFFFFu, am != 255, b.silhouette);
    const bool opaque = cur_opaque();

    // The target columns whose centres land in the source, the same on every row.
    const double ua = b.ox + ux * (bx0 - b.x);
    int t0 = 0, t1 = bx1 - bx0;
    solve_span(ua, ux, 0, b.sw, t0, t1);
    if (t0 >= t1) return;
    const int n = t1 - t0;
    columns_.resize(static_cast<std::size_t>(n));
    constexpr double one = 4294967296.0; // nearest pixels are stepped in 32.32 fixed point
    if (!linear_) {
        std::int64_t u = static_cast<std::int64_t>((ua + ux * (t0 + 0.5)) * one);
        const std::int64_t du = static_cast<std::int64_t>(ux * one);
        for (int k = 0; k < n; ++k, u += du)
            columns_[k].right = columns_[k].left = std::clamp(static_cast<int>(u >> 32), 0, b.sw - 1);
    } else {
        for (int k = 0; k < n; ++k) {
            const double u = ua + ux * (t0 + k + 0.5) - 0.5;
            const double x0 = std::floor(u);
            columns_[k].left = std::clamp(static_cast<int>(x0), 0, b.sw - 1);
            columns_[k].right = std::clamp(static_cast<int>(x0) + 1, 0, b.sw - 1);
            columns_[k].weight = u - x0;
        }
    }
    // The source columns a row samples, [c0, c1): the ends of the column map, which runs one way.
    const int c0 = std::min(columns_.front().left, columns_.back().left);
    const int c1 = std::max(columns_.front().right, columns_.back().right) + 1;
    const Pixel* base = img.pixels.data() + static_cast<std::size_t>(b.sy) * img.width + b.sx;
    if (samples_.size() < static_cast<std::size_t>(t.width))
        samples_.resize(static_cast<std::size_t>(t.width));
    Pixel* out = samples_.data();

    // What the samples in `out` were taken from: a source row, or two rows and the weight of the lower.
    bool sampled = false;
    int last_r0 = 0, last_r1 = 0;
    double last_fy = 0;
    for (int py = by0; py < by1; ++py) {
        const double va = b.oy + vy * (py + 0.5 - b.y);
        if (!(va >= 0 && va < b.sh)) continue;
        if (!linear_) {
            const int r =
                std::clamp(static_cast<int>(static_cast<std::int64_t>(va * one) >> 32), 0, b.sh - 1);
            if (!sampled || r != last_r0) {
                const Pixel* src = base + static_cast<std::size_t>(r) * img.width;
                for (int k = 0; k < n; ++k)
                    out[k] = src[columns_[k].left];
                sampled = true;
                last_r0 = r;
            }
        } else {
            const double v = va - 0.5;
            const double y0 = std::floor(v), fy = v - y0;
            const int r0 = std::clamp(static_cast<int>(y0), 0, b.sh - 1);
            const int r1 = std::clamp(static_cast<int>(y0) + 1, 0, b.sh - 1);
            if (!sampled || r0 != last_r0 || r1 != last_r1 || fy != last_fy) {
                sample_smooth_row(base + static_cast<std::size_t>(r0) * img.width,
                                  base + static_cast<std::size_t>(r1) * img.width, fy, c0, c1, n, sampled,
                                  out);
                sampled = true;
                last_r0 = r0, last_r1 = r1, last_fy = fy;
            }
        }
        Pixel* dst = t.pixels.data() + static_cast<std::size_t>(py) * t.width + bx0 + t0;
        rows(dst, 0, out, 0, n, 1, 1, blend, am, opaque);
    }
}

// Each source column is mixed down the two rows first, then each target column across two of those,
// weighted by alpha as bilinear() is, so that clear neighbours do not darken an edge. A row that mixes to
// what the last row mixed to keeps its samples, and a target column between two equal mixes takes the
// mix's pixel, so flat art costs one look-up a pixel.
void Canvas::sample_smooth_row(const Pixel* upper, const Pixel* lower, double fy, int c0, int c1, int n,
                               bool have, Pixel* out) {
    const auto end = static_cast<std::size_t>(c1) * 4;
    if (column_mix_.size() < end) column_mix_.resize(end);
    if (last_column_mix_.size() < end) last_column_mix_.resize(end);
    if (column_pixels_.size() < static_cast<std::size_t>(c1))
        column_pixels_.resize(static_cast<std::size_t>(c1));
    for (int x = c0; x < c1; ++x) {
        const Pixel p = upper[x], q = lower[x];
        const double wp = alpha_of(p) * (1 - fy), wq = alpha_of(q) * fy;
        double* mix = &column_mix_[static_cast<std::size_t>(x) * 4];
        mix[0] = wp + wq;
        mix[1] = (p & 255) * wp + (q & 255) * wq;
        mix[2] = ((p >> 8) & 255) * wp + ((q >> 8) & 255) * wq;
        mix[3] = ((p >> 16) & 255) * wp + ((q >> 16) & 255) * wq;
    }
    const auto from = static_cast<std::ptrdiff_t>(c0) * 4, to = static_cast<std::ptrdiff_t>(end);
    if (have &&
        std::equal(column_mix_.begin() + from, column_mix_.begin() + to, last_column_mix_.begin() + from))
        return;
    std::swap(column_mix_, last_column_mix_);
    const double* mix = last_column_mix_.data();
    auto pixel = [](double a, double r, double g, double b) -> Pixel {
        if (a <= 0.5) return 0;
        return rgba(static_cast<int>(r / a + 0.5), static_cast<int>(g / a + 0.5),
                    static_cast<int>(b / a + 0.5), static_cast<int>(a + 0.5));
    };
    for (int x = c0; x < c1; ++x) {
        const double* m = mix + static_cast<std::size_t>(x) * 4;
        column_pixels_[static_cast<std::size_t>(x)] = pixel(m[0], m[1], m[2], m[3]);
    }
    for (int k = 0; k < n; ++k) {
        const ColumnSample& s = columns_[static_cast<std::size_t>(k)];
        const double* l = mix + static_cast<std::size_t>(s.left) * 4;
        const double* r = mix + static_cast<std::size_t>(s.right) * 4;
        if (s.weight == 0 || s.left == s.right || std::equal(l, l + 4, r)) {
            out[k] = column_pixels_[static_cast<std::size_t>(s.left)];
        } else {
            const double f = s.weight, g = 1 - f;
            out[k] =
                pixel(l[0] * g + r[0] * f, l[1] * g + r[1] * f, l[2] * g + r[2] * f, l[3] * g + r[3] * f);
        }
    }
}

void Canvas::draw_sprite(SpriteId s, double frame, double x, double y) {
    draw_sprite_ext(s, frame, x, y, 1, 1, 0, 0xFFFFFF, 1);
}

Canvas::Blit Canvas::placed_blit(const Image& img, double x, double y, double xscale, double yscale,
                                 double angle, std::uint32_t blend, double alpha) const {
    Blit b;
    b.img = &img;
    b.sw = img.width;
    b.sh = img.height;
    b.x = x - offset_x_;
    b.y = y - offset_y_;
    b.xscale = xscale;
    b.yscale = yscale;
    b.angle = angle;
    b.blend = blend;
    b.alpha = alpha;
    return b;
}

void Canvas::draw_sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                             double angle, std::uint32_t blend, double alpha) {
    const Sprite* sp = nullptr;
    const Image* img = sprite_frame(s, frame, &sp);
    if (!img) return;
    Blit b = placed_blit(*img, x, y, xscale, yscale, angle, blend, alpha);
    b.ox = sp->xorigin;
    b.oy = sp->yorigin;
    blit(b);
}

void Canvas::draw_sprite_silhouette(SpriteId s, double frame, double x, double y, double xscale,
                                    double yscale, double angle, double alpha, std::uint32_t bgr) {
    const Sprite* sp = nullptr;
    const Image* img = sprite_frame(s, frame, &sp);
    if (!img) return;
    Blit b = placed_blit(*img, x, y, xscale, yscale, angle, bgr, alpha);
    b.ox = sp->xorigin;
    b.oy = sp->yorigin;
    b.silhouette = true;
    blit(b);
}

void Canvas::draw_sprite_tiled(SpriteId s, double frame, double x, double y, bool htile, bool vtile,
                               double alpha) {
    const Sprite* sp = nullptr;
    const Image* img = sprite_frame(s, frame, &sp);
    if (!img || !finite_all({x, y})) return;
    const Image& t = cur();
    int w = img->width, h = img->height;
    // Whole-pixel top-left of the copy whose origin lands at (x, y), then back to the first copy that
    // reaches into the target.
    double left = std::ceil(x - offset_x_ - sp->xorigin - 0.5);
    double top = std::ceil(y - offset_y_ - sp->yorigin - 0.5);
    if (!finite_all({left, top})) return;
    if (htile) left -= std::ceil(left / w) * w;
    if (vtile) top -= std::ceil(top / h) * h;
    int x_end = htile ? t.width : static_cast<int>(left) + 1;
    int y_end = vtile ? t.height : static_cast<int>(top) + 1;
    Blit b;
    b.img = img;
    b.sw = w;
    b.sh = h;
    b.alpha = alpha;
    for (double ty = top; ty < y_end; ty += h)
        for (double tx = left; tx < x_end; tx += w) {
            b.x = tx;
            b.y = ty;
            blit(b);
        }
}

void Canvas::draw_sprite_part(SpriteId s, double frame, int left, int top, int w, int h, double x, double y,
                              double xscale, double yscale, std::uint32_t blend, double alpha) {
    const Sprite* sp = nullptr;
    const Image* img = sprite_frame(s, frame, &sp);
    if (!img) return;
    // The part is cut to the frame; a part hanging over the frame's left or top edge moves with it.
    int l = std::max(left, 0), tp = std::max(top, 0);
    int r = std::min(left + w, img->width), bt = std::min(top + h, img->height);
    if (l >= r || tp >= bt) return;
    Blit b = placed_blit(*img, x, y, xscale, yscale, 0, blend, alpha);
    b.sx = l;
    b.sy = tp;
    b.sw = r - l;
    b.sh = bt - tp;
    b.ox = left - l; // keep the part's own top-left at (x, y)
    b.oy = top - tp;
    blit(b);
}

void Canvas::draw_image(const Image& img, double x, double y, double xscale, double yscale,
                        std::uint32_t blend, double alpha) {
    if (img.empty()) return;
    // A target drawn into itself would read pixels it has just written: draw a copy.
    if (&img == &cur()) {
        Image copy = img;
        draw_image(copy, x, y, xscale, yscale, blend, alpha);
        return;
    }
    blit(placed_blit(img, x, y, xscale, yscale, 0, blend, alpha));
}

int autotile_cell(const std::vector<int>& tiles, int columns, int rows, int column, int row, int first) {
    auto empty = [&](int dc, int dr) {
        const int cc = column + dc, rr = row + dr;
        if (cc < 0 || rr < 0 || cc >= columns || rr >= rows) return false;
        return tiles[static_cast<std::size_t>(rr) * columns + cc] == 0;
    };
    const int open =
        (empty(0, -1) ? 1 : 0) | (empty(1, 0) ? 2 : 0) | (empty(0, 1) ? 4 : 0) | (empty(-1, 0) ? 8 : 0);
    if (open != 0) return first + open;
    if (empty(-1, -1)) return first + 16;
    if (empty(1, -1)) return first + 17;
    if (empty(1, 1)) return first + 18;
    if (empty(-1, 1)) return first + 19;
    return first;
}

void draw_tiles(Canvas& c, SpriteId tileset, int tile_w, int tile_h, const std::vector<int>& tiles,
                int columns, int rows, double x, double y, const std::map<int, int>* autotile) {
    if (tile_w <= 0 || tile_h <= 0 || columns <= 0 || rows <= 0 || !sprites().valid(tileset)) return;
    Sprite& set = sprites().get_mutable(tileset);
    if (set.images.empty()) paint_sprite(set);
    if (set.images.empty() || set.images[0].empty()) return;
    const Image& sheet = set.images[0];
    int set_cols = std::max(1, sheet.width / tile_w);
    int set_count = set_cols * std::max(1, sheet.height / tile_h);
    const Image& t = std::as_const(c).target();
    // Visible cells only: the target in map coordinates.
    double mx = c.offset_x() - x, my = c.offset_y() - y;
    if (!finite_all({mx, my})) return;
    int c0 = std::max(0, static_cast<int>(std::floor(mx / tile_w)));
    int r0 = std::max(0, static_cast<int>(std::floor(my / tile_h)));
    int c1 = std::min(columns, static_cast<int>(std::floor((mx + t.width) / tile_w)) + 1);
    int r1 = std::min(rows, static_cast<int>(std::floor((my + t.height) / tile_h)) + 1);
    std::size_t count = tiles.size();
    for (int r = r0; r < r1; ++r)
        for (int col = c0; col < c1; ++col) {
            std::size_t i = static_cast<std::size_t>(r) * columns + col;
            if (i >= count) return;
            int n = tiles[i];
            if (autotile && n > 0)
                if (auto a = autotile->find(n); a != autotile->end())
                    n = autotile_cell(tiles, columns, rows, col, r, a->second);
            if (n <= 0 || n > set_count) continue;
            int sx = (n - 1) % set_cols * tile_w, sy = (n - 1) / set_cols * tile_h;
            c.draw_sprite_part(tileset, 0, sx, sy, tile_w, tile_h, x + col * tile_w, y + r * tile_h);
        }
}

// ---- shapes -----------------------------------------------------------------------------------

void Canvas::fill_span(Image& t, int y, int x0, int x1, Pixel colour, unsigned alpha) {
    if (y < 0 || y >= t.height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, t.width);
    if (x0 >= x1 || alpha == 0) return;
    Pixel* d = t.pixels.data() + static_cast<std::size_t>(y) * t.width;
    Pixel c = (colour & 0xFFFFFFu) | 0xFF000000u;
    if (alpha >= 255) {
        std::fill(d + x0, d + x1, c);
        return;
    }
    // A translucent span (a dim, a shade) is a faded row of the colour, through the sprites' loops.
    const int n = x1 - x0;
    if (fill_row_.size() < static_cast<std::size_t>(n) || fill_row_.front() != c)
        fill_row_.assign(static_cast<std::size_t>(std::max(n, t.width)), c);
    const bool opaque = &t == &frame_ && frame_opaque_;
    blend_rows<false, true, false>(d + x0, 0, fill_row_.data(), 0, n, 1, 1, 0xFFFFFFu, alpha, opaque);
}

// Pixel-centre scanline fill of a polygon (non-zero winding), coordinates relative to the target.
void Canvas::fill_polygon(const double* xy, int points, Pixel colour, unsigned alpha) {
    Image& t = cur();
    if (points < 3 || alpha == 0) return;
    double miny = 1e300, maxy = -1e300;
    for (int i = 0; i < points; ++i) {
        if (!finite_all({xy[2 * i], xy[2 * i + 1]})) return;
        miny = std::min(miny, xy[2 * i + 1]);
        maxy = std::max(maxy, xy[2 * i + 1]);
    }
    int y0 = std::max(0, static_cast<int>(std::ceil(miny - 0.5)));
    int y1 = std::min(t.height, static_cast<int>(std::ceil(maxy - 0.5)));
    struct Hit {
        double x;
        int dir;
    };
    Hit hits[64];
    for (int py = y0; py < y1; ++py) {
        double cy = py + 0.5;
        int n = 0;
        for (int i = 0; i < points && n < 64; ++i) {
            double ax = xy[2 * i], ay = xy[2 * i + 1];
            double bx = xy[2 * ((i + 1) % points)], by = xy[2 * ((i + 1) % points) + 1];
            if ((ay <= cy && by > cy) || (by <= cy && ay > cy)) {
                hits[n++] = {ax + (cy - ay) / (by - ay) * (bx - ax), by > ay ? 1 : -1};
            }
        }
        std::sort(hits, hits + n, [](const Hit& a, const Hit& b) { return a.x < b.x; });
        int wind = 0;
        for (int k = 0; k + 1 < n; ++k) {
            wind += hits[k].dir;
            if (wind != 0) {
                int xa = static_cast<int>(std::ceil(hits[k].x - 0.5));
                int xb = static_cast<int>(std::ceil(hits[k + 1].x - 0.5));
                fill_span(t, py, xa, xb, colour, alpha);
            }
        }
    }
}

// Bresenham between the pixels holding two points, both ends included.
void Canvas::plot_line(double fx1, double fy1, double fx2, double fy2, Pixel colour, unsigned alpha) {
    Image& t = cur();
    // A line reaching far outside is cut to the target first, so that its length costs no time.
    double lo_x = -2, lo_y = -2, hi_x = t.width + 2.0, hi_y = t.height + 2.0;
    if (std::min(fx1, fx2) < lo_x - 4096 || std::max(fx1, fx2) > hi_x + 4096 ||
        std::min(fy1, fy2) < lo_y - 4096 || std::max(fy1, fy2) > hi_y + 4096) {
        double t0 = 0, t1 = 1, dx = fx2 - fx1, dy = fy2 - fy1;
        auto edge = [&](double p, double q) { // Liang-Barsky
            if (p == 0) return q >= 0;
            double r = q / p;
            if (p < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            return t0 <= t1;
        };
        if (!edge(-dx, fx1 - lo_x) || !edge(dx, hi_x - fx1) || !edge(-dy, fy1 - lo_y) ||
            !edge(dy, hi_y - fy1))
            return;
        double nx1 = fx1 + t0 * dx, ny1 = fy1 + t0 * dy;
        fx2 = fx1 + t1 * dx, fy2 = fy1 + t1 * dy;
        fx1 = nx1, fy1 = ny1;
    }
    int x0 = static_cast<int>(std::floor(fx1)), y0 = static_cast<int>(std::floor(fy1));
    int x1 = static_cast<int>(std::floor(fx2)), y1 = static_cast<int>(std::floor(fy2));
    long dx = std::labs(static_cast<long>(x1) - x0), dy = -std::labs(static_cast<long>(y1) - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long err = dx + dy;
    for (;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < t.width && y0 < t.height) fill_span(t, y0, x0, x0 + 1, colour, alpha);
        if (x0 == x1 && y0 == y1) break;
        long e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Canvas::draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    x1 -= offset_x_, x2 -= offset_x_, y1 -= offset_y_, y2 -= offset_y_;
    if (!finite_all({x1, y1, x2, y2})) return;
    Image& t = cur();
    Pixel col = from_bgr(colour_);
    unsigned a = pen_alpha();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Inclusive corners: the pixels whose centres lie in [x1, x2 + 1) x [y1, y2 + 1).
    int l = static_cast<int>(std::ceil(x1 - 0.5)), r = static_cast<int>(std::ceil(x2 + 0.5));
    int tp = static_cast<int>(std::ceil(y1 - 0.5)), b = static_cast<int>(std::ceil(y2 + 0.5));
    if (l >= r || tp >= b) return;
    if (!outline || r - l <= 2 || b - tp <= 2) {
        for (int y = std::max(tp, 0); y < std::min(b, t.height); ++y)
            fill_span(t, y, l, r, col, a);
        return;
    }
    fill_span(t, tp, l, r, col, a);
    fill_span(t, b - 1, l, r, col, a);
    for (int y = std::max(tp + 1, 0); y < std::min(b - 1, t.height); ++y) {
        fill_span(t, y, l, l + 1, col, a);
        fill_span(t, y, r - 1, r, col, a);
    }
}

void Canvas::draw_circle(double x, double y, double r, bool outline) {
    x -= offset_x_;
    y -= offset_y_;
    if (!finite_all({x, y, r}) || r <= 0) return;
    Image& t = cur();
    Pixel col = from_bgr(colour_);
    unsigned a = pen_alpha();
    double inner = outline ? std::max(0.0, r - 1) : -1;
    int y0 = std::max(0, static_cast<int>(std::floor(y - r))),
        y1 = std::min(t.height, static_cast<int>(std::ceil(y + r)) + 1);
    for (int py = y0; py < y1; ++py) {
        double dy = py + 0.5 - y;
        double h2 = r * r - dy * dy;
        if (h2 < 0) continue;
        double h = std::sqrt(h2);
        int l = static_cast<int>(std::ceil(x - h - 0.5)), rr = static_cast<int>(std::floor(x + h - 0.5)) + 1;
        if (inner < 0 || inner * inner <= dy * dy) {
            fill_span(t, py, l, rr, col, a);
            continue;
        }
        double hi = std::sqrt(inner * inner - dy * dy);
        // Pixels strictly outside the inner circle.
        int il = static_cast<int>(std::floor(x - hi - 0.5)) + 1,
            ir = static_cast<int>(std::ceil(x + hi - 0.5));
        fill_span(t, py, l, std::min(il, rr), col, a);
        fill_span(t, py, std::max(ir, l), rr, col, a);
    }
}

void Canvas::draw_line(double x1, double y1, double x2, double y2, double width) {
    x1 -= offset_x_, x2 -= offset_x_, y1 -= offset_y_, y2 -= offset_y_;
    if (!finite_all({x1, y1, x2, y2, width})) return;
    Pixel col = from_bgr(colour_);
    unsigned a = pen_alpha();
    if (width <= 1) {
        plot_line(x1, y1, x2, y2, col, a);
        return;
    }
    // A thick line is the quad around the segment between the two pixel centres.
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    double cx1 = x1 + 0.5, cy1 = y1 + 0.5, cx2 = x2 + 0.5, cy2 = y2 + 0.5;
    if (len < 1e-9) {
        double h = width / 2;
        double q[8] = {cx1 - h, cy1 - h, cx1 + h, cy1 - h, cx1 + h, cy1 + h, cx1 - h, cy1 + h};
        fill_polygon(q, 4, col, a);
        return;
    }
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    double q[8] = {cx1 + nx, cy1 + ny, cx2 + nx, cy2 + ny, cx2 - nx, cy2 - ny, cx1 - nx, cy1 - ny};
    fill_polygon(q, 4, col, a);
}

void Canvas::draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    x1 -= offset_x_, x2 -= offset_x_, x3 -= offset_x_;
    y1 -= offset_y_, y2 -= offset_y_, y3 -= offset_y_;
    if (!finite_all({x1, y1, x2, y2, x3, y3})) return;
    Pixel col = from_bgr(colour_);
    unsigned a = pen_alpha();
    if (outline) {
        plot_line(x1, y1, x2, y2, col, a);
        plot_line(x2, y2, x3, y3, col, a);
        plot_line(x3, y3, x1, y1, col, a);
        return;
    }
    double p[6] = {x1, y1, x2, y2, x3, y3};
    fill_polygon(p, 3, col, a);
}

// ---- surfaces ---------------------------------------------------------------------------------

SurfaceId Canvas::surface_create(int width, int height) {
    SurfaceId id = next_surface_++;
    surfaces_.emplace(id, Image(std::clamp(width, 1, 16384), std::clamp(height, 1, 16384), 0));
    return id;
}

void Canvas::surface_free(SurfaceId s) {
    if (s == target_) reset_target();
    surfaces_.erase(s);
}

bool Canvas::surface_exists(SurfaceId s) const {
    return surfaces_.count(s) != 0;
}

Image* Canvas::surface(SurfaceId s) {
    auto it = surfaces_.find(s);
    return it == surfaces_.end() ? nullptr : &it->second;
}

void Canvas::set_target(SurfaceId s) {
    if (!surface_exists(s)) return;
    if (target_ == no_surface) {
        saved_offset_x_ = offset_x_;
        saved_offset_y_ = offset_y_;
    }
    target_ = s;
    offset_x_ = offset_y_ = 0;
}

void Canvas::reset_target() {
    if (target_ == no_surface) return;
    target_ = no_surface;
    offset_x_ = saved_offset_x_;
    offset_y_ = saved_offset_y_;
}

// ---- full-screen passes -------------------------------------------------------------------------

namespace {
// Shifts one row right by `shift` px (left when negative), each pixel mixing its two source neighbours by
// the fraction; edge pixels stretch into the gap the shift opens.
void shift_row_mixed(Pixel* row, std::vector<Pixel>& scratch, int width, double shift) {
    std::copy(row, row + width, scratch.begin());
    const int whole = static_cast<int>(std::floor(shift));
    const std::uint32_t f = static_cast<std::uint32_t>(std::lround((shift - whole) * 255));
    for (int x = 0; x < width; ++x) {
        Pixel a = scratch[static_cast<std::size_t>(std::clamp(x - whole, 0, width - 1))];
        Pixel b = scratch[static_cast<std::size_t>(std::clamp(x - whole - 1, 0, width - 1))];
        auto mix = [&](int sh) {
            std::uint32_t ca = (a >> sh) & 255, cb = (b >> sh) & 255;
            return div255(ca * (255 - f) + cb * f) << sh;
        };
        row[x] = mix(0) | mix(8) | mix(16) | mix(24);
    }
}
} // namespace

void Canvas::apply_wave(const WaveParams& p) {
    Image& t = cur();
    if (t.empty() || !finite_all({p.time, p.amplitude, p.frequency, p.speed, p.offset})) return;
    scratch_.resize(static_cast<std::size_t>(t.width));
    for (int y = 0; y < t.height; ++y) {
        double phase = p.frequency * (y + p.offset * t.height) + p.time * p.speed;
        const double exact = p.amplitude * std::sin(std::fmod(phase, 2 * kPi));
        Pixel* row = t.pixels.data() + static_cast<std::size_t>(y) * t.width;
        if (p.filtered) {
            if (std::fabs(exact) >= 1.0 / 64) shift_row_mixed(row, scratch_, t.width, exact);
            continue;
        }
        int shift = static_cast<int>(std::lround(exact));
        if (shift == 0) continue;
        std::copy(row, row + t.width, scratch_.begin());
        // Edge pixels stretch into the gap the shift opens.
        for (int x = 0; x < t.width; ++x)
            row[x] = scratch_[std::clamp(x - shift, 0, t.width - 1)];
    }
}

void Canvas::apply_heat_haze(double time, double strength, double offset) {
    Image& t = cur();
    if (t.empty() || !finite_all({time, strength, offset}) || strength == 0) return;
    scratch_.resize(static_cast<std::size_t>(t.width));
    for (int y = 0; y < t.height; ++y) {
        double ry = y + offset * t.height;
        double shift = strength * (0.7 * std::sin(std::fmod(ry * 0.045 + time * 0.0025, 2 * kPi)) +
                                   0.3 * std::sin(std::fmod(ry * 0.13 - time * 0.004, 2 * kPi)));
        if (std::fabs(shift) < 1.0 / 64) continue;
        shift_row_mixed(t.pixels.data() + static_cast<std::size_t>(y) * t.width, scratch_, t.width, shift);
    }
}

void Canvas::multiply_alpha(double alpha) {
    Image& t = cur();
    std::uint32_t a = alpha_byte(alpha);
    if (a == 255) return;
    if (&t == &frame_) frame_opaque_ = false;
    for (Pixel& p : t.pixels) {
        p = div255((p & 255) * a) | div255(((p >> 8) & 255) * a) << 8 | div255(((p >> 16) & 255) * a) << 16 |
            div255((p >> 24) * a) << 24;
    }
}

} // namespace rt
