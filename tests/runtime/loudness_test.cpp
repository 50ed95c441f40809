// The loudness meter against the figures a broadcast meter gives.
#include "runtime/loudness.h"
#include "runtime/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> sine(double freq, double amplitude, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rt::synth_rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude *
                                  std::sin(2 * M_PI * freq * static_cast<double>(i) / rt::synth_rate));
    return s;
}

// A 1 kHz sine on both channels reads its peak level in dBFS; the weighting lifts the highs and cuts
// the lows.
TEST(Loudness, SinesReadAsAMeterReadsThem) {
    struct Case {
        double freq, amplitude, lufs, tolerance;
    };
    for (Case c : {Case{1000, 0.1, -20, 0.1}, Case{1000, 1, 0, 0.1}, Case{997, 0.5, -6.02, 0.1},
                   Case{10000, 0.1, -16.65, 0.1}, Case{50, 0.1, -24.63, 0.1}}) {
        EXPECT_NEAR(rt::loudness_lufs(sine(c.freq, c.amplitude, 3)), c.lufs, c.tolerance) << c.freq;
        std::vector<float> stereo;
        for (float v : sine(c.freq, c.amplitude, 3)) {
            stereo.push_back(v);
            stereo.push_back(v);
        }
        EXPECT_NEAR(rt::loudness_lufs_stereo(stereo), c.lufs, c.tolerance) << c.freq;
    }
}

// Silence between sounds does not pull the figure down; quiet under the gate does not count (only the
// few blocks that straddle the sound's end read a little under it).
TEST(Loudness, GatesLeaveSilenceOut) {
    std::vector<float> s = sine(1000, 0.1, 3);
    s.resize(s.size() * 3, 0.0f);
    EXPECT_NEAR(rt::loudness_lufs(s), -20, 0.3);
    std::vector<float> quiet = sine(1000, 0.1, 3), soft = sine(1000, 0.001, 30);
    quiet.insert(quiet.end(), soft.begin(), soft.end());
    EXPECT_NEAR(rt::loudness_lufs(quiet), -20, 0.3);
    EXPECT_LT(rt::loudness_lufs(std::vector<float>(rt::synth_rate, 0.0f)), -70);
    EXPECT_LT(rt::loudness_lufs(sine(1000, 0.5, 0.1)), -70) << "shorter than one block";
}

// Short-term loudness takes the loudest 3 s, or a short sound over no less than a 400 ms block; true
// peak finds the crest between samples.
TEST(Loudness, ShortTermAndTruePeak) {
    std::vector<float> s = sine(1000, 0.1, 5);
    s.insert(s.end(), 48000 * 2, 0.0f);
    EXPECT_NEAR(rt::short_term_lufs(s), -20, 0.1);
    EXPECT_NEAR(rt::short_term_lufs(sine(1000, 0.1, 0.2)), -23, 0.1) << "half a block";
    EXPECT_NEAR(rt::short_term_lufs(sine(1000, 0.1, 1)), -20, 0.1);
    // A quarter of the rate at 45 degrees: every sample at 0.707 of the wave's crest.
    std::vector<float> quarter(4800);
    for (std::size_t i = 0; i < quarter.size(); ++i)
        quarter[i] = static_cast<float>(std::sin(M_PI / 2 * static_cast<double>(i) + M_PI / 4));
    EXPECT_NEAR(rt::true_peak_dbtp(quarter), 0, 0.3);
    EXPECT_NEAR(rt::true_peak_dbtp(sine(1000, 0.5, 1)), -6.02, 0.1);
}

} // namespace
