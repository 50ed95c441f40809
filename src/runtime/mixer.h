#pragma once
// Turns the Audio's voices into interleaved stereo samples at 48 kHz. Pulled from the game thread once
// per frame (800 frames of samples at 60 frames per second), so it needs no locking. The mixer keeps
// each voice's playback position itself: voices whose gain is 0 go on playing unheard, loops wrap, a
// one-shot plays to its last sample, and pitch resamples (pitch 2 plays twice as fast). Every voice
// fades in over 2 ms and a stopped one fades out over 2 ms, so no start or stop clicks. Ambiences
// scatter their events at random times and pitches while they loop. An effect started many times over
// is heard a few times at most. A soft limiter on the sum keeps
// loud moments under full scale without clipping.
#include "runtime/audio.h"
#include "runtime/random.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rt {

class SoundBank;

class Mixer {
  public:
    static constexpr int rate = 48000;
    static constexpr int channels = 2;
    static constexpr int frames_per_tick = rate / 60;
    static constexpr int fade_frames = rate / 500; // 2 ms
    // The limiter leaves samples under `limit` alone and never lets one reach `ceiling`.
    static constexpr float limit = 0.8f;
    static constexpr float ceiling = 0.95f;
    // A one-shot starts at most once in a block, and no more than this many copies of it sound at once;
    // the ones past that are not heard.
    static constexpr int max_copies = 3;

    // `seed` starts the random numbers that place the ambiences' events.
    explicit Mixer(SoundBank& bank, std::uint64_t seed = 1) : bank_(bank), seed_(seed) {}

    // Writes `frames` stereo frames (2 × frames values) into out, overwriting it.
    void render(const Audio& audio, float* out, int frames);
    void render(const Audio& audio, std::int16_t* out, int frames);

    // A voice was stopped: it fades out over the next 2 ms. Audio calls these.
    void release(VoiceId v);
    void release_all();

  private:
    struct Event {
        std::size_t kind = 0;
        double position = 0, pitch = 1, gain = 1;
        long delay = 0; // samples into the block before it starts
    };
    struct Track {
        std::string name;
        bool looping = false;
        double pitch = 1;
        double position = 0; // in source samples
        double gain = 0;     // the gain the last block ended on
        double fade = 0;     // 0 to 1: the start's fade in, a stop's fade out
        bool released = false;
        bool finished = false;
        Random random;
        std::vector<double> next_event; // samples from the block's start to each kind's next event
        std::vector<Event> events;
    };
    void mix(Track& t, double target, float* out, int frames);
    void mix_events(Track& t, float* out, int frames);
    void schedule_events(Track& t, int frames);
    void limit_block(float* out, int frames);

    SoundBank& bank_;
    std::uint64_t seed_;
    std::map<VoiceId, Track> tracks_; // by voice id, so the sum is made in one order
    std::vector<float> scratch_, envelope_;
    double limiter_ = 0; // the limiter's follower of the peak level
};

} // namespace rt
