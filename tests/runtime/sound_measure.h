#pragma once
// Measures of rendered sound for the tests: the mixer driven as a game frame drives it, steps between
// samples, the level of a band of frequencies and of a single frequency.
#include "runtime/audio.h"
#include "runtime/mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sound_test {

// One game frame of sound as the game makes it: the frame's end ticks the audio, then the platform
// renders the frame's samples. Appends them (stereo) to `out`.
inline void frame(rt::Audio& audio, rt::Mixer& mixer, std::vector<float>& out, long& frame_no) {
    audio.tick(frame_no++);
    const std::size_t at = out.size();
    out.resize(at + 2 * rt::Mixer::frames_per_tick);
    mixer.render(audio, out.data() + at, rt::Mixer::frames_per_tick);
}

// The left channel of interleaved stereo.
inline std::vector<float> left(const std::vector<float>& stereo) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = stereo[2 * i];
    return out;
}

inline double peak(const std::vector<float>& s) {
    double p = 0;
    for (float v : s)
        p = std::max(p, static_cast<double>(std::abs(v)));
    return p;
}

inline double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

inline double mean(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += v;
    return s.empty() ? 0 : sum / static_cast<double>(s.size());
}

// The largest jump from one sample to the next, and the mean one.
inline double max_step(const std::vector<float>& s) {
    double m = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        m = std::max(m, static_cast<double>(std::abs(s[i] - s[i - 1])));
    return m;
}
inline double mean_step(const std::vector<float>& s) {
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        sum += std::abs(s[i] - s[i - 1]);
    return s.size() > 1 ? sum / static_cast<double>(s.size() - 1) : 0;
}

inline double db(double ratio) {
    return 20 * std::log10(std::max(ratio, 1e-12));
}

// RMS of the part of `s` between `lo` and `hi` Hz (two second-order high passes, two low passes).
inline double band_rms(const std::vector<float>& s, double lo, double hi) {
    struct Biquad {
        double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
        double next(double x) {
            const double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    auto make = [](double f, bool high) {
        const double w = 2 * M_PI * f / rt::Mixer::rate, c = std::cos(w),
                     alpha = std::sin(w) / std::sqrt(2.0);
        const double a0 = 1 + alpha;
        const double b1 = high ? -(1 + c) : 1 - c, b0 = (high ? 1 + c : 1 - c) / 2;
        return Biquad{b0 / a0, b1 / a0, b0 / a0, -2 * c / a0, (1 - alpha) / a0};
    };
    Biquad f[4] = {make(lo, true), make(lo, true), make(hi, false), make(hi, false)};
    double sum = 0;
    for (float v : s) {
        double y = v;
        for (auto& q : f)
            y = q.next(y);
        sum += y * y;
    }
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Amplitude of the component of `s` at `freq` Hz (a Goertzel filter over all of it).
inline double tone_level(const std::vector<float>& s, double freq) {
    const double w = 2 * M_PI * freq / rt::Mixer::rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : s) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(s.size());
}

} // namespace sound_test
