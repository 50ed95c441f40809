#pragma once
// The audio device: fed once a frame from the game thread with what the mixer makes of the world's
// voices. Without a device the game runs silent.
#include "runtime/audio.h"
#include "runtime/mixer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Sample frames to queue now so that `queued` reaches `depth` frames of samples (never more than that).
int audio_frames_to_queue(int queued, int depth);

class AudioOut {
  public:
    AudioOut() = default;
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Opens the default device at the mixer's rate and attaches the mixer to `audio`; `seed` places the
    // ambiences' events. False, with the reason, when there is no device; the game then runs silent.
    bool open(rt::Audio& audio, rt::SoundBank& bank, std::uint64_t seed, std::string& error);
    // Tops the device's queue up to about three frames of sound.
    void feed(const rt::Audio& audio);
    void close();
    bool is_open() const { return device_ != 0; }

    // The queue is kept this many game frames deep: enough to ride out a late frame, short enough that a
    // sound starts with its cause.
    static constexpr int depth_frames = 3;

  private:
    SDL_AudioDeviceID device_ = 0;
    rt::Audio* audio_ = nullptr;
    std::unique_ptr<rt::Mixer> mixer_;
    std::vector<float> buffer_;
};

} // namespace platform
