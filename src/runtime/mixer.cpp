#include "runtime/mixer.h"

#include "runtime/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace rt {

static_assert(Mixer::rate == synth_rate, "the mixer plays the synthesizer's samples without conversion");

void Mixer::render(const Audio& audio, float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    ++pass_;
    for (const Audio::Voice& v : audio.voices()) {
        const std::vector<float>& s = bank_.samples(v.name);
        const double n = static_cast<double>(s.size());
        const double target = std::max(0.0, v.gain * audio.gain(v.name) * audio.master());
        auto [it, fresh] = tracks_.try_emplace(v.id);
        Track& t = it->second;
        if (fresh) t.gain = target;
        t.seen = pass_;
        // A change of gain is spread over the block so that fades and mutes do not click.
        const double from = t.gain, step = (target - from) / frames;
        const double pitch = std::clamp(v.pitch, 0.0, 16.0);
        for (int i = 0; i < frames; ++i) {
            if (t.position >= n) {
                if (!v.looping || n == 0) break;
                t.position = std::fmod(t.position, n);
            }
            const auto j = static_cast<std::size_t>(t.position);
            const double frac = t.position - static_cast<double>(j);
            double next = 0;
            if (j + 1 < s.size())
                next = s[j + 1];
            else if (v.looping)
                next = s[0];
            const double value = s[j] + (next - s[j]) * frac;
            const auto mixed = static_cast<float>(value * (from + step * (i + 1)));
            out[2 * i] += mixed;
            out[2 * i + 1] += mixed;
            t.position += pitch;
        }
        t.gain = target;
    }
    std::erase_if(tracks_, [&](const auto& kv) { return kv.second.seen != pass_; });
    for (int i = 0; i < frames * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::render(const Audio& audio, std::int16_t* out, int frames) {
    if (frames <= 0) return;
    scratch_.resize(static_cast<std::size_t>(frames) * channels);
    render(audio, scratch_.data(), frames);
    for (std::size_t i = 0; i < scratch_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(scratch_[i] * 32767.0f));
}

} // namespace rt
