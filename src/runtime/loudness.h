#pragma once
// Loudness as a listener hears it: K-weighted, gated integrated loudness in LUFS of a signal at
// synth_rate, the way broadcast meters read it. The synthesizer levels its loops with it and the tests
// measure the mix with it.
#include <cstddef>
#include <vector>

namespace rt {

// The K-weighting pre-filter (a high shelf, then a high pass) at 48 kHz.
class KWeighting {
  public:
    double next(double x);

  private:
    double s1[2] = {0, 0}, s2[2] = {0, 0};
};

// Integrated loudness in LUFS: 400 ms blocks stepped by 100 ms, gated at -70 LUFS and then 10 LU under
// the mean of the blocks above that. `mono` is heard on both channels (as the mixer plays it);
// `interleaved` is a stereo pair per frame. Returns -70 or less for silence.
double loudness_lufs(const float* mono, std::size_t n);
double loudness_lufs(const std::vector<float>& mono);
double loudness_lufs_stereo(const std::vector<float>& interleaved);

// Short-term loudness of a sound heard alone (mono on both channels): the loudest 3 s of it, or all of
// it when it is shorter, counted over no less than one 400 ms block, ungated. How loud an effect
// sounds when it plays.
double short_term_lufs(const std::vector<float>& mono);

// True peak in dBTP: the highest level between samples as well as on them (4 times oversampled).
double true_peak_dbtp(const std::vector<float>& samples);

} // namespace rt
