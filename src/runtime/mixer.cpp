#include "runtime/mixer.h"

#include "runtime/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace rt {

static_assert(Mixer::rate == synth_rate, "the mixer plays the synthesizer's samples without conversion");

namespace {

constexpr double fade_step = 1.0 / Mixer::fade_frames;

double semis(double s) {
    return std::pow(2.0, s / 12.0);
}

// The sample at a fractional position; past the end a loop reads its start and a one-shot silence.
double sample_at(const std::vector<float>& s, double position, bool looping) {
    const auto j = static_cast<std::size_t>(position);
    const double frac = position - static_cast<double>(j);
    double next = 0;
    if (j + 1 < s.size())
        next = s[j + 1];
    else if (looping)
        next = s[0];
    return s[j] + (next - s[j]) * frac;
}

// Seconds to the next event of a kind: on average 1 / rate, never while the last one still sounds.
double event_gap(Random& random, const AmbientEvent& e) {
    const double wait = -std::log(1 - random.random(1.0)) / e.rate;
    return std::max(wait, e.gap * e.notes) * Mixer::rate;
}

} // namespace

void Mixer::release(VoiceId v) {
    if (auto it = tracks_.find(v); it != tracks_.end()) it->second.released = true;
}

void Mixer::release_all() {
    for (auto& [id, t] : tracks_)
        t.released = true;
}

void Mixer::schedule_events(Track& t, int frames) {
    const std::vector<AmbientEvent>& kinds = bank_.events(t.name);
    if (!t.looping || kinds.empty()) return;
    if (t.next_event.size() != kinds.size()) {
        t.next_event.clear();
        for (const AmbientEvent& e : kinds)
            t.next_event.push_back(event_gap(t.random, e) * t.random.random(1.0));
    }
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const AmbientEvent& e = kinds[k];
        while (t.next_event[k] < frames) {
            // Each event its own number of notes, pitch, level and pace.
            const int notes = t.random.irandom_range(1, e.notes);
            const double pitch = semis(t.random.random_range(-e.spread, e.spread));
            const double gain = t.random.random_range(0.6, 1.0);
            const double gap = e.gap * t.random.random_range(0.8, 1.25) * rate;
            for (int n = 0; n < notes; ++n) {
                Event ev;
                ev.kind = k;
                ev.pitch = pitch * semis(t.random.random_range(-0.5, 0.5));
                ev.gain = gain;
                ev.delay = std::lround(t.next_event[k] + n * gap);
                t.events.push_back(ev);
            }
            t.next_event[k] += event_gap(t.random, e);
        }
        t.next_event[k] -= frames;
    }
}

void Mixer::mix_events(Track& t, float* out, int frames) {
    if (t.events.empty()) return;
    const std::vector<AmbientEvent>& kinds = bank_.events(t.name);
    const double pitch = std::clamp(t.pitch, 0.0, 16.0);
    for (Event& e : t.events) {
        const std::vector<float>& s = kinds[e.kind].note;
        for (long i = std::max(0L, e.delay); i < frames; ++i) {
            if (e.position >= static_cast<double>(s.size())) break;
            const auto v = static_cast<float>(sample_at(s, e.position, false) * e.gain *
                                              envelope_[static_cast<std::size_t>(i)]);
            out[2 * i] += v;
            out[2 * i + 1] += v;
            e.position += e.pitch * pitch;
        }
        e.delay = std::max(0L, e.delay - frames);
    }
    std::erase_if(t.events, [&](const Event& e) { return e.position >= kinds[e.kind].note.size(); });
}

void Mixer::mix(Track& t, double target, float* out, int frames) {
    const std::vector<float>& s = bank_.samples(t.name);
    const double n = static_cast<double>(s.size());
    // The gain of each sample: a change of gain spread over the block so that fades and mutes do not
    // click, times the fade of the start or of a stop.
    envelope_.assign(static_cast<std::size_t>(frames), 0.0f);
    const double from = t.gain, step = (target - from) / frames;
    int heard = frames;
    for (int i = 0; i < frames; ++i) {
        t.fade = t.released ? t.fade - fade_step : std::min(1.0, t.fade + fade_step);
        if (t.fade <= 0) {
            t.fade = 0;
            heard = i;
            t.finished = true;
            break;
        }
        envelope_[static_cast<std::size_t>(i)] = static_cast<float>((from + step * (i + 1)) * t.fade);
    }
    t.gain = target;
    schedule_events(t, frames);
    const double pitch = std::clamp(t.pitch, 0.0, 16.0);
    for (int i = 0; i < heard; ++i) {
        if (t.position >= n) {
            if (!t.looping || n == 0) break;
            t.position = std::fmod(t.position, n);
        }
        const auto v =
            static_cast<float>(sample_at(s, t.position, t.looping) * envelope_[static_cast<std::size_t>(i)]);
        out[2 * i] += v;
        out[2 * i + 1] += v;
        t.position += pitch;
    }
    mix_events(t, out, frames);
    if (!t.looping && t.position >= n && t.events.empty()) t.finished = true;
}

void Mixer::limit_block(float* out, int frames) {
    // Follows the peak quickly up and slowly down, and turns the sum down by what it exceeds the
    // limit by; the soft knee above the limit catches what the follower is too slow for.
    const double attack = 1 - std::exp(-1.0 / (0.0005 * rate));
    const double release = 1 - std::exp(-1.0 / (0.15 * rate));
    const double knee = ceiling - limit;
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        const double peak = std::max(std::abs(l), std::abs(r));
        limiter_ += (peak - limiter_) * (peak > limiter_ ? attack : release);
        const double gain = limiter_ > limit ? limit / limiter_ : 1.0;
        for (float* x : {&l, &r}) {
            double v = *x * gain;
            const double a = std::abs(v);
            if (a > limit) v = std::copysign(limit + knee * std::tanh((a - limit) / knee), v);
            *x = static_cast<float>(v);
        }
    }
}

void Mixer::render(const Audio& audio, float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::set<VoiceId> live;
    // The copies of each one-shot still sounding, so that a pile of the same effect (a dozen shards
    // bouncing at once) is heard as a few of it and not as one very loud one.
    std::map<std::string, int> sounding;
    std::set<std::string> started;
    for (const auto& [id, t] : tracks_)
        if (!t.looping && !t.finished) ++sounding[t.name];
    for (const Audio::Voice& v : audio.voices()) {
        live.insert(v.id);
        auto [it, fresh] = tracks_.try_emplace(v.id);
        Track& t = it->second;
        const double target = std::max(0.0, v.gain * audio.gain(v.name) * audio.master());
        if (fresh) {
            t.name = v.name;
            t.looping = v.looping;
            t.gain = target;
            t.random.set_seed(seed_ * 0x9e3779b97f4a7c15ull + static_cast<std::uint64_t>(v.id));
            if (!t.looping && (!started.insert(v.name).second || sounding[v.name] >= max_copies)) {
                // Heard not at all: it stays, played out, while its voice lasts.
                t.position = static_cast<double>(bank_.samples(v.name).size());
                t.finished = true;
            } else if (!t.looping) {
                ++sounding[v.name];
            }
        }
        t.pitch = v.pitch;
        mix(t, target, out, frames);
    }
    // Voices that are gone: a stopped one fades out, a one-shot that ran out in the game's count plays
    // to its last sample, and a loop gone without a stop is faded out all the same.
    for (auto& [id, t] : tracks_) {
        if (live.count(id) || t.finished) continue;
        if (t.looping) t.released = true;
        mix(t, t.gain, out, frames);
    }
    // A one-shot that has played out stays while its voice lasts, so that it is not started again.
    std::erase_if(tracks_, [&](const auto& kv) { return kv.second.finished && !live.count(kv.first); });
    limit_block(out, frames);
}

void Mixer::render(const Audio& audio, std::int16_t* out, int frames) {
    if (frames <= 0) return;
    scratch_.resize(static_cast<std::size_t>(frames) * channels);
    render(audio, scratch_.data(), frames);
    for (std::size_t i = 0; i < scratch_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(scratch_[i] * 32767.0f));
}

} // namespace rt
