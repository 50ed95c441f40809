#include "runtime/data_dir.h"
#include "runtime/sound_bank.h"
#include "runtime/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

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
    p.drips.level = 0.5;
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
        EXPECT_EQ(rt::synth_music(make(3)), rt::synth_music(make(3)));
        EXPECT_NE(rt::synth_music(make(3)), rt::synth_music(make(4)));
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
    EXPECT_EQ(rt::synth_music(m).size(), 768000u);
    EXPECT_NEAR(rt::music_length(bed(1)), 2.0, 1e-9);
}

TEST(Synth, LoopsJoinWithoutAClickAndStayWithinVolume) {
    for (auto make : {song, bed}) {
        rt::MusicParams p = make(9);
        std::vector<float> s = rt::synth_music(p);
        double peak = 0, steps = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s[i]));
            peak = std::max(peak, static_cast<double>(std::abs(s[i])));
            if (i > 0) steps += std::abs(s[i] - s[i - 1]);
        }
        EXPECT_NEAR(peak, p.volume, 1e-6);
        // The step from the last sample back to the first is an ordinary one, not a click.
        EXPECT_LE(std::abs(s.front() - s.back()), 4 * steps / static_cast<double>(s.size()));
    }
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
    // Every definition makes a sound that can be heard and stays within range.
    for (const std::string& name : bank.names()) {
        const std::vector<float>& s = bank.samples(name);
        EXPECT_DOUBLE_EQ(static_cast<double>(s.size()) / rt::synth_rate, bank.length(name)) << name;
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.01f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

} // namespace
