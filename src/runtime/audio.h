#pragma once
// Sound: named sounds and music tracks, voices, per-sound and per-voice gain with fades, pitch, master
// volume. The game talks to `Audio`; what reaches a speaker is decided by the backend the platform
// attaches (the mixer), and every call is recorded so that tests can assert what was played.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

using VoiceId = int; // never 0; -1 = none

struct SoundCall {
    long frame = 0;
    std::string op;   // "play", "loop", "stop", "stop_voice", "stop_all", "gain", "voice_gain", "master"
    std::string name; // sound name ("" for stop_all / master / voice ops without a name)
    double value = 0; // gain or master value where it applies
    double fade_ms = 0;
    VoiceId voice = -1;
};

class Mixer; // fills audio buffers from the voices (runtime/mixer.h)

class Audio {
  public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    VoiceId play(const std::string& name, double gain = 1.0, double pitch = 1.0);
    VoiceId loop(const std::string& name, double gain = 1.0, double pitch = 1.0);
    void stop(const std::string& name); // every voice of the sound
    void stop_voice(VoiceId v);
    void stop_all();
    bool is_playing(const std::string& name) const;
    bool voice_playing(VoiceId v) const;
    // Gain of a sound (all its voices, present and future), reaching `gain` over fade_ms milliseconds.
    void set_gain(const std::string& name, double gain, double fade_ms = 0);
    double gain(const std::string& name) const; // current (possibly fading) gain, 1 when never set
    void set_voice_gain(VoiceId v, double gain, double fade_ms = 0);
    double voice_gain(VoiceId v) const;
    void set_master(double gain);
    double master() const { return master_; }

    // Called at the end of each frame, before its sound is rendered: drops the voices of one-shot
    // sounds whose last sample has been rendered, then advances fades and positions by one frame
    // (1000/60 ms).
    void tick(long frame);

    // What was asked, in order; tests read and clear it.
    const std::vector<SoundCall>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    // Names passed to play() or loop() since the last clear, in order.
    std::vector<std::string> played() const;

    // The mixer that turns voices into samples (owned by the platform; null until it attaches one).
    // It is told of every stop, so that it can fade the voice out.
    void attach_mixer(Mixer* mixer) { mixer_ = mixer; }
    Mixer* mixer() const { return mixer_; }

    struct Voice {
        VoiceId id = -1;
        std::string name;
        bool looping = false;
        double gain = 1, target_gain = 1, gain_step = 0;
        double pitch = 1;
        double position = 0; // seconds rendered, counting the frame in progress (for one-shot expiry)
    };
    const std::vector<Voice>& voices() const { return voices_; }

  private:
    struct SoundGain {
        std::string name;
        double gain = 1, target = 1, step = 0;
    };
    VoiceId start(const std::string& name, bool looping, double gain, double pitch);
    template <class Pred> void release_if(Pred pred);
    SoundGain* sound_gain(const std::string& name);
    const SoundGain* sound_gain(const std::string& name) const;
    void record(const std::string& op, const std::string& name, double value = 0, double fade = 0,
                VoiceId v = -1);

    std::vector<Voice> voices_;
    std::vector<SoundGain> gains_;
    std::vector<SoundCall> calls_;
    double master_ = 1;
    VoiceId next_voice_ = 1;
    long frame_ = 0;
    Mixer* mixer_ = nullptr;
};

// Length in seconds of a named one-shot sound (from the synthesizer's definitions); 1 s when unknown.
// Set by the audio assets at start-up.
void set_sound_length_lookup(double (*lookup)(const std::string& name));
double sound_length(const std::string& name);

} // namespace rt
