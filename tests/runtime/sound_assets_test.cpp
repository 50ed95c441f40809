// Every sound definition of the game rendered and measured as a player would hear it.
#include "runtime/data_dir.h"
#include "runtime/loudness.h"
#include "runtime/mixer.h"
#include "runtime/sound_bank.h"
#include "runtime/sound_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

rt::SoundBank& game_bank() {
    static rt::SoundBank bank;
    static const bool loaded = (bank.load_dir(rt::data_path("assets/sounds")), true);
    (void)loaded;
    return bank;
}

// No clipping, no offset, no step where the sound starts or ends, and loops that join up.
TEST(SoundAssets, EveryDefinitionRendersCleanly) {
    rt::SoundBank& bank = game_bank();
    for (const std::string& name : bank.names()) {
        SCOPED_TRACE(name);
        const std::vector<float>& s = bank.samples(name);
        ASSERT_FALSE(s.empty());
        EXPECT_DOUBLE_EQ(static_cast<double>(s.size()) / rt::synth_rate, bank.length(name));
        double peak = sound_test::peak(s);
        for (const rt::AmbientEvent& e : bank.events(name))
            peak = std::max(peak, sound_test::peak(e.note));
        EXPECT_GT(peak, 0.01);
        EXPECT_LE(peak, 0.9);
        EXPECT_LE(std::abs(sound_test::mean(s)), 0.003);
        if (bank.loops(name)) {
            EXPECT_LE(std::abs(s.front() - s.back()), std::max(1e-4, 4 * sound_test::mean_step(s)));
        } else {
            EXPECT_LE(std::abs(s.front()), 0.01);
            EXPECT_LE(std::abs(s.back()), 0.01);
        }
    }
}

TEST(SoundAssets, MusicSitsAtItsLoudness) {
    rt::SoundBank& bank = game_bank();
    for (const std::string& name : bank.names())
        if (name.ends_with("_theme")) {
            EXPECT_NEAR(rt::loudness_lufs(bank.samples(name)), rt::song_loudness, 1) << name;
        }
}

// An ambience as the mixer plays it, its events included: a minute of stereo.
std::vector<float> play_ambience(rt::SoundBank& bank, const std::string& name) {
    rt::Audio audio;
    rt::Mixer mixer(bank);
    audio.attach_mixer(&mixer);
    audio.loop(name);
    std::vector<float> out;
    long frame = 0;
    for (int f = 0; f < 60 * 60; ++f)
        sound_test::frame(audio, mixer, out, frame);
    audio.attach_mixer(nullptr);
    return out;
}

std::vector<std::string> ambiences() {
    std::vector<std::string> names;
    for (const std::string& name : game_bank().names())
        if (name.ends_with("_ambience")) names.push_back(name);
    return names;
}

TEST(SoundAssets, AmbiencesAreLevelledWithEachOther) {
    double lo = 0, hi = -100;
    std::string quietest, loudest;
    for (const std::string& name : ambiences()) {
        const double l = rt::loudness_lufs_stereo(play_ambience(game_bank(), name));
        if (l < lo) {
            lo = l;
            quietest = name;
        }
        if (l > hi) {
            hi = l;
            loudest = name;
        }
        EXPECT_NEAR(l, rt::bed_loudness, 3) << name;
    }
    EXPECT_LE(hi - lo, 3) << quietest << " " << lo << ", " << loudest << " " << hi;
}

// Each ambience is heard as its own place: events often enough and loud enough to be heard over the
// bed (which alone would repeat every few seconds), and a spectrum, bed and events together, of its
// own, several dB away from every other's in some octave.
TEST(SoundAssets, AmbiencesHaveTheirOwnBedAndEventsThatAreHeard) {
    rt::SoundBank& bank = game_bank();
    const std::vector<std::string> names = ambiences();
    std::vector<std::vector<double>> spectra;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        double rate = 0;
        for (const rt::AmbientEvent& e : bank.events(name))
            rate += e.rate;
        EXPECT_GE(rate * 10, 3) << "events in 10 s";
        const std::vector<float> mix = play_ambience(bank, name);
        const double bed = rt::loudness_lufs(bank.samples(name)), all = rt::loudness_lufs_stereo(mix);
        const double events_share = 1 - std::pow(10.0, (bed - all) / 10);
        EXPECT_GE(events_share, 0.15) << "part of the loudness the events carry";
        const std::vector<float> left = sound_test::left(mix);
        const double total = sound_test::rms(left);
        std::vector<double> octaves;
        for (double f = 62.5; f < 10000; f *= 2)
            octaves.push_back(
                sound_test::db(sound_test::band_rms(left, f / std::sqrt(2.0), f * std::sqrt(2.0)) / total));
        spectra.push_back(octaves);
    }
    for (std::size_t a = 0; a < names.size(); ++a)
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            double apart = 0;
            for (std::size_t k = 0; k < spectra[a].size(); ++k)
                apart = std::max(apart, std::abs(spectra[a][k] - spectra[b][k]));
            EXPECT_GE(apart, 4) << names[a] << " and " << names[b] << " sound alike";
        }
}

// Every effect sits at the loudness of its role (or the one it names) as it sounds alone, none of them
// over -14 LUFS short-term or -1 dBTP: levelled with each other and under the mix's headroom.
TEST(SoundAssets, EffectsSitAtTheLoudnessOfTheirRole) {
    rt::SoundBank& bank = game_bank();
    for (const std::string& name : bank.names()) {
        if (!bank.is_effect(name)) continue;
        SCOPED_TRACE(name);
        const std::optional<double> target = bank.effect_loudness(name);
        ASSERT_TRUE(target) << "an effect without a role";
        const std::vector<float>& s = bank.samples(name);
        const double loudness = rt::short_term_lufs(s);
        EXPECT_NEAR(loudness, *target, 2);
        EXPECT_LE(loudness, -14);
        EXPECT_LE(rt::true_peak_dbtp(s), -1);
    }
    struct Role {
        double loudness;
        std::vector<const char*> names;
    };
    for (const Role& role :
         {Role{rt::small_loudness, {"small_thud", "crate_step_1", "ui_click", "pop", "drop"}},
          Role{rt::medium_loudness, {"jump", "spring_boing", "van_door_close", "scoop_throw", "thud"}},
          Role{rt::big_loudness, {"explosion", "death", "star", "boss_hurt", "unlock", "exit"}}})
        for (const char* name : role.names)
            EXPECT_EQ(bank.effect_loudness(name), role.loudness) << name;
}

// The five worlds' ambiences each have a few kinds of event.
TEST(SoundAssets, WorldAmbiencesHaveSeveralKindsOfEvent) {
    for (const char* name :
         {"garden_ambience", "yard_ambience", "factory_ambience", "sky_ambience", "pit_ambience"})
        EXPECT_GE(game_bank().events(name).size(), 2u) << name;
}

// On a phone's small speaker only the middle of the spectrum is heard: landings must have a body
// there, not only a thump under 300 Hz, that stands over the music.
TEST(SoundAssets, LandingsStandOverTheMusicOnSmallSpeakers) {
    rt::SoundBank& bank = game_bank();
    double music = 0;
    for (const std::string& name : bank.names())
        if (name.ends_with("_theme"))
            music = std::max(music, sound_test::band_rms(bank.samples(name), 300, 2000));
    for (const char* name : {"small_thud", "thud"}) {
        const std::vector<float>& s = bank.samples(name);
        const double above = std::pow(sound_test::band_rms(s, 300, 20000) / sound_test::rms(s), 2);
        EXPECT_GT(above, 0.3) << name << ": part of the energy above 300 Hz";
        // Over the loud part of the sound, the first tenth of a second.
        const std::vector<float> onset(s.begin(), s.begin() + std::min<std::size_t>(s.size(), 4800));
        const double body = sound_test::band_rms(onset, 300, 2000);
        EXPECT_GT(sound_test::db(body / music), 3) << name;
    }
}

} // namespace

namespace {

// The level of each octave from 125 Hz to 8 kHz against the whole, in dB: the rough shape of a timbre.
std::vector<double> octave_profile(const std::vector<float>& s) {
    std::vector<double> octaves;
    const double total = sound_test::rms(s);
    for (double f = 125; f < 10000; f *= 2)
        octaves.push_back(
            sound_test::db(sound_test::band_rms(s, f / std::sqrt(2.0), f * std::sqrt(2.0)) / total));
    return octaves;
}

double apart(const std::vector<double>& a, const std::vector<double>& b) {
    double most = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        most = std::max(most, std::abs(a[k] - b[k]));
    return most;
}

// Each speaker's vowels differ by more than pitch (`a` and `u_high` share one), and no two speakers
// say a vowel alike.
TEST(SoundAssets, DialogueVoicesEachHaveTheirOwnTimbre) {
    rt::SoundBank& bank = game_bank();
    struct Voice {
        std::string speaker, vowel;
        std::vector<double> profile;
    };
    std::vector<Voice> voices;
    for (const std::string& name : bank.names())
        if (const std::size_t at = name.find("_voice_"); at != std::string::npos)
            voices.push_back({name.substr(0, at), name.substr(at + 7), octave_profile(bank.samples(name))});
    ASSERT_GE(voices.size(), 20u);
    for (std::size_t a = 0; a < voices.size(); ++a)
        for (std::size_t b = a + 1; b < voices.size(); ++b) {
            const Voice &x = voices[a], &y = voices[b];
            // A vowel and its raised pitch are one vowel.
            const bool one_speaker = x.speaker == y.speaker;
            if (one_speaker ? x.vowel.substr(0, 1) == y.vowel.substr(0, 1) : x.vowel != y.vowel) continue;
            const double d = apart(x.profile, y.profile);
            EXPECT_GE(d, 3) << x.speaker << " " << x.vowel << " and " << y.speaker << " " << y.vowel
                            << " sound alike";
        }
}

} // namespace
