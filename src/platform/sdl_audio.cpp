/*
 * Opens an SDL device, has a mixer render into its queue, and takes both down again. feed() does
 * nothing until open() has succeeded; with no callback to ask for samples, it has to be called
 * regularly or the queue runs dry.
 */
#include "platform/sdl_audio.h"

#include <algorithm>

namespace platform {

int audio_frames_to_queue(int queued, int depth) {
    // With a depth of 3000, 1000 queued asks for 2000 and 3500 queued asks for 0; depth must not
    // be negative.
    return std::clamp(depth - queued, 0, depth);
}

AudioOut::~AudioOut() {
    close();
}

bool AudioOut::open(rt::Audio& audio, rt::SoundBank& bank, std::uint64_t seed, std::string& error) {
    close();
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = rt::Mixer::rate;
    want.format = AUDIO_F32SYS;
    want.channels = rt::Mixer::channels;
    want.samples = 1024;
    want.callback = nullptr; // queued from the game thread
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts if the device differs
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    mixer_ = std::make_unique<rt::Mixer>(bank, seed);
    audio_ = &audio;
    audio.attach_mixer(mixer_.get());
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOut::feed(const rt::Audio& audio) {
    if (!device_ || !mixer_) return;
    constexpr int bytes_per_frame = rt::Mixer::channels * static_cast<int>(sizeof(float));
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / bytes_per_frame);
    int n = audio_frames_to_queue(queued, depth_frames * rt::Mixer::frames_per_tick);
    if (n <= 0) return;
    buffer_.resize(static_cast<std::size_t>(n) * rt::Mixer::channels);
    mixer_->render(audio, buffer_.data(), n);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(n * bytes_per_frame));
}

void AudioOut::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    // Detached before mixer_ is freed, so the Audio keeps no dangling pointer, and only if its
    // mixer is still this one. The Audio must live until close() has run.
    if (audio_ && audio_->mixer() == mixer_.get()) audio_->attach_mixer(nullptr);
    audio_ = nullptr;
    mixer_.reset();
}

} // namespace platform
