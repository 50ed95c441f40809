#include "runtime/data_dir.h"
#include "runtime/loudness.h"
#include "runtime/sound_bank.h"
#include "runtime/sound_measure.h"
#include "runtime/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

rt::MusicParams song(std::uint32_t seed) {
    rt::MusicParams p;
    p.tempo = 120;
    p.bars = 2;
    p.seed = seed;
    p.lead.level = p.bass.level = p.pad.level = 0.5;
    p.drums = 0.5;
    return p;
}

rt::MusicParams bed(std::uint32_t seed) {
    rt::MusicParams p;
    p.seconds = 2;
    p.seed = seed;
    p.bed = 0.6;
    p.bed_lowpass = 100; // smooth enough that a jump at the loop point stands out
    p.hum = 0.2;
    rt::MusicEvents drip;
    drip.level = 0.5;
    p.events.push_back(drip);
    return p;
}

TEST(Synth, SameParametersMakeTheSameSoundAndSeedsDiffer) {
    rt::SfxParams fx;
    fx.wave = rt::Wave::noise;
    fx.freq = 3000;
    fx.freq_end = 500;
    fx.arpeggio = {0, 4, 7};
    EXPECT_EQ(rt::synth_sfx(fx), rt::synth_sfx(fx));
    for (auto make : {song, bed}) {
        EXPECT_EQ(rt::synth_music(make(3)).samples, rt::synth_music(make(3)).samples);
        EXPECT_NE(rt::synth_music(make(3)).samples, rt::synth_music(make(4)).samples);
    }
}

TEST(Synth, LengthsFollowTheParameters) {
    rt::SfxParams fx;
    fx.attack = 0.01;
    fx.sustain = 0.1;
    fx.decay = 0.2;
    fx.repeat = 3;
    fx.repeat_gap = 0.05;
    // Three notes of 0.31 s with two gaps of 0.05 s.
    EXPECT_NEAR(rt::sfx_length(fx), 1.03, 1e-9);
    EXPECT_EQ(rt::synth_sfx(fx).size(), 49440u);

    rt::MusicParams m = song(1);
    m.bars = 8; // 32 beats at 120 per minute
    EXPECT_NEAR(rt::music_length(m), 16.0, 1e-9);
    EXPECT_EQ(rt::synth_music(m).samples.size(), 768000u);
    EXPECT_NEAR(rt::music_length(bed(1)), 2.0, 1e-9);
}

TEST(Synth, LoopsJoinWithoutAClickAtTheirLoudness) {
    struct Case {
        rt::MusicParams params;
        double loudness;
    };
    rt::MusicParams quiet = song(9);
    quiet.loudness = -30;
    for (const Case& c :
         {Case{song(9), rt::song_loudness}, Case{quiet, -30}, Case{bed(9), rt::bed_loudness}}) {
        const std::vector<float> s = rt::synth_music(c.params).samples;
        for (float v : s)
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_LE(sound_test::peak(s), 0.9);
        // The bed's events are heard on top of it, so the loop alone is a little quieter.
        EXPECT_NEAR(rt::loudness_lufs(s), c.loudness, c.params.events.empty() ? 0.1 : 3.0);
        // The step from the last sample back to the first is an ordinary one, not a click.
        EXPECT_LE(std::abs(s.front() - s.back()), 4 * sound_test::mean_step(s));
    }
}

// An effect made to be looped: a saw whose frequency and vibrato do not fit the note a whole number of
// times, through a filter.
TEST(Synth, LoopedEffectJoinsItsStartWithoutAnEdge) {
    rt::SfxParams fx;
    fx.loop = true;
    fx.wave = rt::Wave::saw;
    fx.freq = 73.3;
    fx.vibrato = 1.5;
    fx.vibrato_rate = 15.7;
    fx.attack = fx.decay = 0;
    fx.sustain = 0.5;
    fx.lowpass = 900;
    for (rt::Wave wave : {rt::Wave::saw, rt::Wave::square, rt::Wave::triangle}) {
        fx.wave = wave;
        const std::vector<float> s = rt::synth_sfx(fx);
        EXPECT_LE(std::abs(s.front() - s.back()), 2 * sound_test::mean_step(s)) << static_cast<int>(wave);
        // Played twice over, the seam is no larger a step than the loop has anywhere else.
        std::vector<float> twice = s;
        twice.insert(twice.end(), s.begin(), s.end());
        EXPECT_LE(sound_test::max_step(twice), sound_test::max_step(s) + 1e-6) << static_cast<int>(wave);
    }
}

TEST(Synth, PulseWavesAreCentred) {
    for (double duty : {0.125, 0.25, 0.3, 0.5, 0.75}) {
        rt::SfxParams fx;
        fx.duty = duty;
        fx.freq = 480; // 100 samples a period
        fx.attack = fx.decay = 0;
        fx.sustain = 0.5;
        fx.volume = 1;
        const std::vector<float> s = rt::synth_sfx(fx);
        EXPECT_NEAR(sound_test::mean(s), 0, 1e-3) << "duty " << duty;
        // The swing from low to high stays that of a full-scale wave.
        const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        EXPECT_NEAR(*hi - *lo, 2, 0.05) << "duty " << duty;
    }
}

// A 3100 Hz tone's 15th harmonic (46.5 kHz) would fold back to 1500 Hz; band-limited waves keep it
// far under the tone.
TEST(Synth, SquareAndSawAreBandLimited) {
    for (rt::Wave wave : {rt::Wave::square, rt::Wave::saw}) {
        rt::SfxParams fx;
        fx.wave = wave;
        fx.freq = 3100;
        fx.attack = fx.decay = 0;
        fx.sustain = 1;
        fx.volume = 1;
        const std::vector<float> s = rt::synth_sfx(fx);
        const double tone = sound_test::tone_level(s, 3100), folded = sound_test::tone_level(s, 1500);
        EXPECT_LT(sound_test::db(folded / tone), -45) << static_cast<int>(wave);
    }
}

// An effect given a loudness sounds at it whatever its volume, unless its peak would pass the
// effects' ceiling: a lone click is held under it, quieter than asked.
TEST(Synth, EffectIsLevelledToItsLoudnessUnderThePeak) {
    rt::SfxParams tone;
    tone.wave = rt::Wave::triangle;
    tone.freq = 600;
    tone.sustain = 0.2;
    for (double volume : {0.05, 0.9}) {
        tone.volume = volume;
        tone.loudness = rt::medium_loudness;
        EXPECT_NEAR(rt::short_term_lufs(rt::synth_sfx(tone)), rt::medium_loudness, 0.05) << volume;
    }
    rt::SfxParams click;
    click.wave = rt::Wave::square;
    click.freq = 3000;
    click.attack = 0.0005;
    click.sustain = 0.001;
    click.decay = 0.002;
    click.loudness = -14;
    const std::vector<float> s = rt::synth_sfx(click);
    EXPECT_LT(rt::short_term_lufs(s), -16);
    EXPECT_NEAR(rt::true_peak_dbtp(s), rt::effect_peak_dbtp, 0.05);
}

TEST(SoundBank, MalformedDefinitionFailsNamingFileAndSound) {
    const char* cases[] = {
        R"({"broken": {"sfx": {"wave": "sawtooth"}}})",
        R"({"broken": {"sfx": {"frequency": 440}}})",
        R"({"broken": {"sfx": {"freq": "high"}}})",
        R"({"broken": {"sfx": {"attack": 0, "sustain": 0, "decay": 0}}})",
        R"({"broken": {"sfx": {"repeat": 1.5}}})",
        R"({"broken": {"music": {"scale": "blues"}}})",
        R"({"broken": {"music": {"lead": {"level": 2}}}})",
        R"({"broken": {"tune": {}}})",
        R"({"broken": 3})",
        R"({"fine": {"sfx": {}}, "broken": {"sfx": {"freq": 1e999}}})",
        R"({"broken": {"sfx": {"loop": 1}}})",
        R"({"broken": {"music": {"events": {"level": 0.5}}}})",
        R"({"broken": {"music": {"events": [{"rate": -1}]}}})",
        R"({"broken": {"music": {"loudness": 3}}})",
        R"({"broken": {"sfx": {"role": "huge"}}})",
        R"({"broken": {"sfx": {"loudness": -6}}})",
        R"({"broken": {"sfx": {"formants": 800}}})",
        R"({"broken": {"sfx": {}}, "fine": {"sfx": {}}, "broken": {"sfx": {"freq": 220}}})",
    };
    for (const char* text : cases) {
        rt::SoundBank bank;
        try {
            bank.load_text("bad.json", text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find("\"broken\""), std::string::npos) << what;
        }
        EXPECT_FALSE(bank.has("broken"));
        EXPECT_FALSE(bank.has("fine")) << "only a file that reads whole is taken in";
    }

    rt::SoundBank bank;
    bank.load_text("first.json", R"({"beep": {"sfx": {}}})");
    try {
        bank.load_text("second.json", R"({"beep": {"sfx": {}}})");
        ADD_FAILURE() << "a name defined twice was accepted";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("second.json"), std::string::npos) << what;
        EXPECT_NE(what.find("first.json"), std::string::npos) << what;
    }
}

// The folder is read when the first sound is asked for, so a run that plays nothing reads nothing.
TEST(SoundBank, FolderIsReadAtTheFirstLookup) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sound_bank_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "a.json") << R"({"beep": {"sfx": {}}, "broken": {"sfx": {"freq": 1e999}}})";
    rt::SoundBank bank;
    EXPECT_NO_THROW(bank.load_dir(dir.string()));
    try {
        bank.has("beep");
        ADD_FAILURE() << "the broken file was not read";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("a.json"), std::string::npos) << what;
        EXPECT_NE(what.find("\"broken\""), std::string::npos) << what;
    }
    std::ofstream(dir / "a.json") << R"({"beep": {"sfx": {}}})";
    rt::SoundBank fine;
    fine.load_dir(dir.string());
    fine.load_now();
    fs::remove_all(dir);
    EXPECT_TRUE(fine.has("beep"));
}

TEST(SoundBank, GameSoundsAreAllDefined) {
    rt::SoundBank bank;
    bank.load_dir(rt::data_path("assets/sounds"));
    const char* names[] = {
        // music
        "k4_title_theme", "k4_menu_theme", "k4_ending_theme", "k4_boss_theme", "k4_garden_theme",
        "k4_yard_theme", "k4_factory_theme", "k4_sky_theme", "k4_pit_theme",
        // ambiences
        "garden_ambience", "yard_ambience", "factory_ambience", "sky_ambience", "pit_ambience",
        "jungle_ambience", "desert_ambience", "sewer_ambience", "port_ambience", "sea_ambience",
        "office_ambience", "meadow_ambience", "swamp_ambience", "temple_ambience", "space_ambience",
        "forest_ambience", "seaside_ambience", "snow_ambience", "cave_ambience", "castle_ambience",
        // the shell's effects
        "flyburg", "transition_in", "transition_out", "click", "woosh", "snore", "bounce", "big_step_1",
        "big_step_2"};
    for (const char* name : names)
        EXPECT_TRUE(bank.has(name)) << name;
    // What the game plays with loop() is made to loop.
    for (const char* name : {"flyburg", "rocket_room_rumble", "k4_garden_theme", "garden_ambience"})
        EXPECT_TRUE(bank.loops(name)) << name;
    EXPECT_FALSE(bank.loops("jump"));
}

} // namespace
