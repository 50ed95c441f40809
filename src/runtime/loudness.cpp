/*
 * Measures loudness and peak level of sample buffers. The loudness functions filter each channel
 * through its own KWeighting, square the result and sum the channels into one power per frame.
 * Integrated loudness then averages overlapping blocks through two gates, while short-term
 * loudness looks for the strongest window. True peak skips the filter and interpolates between the
 * raw samples.
 */
#include "runtime/loudness.h"

#include "runtime/synth.h"

#include <algorithm>
#include <cmath>

namespace rt {

static_assert(synth_rate == 48000, "the K-weighting coefficients are those for 48 kHz");

namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    // The two delay values belong to the caller, so the constant filters can serve many channels
    // at once. s[0] must be updated before s[1], since it needs the previous s[1].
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
    // 19200 and 4800 samples. Input shorter than one block counts as silence and gives -71.
    const std::size_t block = synth_rate * 4 / 10, hop = synth_rate / 10;
    if (power.size() < block) return silence - 1;
    std::vector<double> blocks;
    double sum = 0;
    for (std::size_t i = 0; i < block; ++i)
        sum += power[i];
    // The sum slides instead of being recomputed: each hop adds the samples entering and subtracts
    // those leaving. 24000 samples give two blocks; a tail too short for a full hop is left out.
    for (std::size_t start = 0;; start += hop) {
        blocks.push_back(sum / static_cast<double>(block));
        if (start + hop + block > power.size()) break;
        for (std::size_t i = 0; i < hop; ++i)
            sum += power[start + block + i] - power[start + i];
    }
    auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -1000.0; };
    // Averages power, not decibels; 0 means that no block passed the gate.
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
    // With half the blocks at -20 and half at -60, the first mean is about -23, so this gate sits
    // near -33 and the result is -20.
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
        // Doubled because both channels carry the same signal, matching a * a + b * b in the
        // stereo version.
        power[i] = 2 * y * y;
    }
    return gated(power);
}

double loudness_lufs(const std::vector<float>& mono) {
    return loudness_lufs(mono.data(), mono.size());
}

double loudness_lufs_stereo(const std::vector<float>& interleaved) {
    // An unpaired last value is dropped.
    const std::size_t n = interleaved.size() / 2;
    std::vector<double> power(n);
    KWeighting l, r;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = l.next(interleaved[2 * i]), b = r.next(interleaved[2 * i + 1]);
        power[i] = a * a + b * b;
    }
    return gated(power);
}

double short_term_lufs(const std::vector<float>& mono) {
    const std::size_t n = mono.size();
    // Running sums of K-weighted power, so each window is one subtraction.
    std::vector<double> sum(n + 1, 0.0);
    KWeighting k;
    for (std::size_t i = 0; i < n; ++i) {
        const double y = k.next(mono[i]);
        sum[i + 1] = sum[i] + 2 * y * y;
    }
    // Between 19200 and 144000 samples. A sound of 9600 is still divided by 19200, so it reads
    // about 3 dB lower than its own mean.
    const std::size_t window = std::clamp<std::size_t>(n, synth_rate * 4 / 10, synth_rate * 3),
                      hop = synth_rate / 100;
    double loudest = 0;
    for (std::size_t start = 0;; start += hop) {
        const std::size_t end = std::min(n, start + window);
        loudest = std::max(loudest, (sum[end] - sum[std::min(start, n)]) / static_cast<double>(window));
        if (start + window >= n) break;
    }
    return loudest > 0 ? -0.691 + 10 * std::log10(loudest) : silence - 1;
}

double true_peak_dbtp(const std::vector<float>& samples) {
    // Each of three points between two samples from a Hann-windowed sinc over 16 samples around it.
    constexpr int taps = 8, over = 4;
    // Built once, 16 weights per phase. Phase 0 would fall on the sample itself, so its row stays
    // zero and unused; for the others x is never 0, which keeps the division valid.
    static const std::vector<double> kernel = [] {
        std::vector<double> k(2 * taps * over);
        for (int phase = 1; phase < over; ++phase)
            for (int t = -taps + 1; t <= taps; ++t) {
                const double x = t - static_cast<double>(phase) / over;
                const double sinc = std::sin(M_PI * x) / (M_PI * x);
                const double hann = 0.5 + 0.5 * std::cos(M_PI * x / taps);
                k[static_cast<std::size_t>(phase * 2 * taps + t + taps - 1)] = sinc * hann;
            }
        return k;
    }();
    const long n = static_cast<long>(samples.size());
    double peak = 0;
    for (long i = 0; i < n; ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(samples[static_cast<std::size_t>(i)])));
        for (int phase = 1; phase < over; ++phase) {
            double v = 0;
            for (int t = -taps + 1; t <= taps; ++t) {
                // Signed, so that positions before the first sample can be told apart; those
                // outside the buffer count as silence.
                const long j = i + t;
                if (j >= 0 && j < n)
                    v += samples[static_cast<std::size_t>(j)] *
                         kernel[static_cast<std::size_t>(phase * 2 * taps + t + taps - 1)];
            }
            peak = std::max(peak, std::abs(v));
        }
    }
    // The floor keeps the logarithm finite: silence or an empty buffer gives -240.
    return 20 * std::log10(std::max(peak, 1e-12));
}

} // namespace rt
