/*
 * Keeps the list of sounding voices, the gains set per sound name and a log of the calls that
 * change them. Playing and looping both add a voice through one path; a stop logs the call, tells
 * the mixer if one is attached, and drops the voice from the list at once. A gain change with a
 * fade only stores a target and a step, and the tick moves gains and positions, so fades and
 * one-shot ends depend on one tick per frame. Gains by name live apart from the voices and outlast
 * them.
 */
#include "runtime/audio.h"

#include "runtime/mixer.h"

#include <algorithm>

namespace rt {

namespace {
double (*g_length_lookup)(const std::string&) = nullptr;
constexpr double frame_ms = 1000.0 / 60.0;
} // namespace

void set_sound_length_lookup(double (*lookup)(const std::string& name)) {
    g_length_lookup = lookup;
}
double sound_length(const std::string& name) {
    return g_length_lookup ? g_length_lookup(name) : 1.0;
}

Audio::Audio() = default;
Audio::~Audio() = default;

// The stamp is the number given to the last tick, so calls made before the first tick carry frame
// 0.
void Audio::record(const std::string& op, const std::string& name, double value, double fade, VoiceId v) {
    calls_.push_back({frame_, op, name, value, fade, v});
}

Audio::SoundGain* Audio::sound_gain(const std::string& name) {
    for (auto& g : gains_)
        if (g.name == name) return &g;
    return nullptr;
}
const Audio::SoundGain* Audio::sound_gain(const std::string& name) const {
    for (auto& g : gains_)
        if (g.name == name) return &g;
    return nullptr;
}

VoiceId Audio::start(const std::string& name, bool looping, double gain, double pitch) {
    Voice v;
    v.id = next_voice_++;
    v.name = name;
    v.looping = looping;
    v.gain = v.target_gain = gain;
    v.pitch = pitch;
    voices_.push_back(v);
    record(looping ? "loop" : "play", name, gain, 0, v.id);
    return v.id;
}

VoiceId Audio::play(const std::string& name, double gain, double pitch) {
    return start(name, false, gain, pitch);
}
VoiceId Audio::loop(const std::string& name, double gain, double pitch) {
    return start(name, true, gain, pitch);
}

void Audio::stop(const std::string& name) {
    record("stop", name);
    release_if([&](const Voice& v) { return v.name == name; });
}

void Audio::stop_voice(VoiceId id) {
    record("stop_voice", "", 0, 0, id);
    release_if([&](const Voice& v) { return v.id == id; });
}

void Audio::stop_all() {
    record("stop_all", "");
    if (mixer_) mixer_->release_all();
    voices_.clear();
}

// The mixer fades a stopped voice out over a moment instead of cutting it off.
template <class Pred> void Audio::release_if(Pred pred) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (!pred(v)) return false;
        if (mixer_) mixer_->release(v.id);
        return true;
    });
}

bool Audio::is_playing(const std::string& name) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.name == name; });
}

bool Audio::voice_playing(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

void Audio::set_gain(const std::string& name, double gain, double fade_ms) {
    record("gain", name, gain, fade_ms);
    SoundGain* g = sound_gain(name);
    if (!g) {
        // A new entry starts at gain 1, the value gain() reports for a sound never set, so a first
        // fade starts from there.
        gains_.push_back({name, 1, 1, 0});
        g = &gains_.back();
    }
    g->target = gain;
    if (fade_ms <= 0) {
        g->gain = gain;
        g->step = 0;
    } else {
        // From 1 to 0 over 500 ms is 30 ticks, a step of -1/30 each. The step is taken from the
        // current gain, so a new fade begun during another goes on without a jump.
        g->step = (gain - g->gain) / (fade_ms / frame_ms);
    }
}

double Audio::gain(const std::string& name) const {
    const SoundGain* g = sound_gain(name);
    return g ? g->gain : 1.0;
}

void Audio::set_voice_gain(VoiceId id, double gain, double fade_ms) {
    record("voice_gain", "", gain, fade_ms, id);
    for (auto& v : voices_)
        if (v.id == id) {
            v.target_gain = gain;
            if (fade_ms <= 0) {
                v.gain = gain;
                v.gain_step = 0;
            } else {
                v.gain_step = (gain - v.gain) / (fade_ms / frame_ms);
            }
        }
}

double Audio::voice_gain(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return v.gain;
    // An ended or unknown voice reads 0, whereas gain() gives 1 for a sound never set.
    return 0;
}

void Audio::set_master(double gain) {
    record("master", "", gain);
    // The log holds the value asked for and master_ the clamped one: 1.5 is recorded as 1.5 but
    // kept as 1.
    master_ = std::clamp(gain, 0.0, 1.0);
}

std::vector<std::string> Audio::played() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.op == "play" || c.op == "loop") out.push_back(c.name);
    return out;
}

namespace {
// A step of 0 means no fade is running. The last step may overshoot, so the value is set to the
// target exactly and the fade ends.
void approach(double& value, double target, double& step) {
    if (step == 0) return;
    value += step;
    if ((step > 0 && value >= target) || (step < 0 && value <= target)) {
        value = target;
        step = 0;
    }
}
} // namespace

void Audio::tick(long frame) {
    frame_ = frame;
    // The tick comes at the end of a frame, before that frame's sound is rendered: a voice whose
    // position has reached its length had its last sample rendered after the frame before.
    // (Half a sample's grace, as the frames' sixtieths of a second add up with rounding.)
    std::erase_if(voices_, [](const Voice& v) {
        return !v.looping && v.position >= sound_length(v.name) - 0.5 / Mixer::rate;
    });
    for (auto& g : gains_)
        approach(g.gain, g.target, g.step);
    for (auto& v : voices_) {
        approach(v.gain, v.target_gain, v.gain_step);
        // Positions advance after the expiry check: a 0.5 s sound at pitch 1 reaches its length on
        // its 30th tick and is dropped on the 31st. At pitch 2 it gets there in 15.
        v.position += v.pitch / 60.0;
    }
}

} // namespace rt
