#pragma once
// Sound synthesis: short effects from a handful of parameters, and generated loops (music tracks
// built from a tempo, a key and a few patterned voices; ambience beds of filtered noise and hum, with
// the notes of their occasional chirps and drips for the mixer to scatter). Loops are levelled to a
// loudness. Output is mono float at `synth_rate`, always the same for the same parameters.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

constexpr int synth_rate = 48000;

enum class Wave { square, saw, sine, noise, triangle };

// Parses "square", "saw", "sine", "noise" or "triangle"; false for anything else.
bool parse_wave(const std::string& text, Wave& out);

// One effect: a note (attack, sustain, decay) whose frequency slides from `freq` to `freq_end`,
// optionally stepped through an arpeggio, wobbled by vibrato and played `repeat` times.
struct SfxParams {
    Wave wave = Wave::square;
    double freq = 440;                                  // Hz at the start
    double freq_end = -1;                               // Hz at the end of the slide; < 0 means no slide
    double slide = -1;                                  // seconds the slide takes; < 0 means the whole note
    double vibrato = 0;                                 // depth in semitones
    double vibrato_rate = 6;                            // Hz
    double attack = 0.005, sustain = 0.05, decay = 0.1; // seconds
    double volume = 0.5;
    std::vector<double> arpeggio; // semitone offsets stepped through in turn
    double arpeggio_step = 0.05;  // seconds per arpeggio note
    int repeat = 1;               // times the note is played
    double repeat_gap = 0;        // seconds of silence between repeats
    double repeat_shift = 0;      // semitones added on every repeat
    double duty = 0.5;            // square wave: fraction of the period spent high
    double lowpass = 0;           // Hz; 0 = no filter
    std::vector<double> formants; // Hz of the resonances that shape the wave, lowest first (a vowel)
    // Made to be looped: each note holds whole periods of its wave and vibrato, and the filter runs
    // on across the seam, so the end joins the start without a click.
    bool loop = false;
    // Short-term LUFS the effect is levelled to (its volume then sets only its shape), its true peak
    // kept under effect_peak_dbtp.
    std::optional<double> loudness;
};

// How loud an effect sounds by its role, as short-term LUFS of the effect alone: small sounds (steps,
// landings, pick-ups, menu ticks), medium ones (springs, doors, hits, throws) and big events
// (explosions, death, stars, a boss's hit, unlocks), all under the music's loudest moments but the
// big ones. No effect goes over effect_peak_dbtp.
constexpr double small_loudness = -22, medium_loudness = -19, big_loudness = -16;
constexpr double effect_peak_dbtp = -1.5;

// How narrow an effect's formants are.
constexpr double formant_q = 5;

// Length in seconds of the effect, equal to the synthesized sample count / synth_rate.
double sfx_length(const SfxParams& p);
std::vector<float> synth_sfx(const SfxParams& p);

// One pitched voice of a track.
struct MusicVoice {
    Wave wave = Wave::square;
    double level = 0; // 0 = voice absent
    double duty = 0.5;
    int octave = 4; // octave of the key's root the voice sits in
};

// Occasional short sounds scattered over an ambience (chirps, drips, clanks). They are not part of the
// loop: the mixer places them at random times and pitches while the ambience plays.
struct MusicEvents {
    Wave wave = Wave::sine;
    double level = 0;
    double rate = 0.5;                   // events per second on average
    double freq = 2000, freq_end = 2500; // Hz, slid over one note
    double length = 0.08;                // seconds per note
    int notes = 1;                       // most notes per event (each event has 1 to this many)
    double spread = 4;                   // semitones of random pitch change per event
};

// Loudness of a music track and of an ambience bed, in LUFS as heard at gain 1: the music sits well
// under full scale and the beds under the music, so effects stand out over both.
constexpr double song_loudness = -20;
constexpr double bed_loudness = -30;

struct MusicParams {
    double tempo = 120; // beats per minute
    int beats = 4;      // beats per bar
    int bars = 8;
    double seconds = 0; // > 0: loop length in seconds instead of bars (ambience beds)
    std::string key = "C";
    std::string scale = "major";
    std::uint32_t seed = 1;
    std::optional<double> loudness; // LUFS; song_loudness or bed_loudness when not given
    MusicVoice bass, lead, pad;
    double drums = 0; // level of the noise drum kit; 0 = none
    // Ambience layers.
    double bed = 0;             // level of the filtered noise bed
    double bed_lowpass = 600;   // Hz
    double bed_sway = 0.1;      // Hz of the slow swell of the bed
    double bed_swell = 1.0 / 3; // how deep the swell is: 0 steady, 1 from silence to twice the mean
    double bed_highpass = 0;    // Hz; 0 = none (a hiss of wind instead of a rumble)
    double hum = 0;             // level of a steady hum
    double hum_freq = 60;       // Hz
    std::vector<MusicEvents> events;
};

// One kind of event of an ambience, ready to play: a single note at its own pitch, already at the
// loop's level.
struct AmbientEvent {
    std::vector<float> note;
    double rate = 0;   // events per second on average
    int notes = 1;     // most notes per event
    double spread = 0; // semitones of random pitch per event
    double gap = 0;    // seconds from one note's start to the next
};

struct MusicLoop {
    std::vector<float> samples;
    std::vector<AmbientEvent> events;
};

// Whether `key` names a note ("C", "F#", "Bb") and `scale` a known scale.
bool valid_key(const std::string& key);
bool valid_scale(const std::string& scale);

// Length in seconds of one pass of the loop, equal to the synthesized sample count / synth_rate.
double music_length(const MusicParams& p);
// The loop, levelled to its loudness; its end joins its start without a click.
MusicLoop synth_music(const MusicParams& p);

} // namespace rt
