#include "runtime/synth.h"

#include "runtime/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rt {

namespace {

constexpr double two_pi = 6.283185307179586;

// The synthesizer's own generator, so that making a sound never disturbs the game's random numbers.
struct Rng {
    std::uint32_t state;
    explicit Rng(std::uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        if (state == 0) state = 1;
    }
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double uniform() { return next() / 4294967296.0; } // [0, 1)
    int range(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
    }
    double bipolar() { return uniform() * 2 - 1; }
};

// sin(2π x) for x in [0, 1), from a table: synthesis makes millions of these per loop.
double sine(double x) {
    constexpr int size = 4096;
    static const std::vector<double> table = [] {
        std::vector<double> t(size + 1);
        for (int i = 0; i <= size; ++i)
            t[static_cast<std::size_t>(i)] = std::sin(two_pi * i / size);
        return t;
    }();
    const double pos = x * size;
    const auto i = std::min(static_cast<std::size_t>(pos), static_cast<std::size_t>(size - 1));
    return table[i] + (table[i + 1] - table[i]) * (pos - static_cast<double>(i));
}

double wrap01(double x) {
    return x - std::floor(x);
}

// The correction that rounds off a jump of 2 in a wave at phase 0, spread over one sample either side,
// so that square and saw waves carry no harmonics past the Nyquist limit to fold back as noise.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

struct Oscillator {
    Wave wave = Wave::square;
    double duty = 0.5;
    double phase = 0;
    double held = 0; // current noise value
    Rng rng{7};

    double next(double freq) {
        double v = 0;
        const double dt = std::clamp(freq / synth_rate, 1e-9, 0.5);
        switch (wave) {
        case Wave::square: {
            v = (phase < duty ? 1 : -1) + blep(phase, dt) - blep(wrap01(phase - duty + 1), dt);
            // A pulse narrower or wider than half spends longer on one side: take that offset away,
            // keeping the wave's swing (and so what is heard of it) as it was.
            v -= 2 * duty - 1;
            break;
        }
        case Wave::saw:
            v = 2 * phase - 1 - blep(phase, dt);
            break;
        case Wave::sine:
            v = sine(phase);
            break;
        case Wave::triangle:
            v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
            break;
        case Wave::noise:
            v = held;
            break;
        }
        double before = phase;
        phase += freq / synth_rate;
        // Noise takes a new value twice per period, so its frequency sets its colour.
        if (wave == Wave::noise && (phase >= 1 || (before < 0.5 && phase >= 0.5))) held = rng.bipolar();
        phase -= std::floor(phase);
        return v;
    }
};

struct Lowpass {
    double a = 1, y = 0;
    explicit Lowpass(double cutoff) {
        if (cutoff > 0) a = 1 - std::exp(-two_pi * cutoff / synth_rate);
    }
    double next(double x) { return y += a * (x - y); }
};

// A resonance that passes a band around `freq` (its peak at unit gain), `q` setting how narrow: the
// formants that make a voice's vowels.
struct Bandpass {
    double b0 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    Bandpass(double freq, double q) {
        const double w = two_pi * std::min(freq, 0.45 * synth_rate) / synth_rate;
        const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double next(double x) {
        const double y = b0 * x + z1;
        z1 = -a1 * y + z2;
        z2 = -b0 * x - a2 * y;
        return y;
    }
};

long samples_of(double seconds) {
    return std::max(0L, std::lround(seconds * synth_rate));
}

double semis(double s) {
    return std::pow(2.0, s / 12.0);
}

double midi_freq(double note) {
    return 440.0 * semis(note - 69);
}

const std::array<const char*, 12> note_names = {"C",  "C#", "D",  "D#", "E",  "F",
                                                "F#", "G",  "G#", "A",  "A#", "B"};

int key_class(const std::string& key) {
    if (key.empty() || key.size() > 2) return -1;
    int pc = -1;
    for (int i = 0; i < 12; ++i)
        if (key[0] == note_names[static_cast<std::size_t>(i)][0] &&
            note_names[static_cast<std::size_t>(i)][1] == 0)
            pc = i;
    if (pc < 0) return -1;
    if (key.size() == 2) {
        if (key[1] == '#') return (pc + 1) % 12;
        if (key[1] == 'b') return (pc + 11) % 12;
        return -1;
    }
    return pc;
}

struct Scale {
    const char* name;
    std::vector<int> steps;
};

const std::vector<Scale>& scales() {
    static const std::vector<Scale> all = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},          {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},         {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},         {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonic_minor", {0, 2, 3, 5, 7, 8, 11}}, {"pentatonic", {0, 2, 4, 7, 9}},
        {"minor_pentatonic", {0, 3, 5, 7, 10}},
    };
    return all;
}

const Scale* find_scale(const std::string& name) {
    for (const auto& s : scales())
        if (name == s.name) return &s;
    return nullptr;
}

// Semitones above the root of a scale degree (degrees past the scale's size climb octaves).
int degree_semis(const Scale& scale, int degree) {
    int n = static_cast<int>(scale.steps.size());
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int idx = degree - octave * n;
    return scale.steps[static_cast<std::size_t>(idx)] + 12 * octave;
}

// A loop buffer that notes are added into; writes past the end wrap to the start, so tails that
// ring over the loop point are heard at its beginning.
struct Loop {
    std::vector<float> data;
    std::size_t wrap(long i) const {
        const long n = static_cast<long>(data.size());
        i %= n;
        return static_cast<std::size_t>(i < 0 ? i + n : i);
    }
};

struct Note {
    Wave wave = Wave::square;
    double duty = 0.5;
    double freq = 440, freq_end = -1; // slide over the held part when freq_end > 0
    double level = 0.5;
    double attack = 0.005, hold = 0.1, release = 0.05; // seconds
    double fade = 0.3;                                 // fraction the level sinks over the held part
    double lowpass = 0;                                // Hz
    std::uint32_t noise_seed = 7;
};

void add_note(Loop& loop, long start, const Note& n) {
    Oscillator osc;
    osc.wave = n.wave;
    osc.duty = n.duty;
    osc.rng = Rng(n.noise_seed);
    osc.held = osc.rng.bipolar();
    Lowpass lp(n.lowpass);
    long a = samples_of(n.attack), h = std::max(samples_of(n.hold), a), r = samples_of(n.release);
    long total = h + r;
    if (loop.data.empty()) return;
    double f = n.freq;
    // The slide as a constant factor per sample: the same curve as a power of time, without pow().
    const double glide =
        n.freq_end > 0 ? std::pow(n.freq_end / n.freq, 1.0 / static_cast<double>(std::max(1L, h))) : 1;
    std::size_t at = loop.wrap(start);
    for (long i = 0; i < total; ++i, at = at + 1 == loop.data.size() ? 0 : at + 1) {
        double env;
        if (i < a)
            env = static_cast<double>(i) / static_cast<double>(a);
        else if (i < h)
            env = 1 - n.fade * static_cast<double>(i - a) / static_cast<double>(std::max(1L, h - a));
        else
            env = (1 - n.fade) * (1 - static_cast<double>(i - h) / static_cast<double>(std::max(1L, r)));
        double v = osc.next(f);
        if (i < h) f *= glide;
        if (n.lowpass > 0) v = lp.next(v);
        loop.data[at] += static_cast<float>(v * env * n.level);
    }
}

// The drum kit: a falling sine for the kick, noise with a little body for the snare, short bright
// noise for the hats.
void add_kick(Loop& loop, long start, double level) {
    Note n;
    n.wave = Wave::sine;
    n.freq = 150;
    n.freq_end = 45;
    n.level = level;
    n.attack = 0.002;
    n.hold = 0.09;
    n.release = 0.06;
    n.fade = 0.4;
    add_note(loop, start, n);
}

// Noise with a sharp attack: the rattle of the snare and the hats.
Note noise_burst(double freq, double level, double hold, double release, std::uint32_t seed) {
    Note n;
    n.wave = Wave::noise;
    n.freq = freq;
    n.level = level;
    n.attack = 0.001;
    n.hold = hold;
    n.release = release;
    n.noise_seed = seed;
    return n;
}

void add_snare(Loop& loop, long start, double level, std::uint32_t seed) {
    Note rattle = noise_burst(5000, level * 0.7, 0.03, 0.1, seed);
    rattle.fade = 0.5;
    rattle.lowpass = 6000;
    add_note(loop, start, rattle);
    Note body;
    body.wave = Wave::triangle;
    body.freq = 190;
    body.freq_end = 150;
    body.level = level * 0.4;
    body.attack = 0.001;
    body.hold = 0.03;
    body.release = 0.05;
    add_note(loop, start, body);
}

void add_hat(Loop& loop, long start, double level, std::uint32_t seed) {
    add_note(loop, start, noise_burst(12000, level * 0.25, 0.01, 0.025, seed));
}

// A beat's rhythm on a grid of four steps: 'x' starts a note.
using Cell = std::array<bool, 4>;
Cell cell(const char* s) {
    return {s[0] == 'x', s[1] == 'x', s[2] == 'x', s[3] == 'x'};
}

void compose_song(Loop& loop, const MusicParams& p, const Scale& scale, int root_pc, Rng& rng) {
    const double beat = 60.0 * synth_rate / p.tempo; // samples per beat
    const double step = beat / 4;
    const int beats = std::max(1, p.beats);
    const int bars = std::max(1, p.bars);
    const int steps_per_bar = beats * 4;
    auto at = [&](int bar, int s) { return std::lround((bar * steps_per_bar + s) * step); };
    auto pitch = [&](int octave, int degree) {
        return midi_freq(12 * (octave + 1) + root_pc + degree_semis(scale, degree));
    };

    // Chords, as scale degrees of their roots, one per bar, repeating every four bars.
    static const std::array<std::array<int, 4>, 6> progressions = {
        {{0, 3, 4, 0}, {0, 5, 3, 4}, {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 3, 0, 4}, {0, 2, 3, 4}}};
    const auto& prog = progressions[static_cast<std::size_t>(rng.range(0, 5))];
    auto chord_root = [&](int bar) { return prog[static_cast<std::size_t>(bar % 4)]; };

    if (p.pad.level > 0) {
        for (int bar = 0; bar < bars; ++bar)
            for (int k = 0; k < 3; ++k) {
                Note n;
                n.wave = p.pad.wave;
                n.duty = p.pad.duty;
                n.freq = pitch(p.pad.octave, chord_root(bar) + 2 * k);
                n.level = p.pad.level * 0.5;
                n.attack = beat / synth_rate * 0.5;
                n.hold = beats * beat / synth_rate;
                n.release = beat / synth_rate * 0.5;
                n.fade = 0.2;
                n.lowpass = 1800;
                add_note(loop, at(bar, 0), n);
            }
    }

    if (p.bass.level > 0) {
        static const std::array<const char*, 4> bass_cells = {"x...", "x.x.", "x..x", "x.xx"};
        std::vector<Cell> pattern;
        for (int b = 0; b < beats; ++b)
            pattern.push_back(cell(bass_cells[static_cast<std::size_t>(rng.range(0, 3))]));
        pattern[0][0] = true;
        const int walk = rng.range(0, 2); // how the bass moves off the root: octave, fifth or both
        for (int bar = 0; bar < bars; ++bar) {
            std::vector<int> hits;
            for (int s = 0; s < steps_per_bar; ++s)
                if (pattern[static_cast<std::size_t>(s / 4)][static_cast<std::size_t>(s % 4)])
                    hits.push_back(s);
            for (std::size_t h = 0; h < hits.size(); ++h) {
                int next = h + 1 < hits.size() ? hits[h + 1] : steps_per_bar;
                int degree = chord_root(bar);
                double octave_up = 0;
                if (h % 2 == 1) {
                    if (walk == 0 || (walk == 2 && h % 4 == 1))
                        octave_up = 12;
                    else
                        degree += 4;
                }
                Note n;
                n.wave = p.bass.wave;
                n.duty = p.bass.duty;
                n.freq = pitch(p.bass.octave, degree) * semis(octave_up);
                n.level = p.bass.level;
                n.attack = 0.004;
                n.hold = (next - hits[h]) * step / synth_rate * 0.8;
                n.release = 0.03;
                n.fade = 0.35;
                add_note(loop, at(bar, hits[h]), n);
            }
        }
    }

    if (p.lead.level > 0) {
        // Two two-bar phrases A and B, laid out A A' B A so the loop has a shape to it.
        static const std::array<const char*, 7> lead_cells = {"x...", "x.x.", "xxx.", "x.xx",
                                                              "....", "x..x", "xx.x"};
        auto phrase = [&](Rng& r) {
            std::vector<int> degrees(static_cast<std::size_t>(2 * steps_per_bar), -1000);
            int degree = r.range(0, 4);
            for (int b = 0; b < 2 * beats; ++b) {
                Cell c = cell(lead_cells[static_cast<std::size_t>(r.range(0, 6))]);
                if (b == 2 * beats - 1) c = cell("x...");
                for (int s = 0; s < 4; ++s)
                    if (c[static_cast<std::size_t>(s)]) {
                        degree = std::clamp(degree + r.range(-2, 2), -2, 9);
                        degrees[static_cast<std::size_t>(b * 4 + s)] = degree;
                    }
            }
            return degrees;
        };
        std::vector<int> a = phrase(rng), b = phrase(rng), a2 = a;
        for (int s = steps_per_bar * 2 - 4; s < steps_per_bar * 2; ++s) // A' ends differently
            if (a2[static_cast<std::size_t>(s)] > -1000) a2[static_cast<std::size_t>(s)] += rng.range(-2, 2);
        const std::array<const std::vector<int>*, 4> form = {&a, &a2, &b, &a};
        std::vector<int> line;
        for (int bar = 0; bar < bars; bar += 2) {
            const auto& ph = *form[static_cast<std::size_t>((bar / 2) % 4)];
            for (int s = 0; s < 2 * steps_per_bar && (bar + s / steps_per_bar) < bars; ++s)
                line.push_back(ph[static_cast<std::size_t>(s)]);
        }
        for (std::size_t s = 0; s < line.size(); ++s) {
            if (line[s] <= -1000) continue;
            std::size_t next = s + 1;
            while (next < line.size() && line[next] <= -1000 && next - s < 8)
                ++next;
            int bar = static_cast<int>(s) / steps_per_bar;
            int degree = line[s];
            // Notes on the beat move to the nearest tone of the bar's chord, so the line fits it.
            if (s % 4 == 0) {
                const int size = static_cast<int>(scale.steps.size());
                for (int d : {0, -1, 1}) {
                    int rel = ((degree + d - chord_root(bar)) % size + size) % size;
                    if (rel == 0 || rel == 2 || rel == 4) {
                        degree += d;
                        break;
                    }
                }
            }
            Note n;
            n.wave = p.lead.wave;
            n.duty = p.lead.duty;
            n.freq = pitch(p.lead.octave, degree);
            n.level = p.lead.level * 0.6;
            n.attack = 0.006;
            n.hold = static_cast<double>(next - s) * step / synth_rate * 0.85;
            n.release = 0.04;
            n.fade = 0.4;
            add_note(loop, std::lround(static_cast<double>(s) * step), n);
        }
    }

    if (p.drums > 0) {
        const bool busy = rng.range(0, 1) == 1;
        for (int bar = 0; bar < bars; ++bar)
            for (int b = 0; b < beats; ++b) {
                std::uint32_t seed = static_cast<std::uint32_t>(bar * 64 + b * 4 + 1);
                if (b % 2 == 0)
                    add_kick(loop, at(bar, b * 4), p.drums);
                else
                    add_snare(loop, at(bar, b * 4), p.drums, seed);
                add_hat(loop, at(bar, b * 4 + 2), p.drums, seed + 2);
                if (busy && b == beats - 1) add_kick(loop, at(bar, b * 4 + 2), p.drums * 0.8);
                if (bar == bars - 1 && b == beats - 1)
                    for (int s = 1; s < 4; ++s)
                        add_snare(loop, at(bar, b * 4 + s), p.drums * 0.6, seed + 3u + s);
            }
    }
}

// One note of an ambience's event kind, at the event's own pitch; the mixer picks the times, counts
// and pitches as the ambience plays.
std::vector<float> event_note(const MusicEvents& e) {
    Note n;
    n.wave = e.wave;
    n.freq = e.freq;
    n.freq_end = e.freq_end;
    n.level = e.level;
    n.attack = std::min(0.005, e.length / 4);
    n.hold = e.length * 0.7;
    n.release = e.length * 0.3;
    n.fade = 0.3;
    Loop out;
    out.data.assign(static_cast<std::size_t>(samples_of(n.hold) + samples_of(n.release)), 0.0f);
    add_note(out, 0, n);
    return std::move(out.data);
}

void add_bed(Loop& loop, const MusicParams& p, Rng& rng) {
    const std::size_t n = loop.data.size();
    std::vector<double> noise(n);
    for (auto& v : noise)
        v = rng.bipolar();
    // Two passes through the filters, keeping the second, so the filtered noise runs on across the
    // loop point as if the loop had always been playing.
    Lowpass a(p.bed_lowpass), b(p.bed_lowpass), low_a(p.bed_highpass), low_b(p.bed_highpass);
    std::vector<double> out(n);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            double v = b.next(a.next(noise[i]));
            if (p.bed_highpass > 0) {
                v -= low_a.next(v);
                v -= low_b.next(v);
            }
            out[i] = v;
        }
    double peak = 0;
    for (double v : out)
        peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    const double seconds = static_cast<double>(n) / synth_rate;
    // A whole number of swells per loop, so the bed joins up.
    const double sway = std::max(1.0, std::round(p.bed_sway * seconds)) / seconds;
    for (std::size_t i = 0; i < n; ++i) {
        double swell = 1 + p.bed_swell * sine(wrap01(sway * static_cast<double>(i) / synth_rate));
        loop.data[i] += static_cast<float>(out[i] / peak * p.bed * swell);
    }
}

void add_hum(Loop& loop, const MusicParams& p) {
    const std::size_t n = loop.data.size();
    const double seconds = static_cast<double>(n) / synth_rate;
    const double f = std::max(1.0, std::round(p.hum_freq * seconds)) / seconds;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / synth_rate;
        loop.data[i] +=
            static_cast<float>(p.hum * (sine(wrap01(f * t)) * 0.75 + sine(wrap01(2 * f * t)) * 0.25));
    }
}

} // namespace

bool parse_wave(const std::string& text, Wave& out) {
    static const std::array<std::pair<const char*, Wave>, 5> names = {{{"square", Wave::square},
                                                                       {"saw", Wave::saw},
                                                                       {"sine", Wave::sine},
                                                                       {"noise", Wave::noise},
                                                                       {"triangle", Wave::triangle}}};
    for (const auto& [name, wave] : names)
        if (text == name) {
            out = wave;
            return true;
        }
    return false;
}

bool valid_key(const std::string& key) {
    return key_class(key) >= 0;
}
bool valid_scale(const std::string& scale) {
    return find_scale(scale) != nullptr;
}

namespace {
long note_samples(const SfxParams& p) {
    return std::max(1L, samples_of(p.attack + p.sustain + p.decay));
}
long sfx_samples(const SfxParams& p) {
    int repeat = std::max(1, p.repeat);
    return repeat * note_samples(p) + (repeat - 1) * samples_of(p.repeat_gap);
}
long music_samples(const MusicParams& p) {
    if (p.seconds > 0) return std::max(1L, samples_of(p.seconds));
    return std::max(1L, samples_of(std::max(1, p.bars) * std::max(1, p.beats) * 60.0 / p.tempo));
}
} // namespace

double sfx_length(const SfxParams& p) {
    return static_cast<double>(sfx_samples(p)) / synth_rate;
}

std::vector<float> synth_sfx(const SfxParams& p) {
    std::vector<float> out(static_cast<std::size_t>(sfx_samples(p)), 0.0f);
    const long note = note_samples(p), gap = samples_of(p.repeat_gap);
    const double note_len = static_cast<double>(note) / synth_rate;
    const double slide = p.slide > 0 ? p.slide : note_len;
    const long a = samples_of(p.attack), s = samples_of(p.sustain);
    const long d = std::max(1L, note - a - s);
    // A loop's vibrato swings a whole number of times per note.
    double vibrato_rate = p.vibrato_rate;
    if (p.loop && p.vibrato > 0) vibrato_rate = std::max(1.0, std::round(vibrato_rate * note_len)) / note_len;
    Oscillator osc;
    osc.wave = p.wave;
    osc.duty = std::clamp(p.duty, 0.01, 0.99);
    osc.held = osc.rng.bipolar();
    std::vector<double> freqs(static_cast<std::size_t>(note)), envelope(out.size(), 0.0);
    for (int r = 0; r < std::max(1, p.repeat); ++r) {
        const long base = r * (note + gap);
        double cycles = 0;
        for (long i = 0; i < note; ++i) {
            const double t = static_cast<double>(i) / synth_rate;
            double f = p.freq;
            if (p.freq_end > 0 && p.freq > 0)
                f = p.freq * std::pow(p.freq_end / p.freq, std::min(1.0, t / slide));
            double shift = r * p.repeat_shift + p.vibrato * sine(wrap01(vibrato_rate * t));
            if (!p.arpeggio.empty() && p.arpeggio_step > 0) {
                auto idx = static_cast<std::size_t>(t / p.arpeggio_step) % p.arpeggio.size();
                shift += p.arpeggio[idx];
            }
            freqs[static_cast<std::size_t>(i)] = f * semis(shift);
            cycles += freqs[static_cast<std::size_t>(i)] / synth_rate;
        }
        // A loop's note holds whole periods, so the wave ends where it began.
        if (p.loop && cycles > 0) {
            const double tune = std::max(1.0, std::round(cycles)) / cycles;
            for (double& f : freqs)
                f *= tune;
        }
        // A loop starts (and so ends) away from the wave's edges, on a ramp or a flat.
        osc.phase = !p.loop ? 0 : p.wave == Wave::saw ? 0.5 : p.wave == Wave::square ? osc.duty / 2 : 0;
        for (long i = 0; i < note; ++i) {
            double env;
            if (i < a)
                env = static_cast<double>(i) / static_cast<double>(a);
            else if (i < a + s)
                env = 1;
            else
                env = 1 - static_cast<double>(i - a - s) / static_cast<double>(d);
            envelope[static_cast<std::size_t>(base + i)] = env;
            out[static_cast<std::size_t>(base + i)] =
                static_cast<float>(osc.next(freqs[static_cast<std::size_t>(i)]) * env * p.volume);
        }
    }
    // Slow noise leaves an offset over a short note: take it out in the shape of the envelope, so the
    // effect still starts and ends in silence.
    double offset = 0, weight = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        offset += out[i];
        weight += envelope[i];
    }
    if (weight > 0)
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] -= static_cast<float>(offset / weight * envelope[i]);
    if (!p.formants.empty()) {
        // The formants side by side, each a little weaker than the one under it, over a trace of the
        // wave itself. A loop runs them once round first, as the low pass below.
        std::vector<Bandpass> bands;
        for (double f : p.formants)
            bands.emplace_back(f, formant_q);
        auto shape = [&](double x) {
            double y = 0.1 * x, weight = 1;
            for (Bandpass& b : bands) {
                y += weight * b.next(x);
                weight *= 0.7;
            }
            return y;
        };
        if (p.loop)
            for (float v : out)
                shape(v);
        for (auto& v : out)
            v = static_cast<float>(shape(v));
        // The resonances ring on past the note's end: a short fade ends the effect in silence.
        if (!p.loop) {
            const std::size_t fade = std::min<std::size_t>(out.size() / 4, synth_rate / 300);
            for (std::size_t i = 0; i < fade; ++i)
                out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    if (p.lowpass > 0) {
        // A loop is filtered twice round, keeping the second pass, so the filter runs on across the
        // seam as if the loop had always been playing.
        Lowpass lp(p.lowpass);
        if (p.loop)
            for (float v : out)
                lp.next(v);
        for (auto& v : out)
            v = static_cast<float>(lp.next(v));
    }
    if (p.loudness) {
        const double measured = short_term_lufs(out), peak = true_peak_dbtp(out);
        if (measured > -70) {
            const double gain =
                std::pow(10.0, std::min(*p.loudness - measured, effect_peak_dbtp - peak) / 20);
            for (auto& v : out)
                v = static_cast<float>(v * gain);
        }
    }
    return out;
}

double music_length(const MusicParams& p) {
    return static_cast<double>(music_samples(p)) / synth_rate;
}

MusicLoop synth_music(const MusicParams& p) {
    Loop loop;
    loop.data.assign(static_cast<std::size_t>(music_samples(p)), 0.0f);
    const Scale* scale = find_scale(p.scale);
    if (!scale) scale = &scales()[0];
    const int root = std::max(0, key_class(p.key));
    Rng rng(p.seed);
    if (p.tempo > 0) compose_song(loop, p, *scale, root, rng);
    if (p.bed > 0) add_bed(loop, p, rng);
    if (p.hum > 0) add_hum(loop, p);
    MusicLoop out;
    // The events are heard on top of the loop: their power, on average, counts towards its loudness.
    double event_power = 0;
    for (const MusicEvents& e : p.events) {
        if (e.level <= 0 || e.rate <= 0) continue;
        AmbientEvent ev;
        ev.note = event_note(e);
        ev.rate = e.rate;
        ev.notes = std::max(1, e.notes);
        ev.spread = e.spread;
        ev.gap = e.length * 1.4;
        KWeighting k;
        double energy = 0;
        for (float v : ev.note) {
            const double y = k.next(v);
            energy += 2 * y * y;
        }
        // The mixer plays 1 to `notes` notes per event at 0.6 to 1 of the level.
        constexpr double mean_gain_squared = (1 - 0.216) / (3 * 0.4);
        event_power += e.rate * (ev.notes + 1) / 2.0 * mean_gain_squared * energy / synth_rate;
        out.events.push_back(std::move(ev));
    }
    const double target = p.loudness ? *p.loudness : p.seconds > 0 ? bed_loudness : song_loudness;
    const double measured = loudness_lufs(loop.data);
    const double loop_power = measured > -70 ? std::pow(10.0, (measured + 0.691) / 10) : 0;
    const double power = loop_power + event_power;
    float peak = 0;
    for (float v : loop.data)
        peak = std::max(peak, std::abs(v));
    for (const AmbientEvent& e : out.events)
        for (float v : e.note)
            peak = std::max(peak, std::abs(v));
    if (power > 0 && peak > 0) {
        // Levelled to the loudness, but never past the headroom the mix keeps.
        constexpr double max_peak = 0.9;
        const double gain =
            std::min(std::sqrt(std::pow(10.0, (target + 0.691) / 10) / power), max_peak / peak);
        for (auto& v : loop.data)
            v = static_cast<float>(v * gain);
        for (AmbientEvent& e : out.events)
            for (auto& v : e.note)
                v = static_cast<float>(v * gain);
    }
    out.samples = std::move(loop.data);
    return out;
}

} // namespace rt
