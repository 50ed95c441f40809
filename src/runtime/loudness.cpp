#include "runtime/loudness.h"

#include "runtime/synth.h"

#include <algorithm>
#include <cmath>

namespace rt {

static_assert(synth_rate == 48000, "the K-weighting coefficients are those for 48 kHz");

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double next(double x, double (&s)[2]) const {
        const double y = b0 * x + s[0];
        s[0] = b1 * x - a1 * y + s[1];
        s[1] = b2 * x - a2 * y;
        return y;
    }
};

constexpr Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                       0.73248077421585};
constexpr Biquad highpass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};

constexpr double silence = -70;

// Mean squares of K-weighted channels summed per frame, gated into one figure.
double gated(const std::vector<double>& power) {
    const std::size_t block = synth_rate * 4 / 10, hop = synth_rate / 10;
    if (power.size() < block) return silence - 1;
    std::vector<double> blocks;
    double sum = 0;
    for (std::size_t i = 0; i < block; ++i)
        sum += power[i];
    for (std::size_t start = 0;; start += hop) {
        blocks.push_back(sum / static_cast<double>(block));
        if (start + hop + block > power.size()) break;
        for (std::size_t i = 0; i < hop; ++i)
            sum += power[start + block + i] - power[start + i];
    }
    auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -1000.0; };
    auto mean_above = [&](double gate) {
        double total = 0;
        std::size_t count = 0;
        for (double b : blocks)
            if (lufs(b) > gate) {
                total += b;
                ++count;
            }
        return count ? total / static_cast<double>(count) : 0.0;
    };
    const double ungated = mean_above(silence);
    if (ungated <= 0) return silence - 1;
    const double result = mean_above(lufs(ungated) - 10);
    return result > 0 ? lufs(result) : silence - 1;
}

} // namespace

double KWeighting::next(double x) {
    return highpass.next(shelf.next(x, s1), s2);
}

double loudness_lufs(const float* mono, std::size_t n) {
    std::vector<double> power(n);
    KWeighting k;
    for (std::size_t i = 0; i < n; ++i) {
        const double y = k.next(mono[i]);
        power[i] = 2 * y * y;
    }
    return gated(power);
}

double loudness_lufs(const std::vector<float>& mono) {
    return loudness_lufs(mono.data(), mono.size());
}

double loudness_lufs_stereo(const std::vector<float>& interleaved) {
    const std::size_t n = interleaved.size() / 2;
    std::vector<double> power(n);
    KWeighting l, r;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = l.next(interleaved[2 * i]), b = r.next(interleaved[2 * i + 1]);
        power[i] = a * a + b * b;
    }
    return gated(power);
}

} // namespace rt
