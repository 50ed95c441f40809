#pragma once
// Turns the Audio's voices into interleaved stereo samples at 48 kHz. Pulled from the game thread once
// per frame (800 frames of samples at 60 frames per second), so it needs no locking. The mixer keeps
// each voice's playback position itself: voices whose gain is 0 go on playing unheard, loops wrap, a
// one-shot falls silent at its end, and pitch resamples (pitch 2 plays twice as fast).
#include "runtime/audio.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rt {

class SoundBank;

class Mixer {
  public:
    static constexpr int rate = 48000;
    static constexpr int channels = 2;
    static constexpr int frames_per_tick = rate / 60;

    explicit Mixer(SoundBank& bank) : bank_(bank) {}

    // Writes `frames` stereo frames (2 × frames values) into out, overwriting it.
    void render(const Audio& audio, float* out, int frames);
    void render(const Audio& audio, std::int16_t* out, int frames);

  private:
    struct Track {
        double position = 0; // in source samples
        double gain = 0;     // the gain the last block ended on
        unsigned seen = 0;   // render pass that last found the voice
    };
    SoundBank& bank_;
    std::unordered_map<VoiceId, Track> tracks_;
    std::vector<float> scratch_;
    unsigned pass_ = 0;
};

} // namespace rt
