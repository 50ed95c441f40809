#include "runtime/audio.h"
#include "runtime/log.h"
#include "runtime/mixer.h"
#include "runtime/sound_bank.h"
#include "runtime/sound_measure.h"
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// 0.1 s of a square wave (4800 samples at 48 kHz, never 0); a 0.5 s rising sine sweep, which never
// repeats itself; a 0.01 s sweep (480 samples) to loop; a low hum to loop, loud and smooth, so that any
// step a start or a stop makes stands out; a bed with chirps.
const char* test_sounds = R"({
  "tone": {"sfx": {"wave": "square", "freq": 1000, "attack": 0, "sustain": 0.1, "decay": 0, "volume": 0.5}},
  "sweep": {"sfx": {"wave": "sine", "freq": 200, "freq_end": 2000, "attack": 0, "sustain": 0.5, "decay": 0, "volume": 0.5}},
  "sweep_loop": {"sfx": {"wave": "sine", "freq": 500, "freq_end": 3000, "attack": 0, "sustain": 0.01, "decay": 0, "volume": 0.5}},
  "hum": {"sfx": {"loop": true, "wave": "sine", "freq": 100, "attack": 0, "sustain": 0.1, "decay": 0, "volume": 0.7}},
  "birds": {"music": {"seconds": 2, "seed": 3, "bed": 0.3, "bed_lowpass": 300,
                      "events": [{"wave": "sine", "level": 0.8, "rate": 3, "freq": 2800, "freq_end": 3600, "length": 0.06, "notes": 3, "spread": 5}]}}
})";

using sound_test::frame;

struct MixerTest : ::testing::Test {
    rt::SoundBank bank;
    MixerTest() {
        bank.load_text("test.json", test_sounds);
        bank.make_current();
    }

    // `blocks` game frames of stereo output, each ticked as the game ticks it.
    struct Run {
        rt::Audio audio;
        rt::Mixer mixer;
        long frame_no = 0;
        explicit Run(rt::SoundBank& bank, std::uint64_t seed = 1) : mixer(bank, seed) {
            audio.attach_mixer(&mixer);
        }
        std::vector<float> frames(int n) {
            std::vector<float> out;
            for (int i = 0; i < n; ++i)
                frame(audio, mixer, out, frame_no);
            return out;
        }
    };
    // Frames up to and including the last one that is not silent.
    static int sounding_frames(const std::vector<float>& stereo) {
        int n = 0;
        for (std::size_t i = 0; i < stereo.size(); i += 2)
            if (stereo[i] != 0.0f) n = static_cast<int>(i / 2) + 1;
        return n;
    }
    static bool silent(const std::vector<float>& stereo) { return sounding_frames(stereo) == 0; }
    // The largest step the hum makes at full gain, plus what a 2 ms fade of its peak adds to a step.
    double smooth() { return sound_test::max_step(bank.samples("hum")) + 0.7 / rt::Mixer::fade_frames; }
};

TEST_F(MixerTest, OneShotPlaysToItsLastSampleAtAnyPitch) {
    struct Case {
        double pitch;
        int frames;
    };
    for (Case c : {Case{1, 4800}, Case{2, 2400}, Case{0.5, 9600}}) {
        Run run(bank);
        run.audio.play("tone", 1.0, c.pitch);
        const std::vector<float> out = run.frames(16);
        EXPECT_EQ(sounding_frames(out), c.frames) << "pitch " << c.pitch;
        EXPECT_FALSE(run.audio.is_playing("tone"));
    }
    bank.make_current();
    EXPECT_DOUBLE_EQ(rt::sound_length("tone"), 0.1);
}

// The game's own frame: a sound started during a frame is heard whole, its last sample included, and
// its voice ends only once that sample has been rendered.
TEST_F(MixerTest, EffectStartedInAFrameReachesTheOutputWhole) {
    auto w = test::make_world();
    rt::Mixer mixer(bank);
    w->audio().attach_mixer(&mixer);
    bank.make_current();
    const std::vector<float>& tone = bank.samples("tone");
    std::vector<float> out;
    std::vector<bool> playing;
    w->before_frame = [](rt::World& world) {
        if (world.frame_number() == 3) world.audio().play("tone");
    };
    for (int f = 0; f < 12; ++f) {
        w->frame(); // the frame's end ticks the audio
        playing.push_back(w->audio().is_playing("tone"));
        const std::size_t at = out.size();
        out.resize(at + 2 * rt::Mixer::frames_per_tick);
        mixer.render(w->audio(), out.data() + at, rt::Mixer::frames_per_tick);
    }
    const std::vector<float> heard = sound_test::left(out);
    const std::size_t start = 3 * rt::Mixer::frames_per_tick;
    EXPECT_EQ(sounding_frames(out), static_cast<int>(start + tone.size()));
    // Past the start's fade, sample for sample the effect.
    for (std::size_t i = rt::Mixer::fade_frames; i < tone.size(); ++i)
        ASSERT_FLOAT_EQ(heard[start + i], tone[i]) << i;
    // Six frames of 800 samples: the voice lasts while they are rendered and ends at the next tick.
    EXPECT_EQ(std::count(playing.begin(), playing.end(), true), 6);
    EXPECT_FALSE(playing.back());
}

// An effect started many times over is heard once per frame and a few copies at a time: the copies
// past that add nothing, and once one has played out a new one is heard again.
TEST_F(MixerTest, PiledUpEffectIsHeardAFewTimesAtMost) {
    auto play = [&](std::vector<std::vector<int>> starts) {
        Run run(bank);
        std::vector<float> out;
        for (const std::vector<int>& copies : starts) {
            for (int c : copies)
                for (int i = 0; i < c; ++i)
                    run.audio.play("tone");
            const std::vector<float> f = run.frames(1);
            out.insert(out.end(), f.begin(), f.end());
        }
        return out;
    };
    // The tone lasts six frames; the fourth copy at frame 3 is one too many, the one at frame 8 is heard.
    const std::vector<float> piled = play({{3}, {1}, {2}, {1}, {}, {}, {}, {}, {1}, {}, {}, {}, {}, {}, {}});
    const std::vector<float> heard = play({{1}, {1}, {1}, {}, {}, {}, {}, {}, {1}, {}, {}, {}, {}, {}, {}});
    EXPECT_EQ(piled, heard);
    EXPECT_FALSE(silent({heard.begin() + 2 * 8 * rt::Mixer::frames_per_tick, heard.end()}));
}

// However it starts or stops, a loud low hum goes in and out without a step: each fades over 2 ms.
TEST_F(MixerTest, StartsAndStopsFadeWithoutAStep) {
    struct Case {
        const char* how;
        void (*stop)(rt::Audio&, rt::VoiceId);
    };
    const Case cases[] = {
        {"stop", [](rt::Audio& a, rt::VoiceId) { a.stop("hum"); }},
        {"stop_voice", [](rt::Audio& a, rt::VoiceId v) { a.stop_voice(v); }},
        {"stop_all", [](rt::Audio& a, rt::VoiceId) { a.stop_all(); }},
    };
    for (const Case& c : cases) {
        Run run(bank);
        const rt::VoiceId v = run.audio.loop("hum", 1.0);
        run.audio.play("tone", 0.0); // a silent neighbour, so that the mix goes on after the stop
        std::vector<float> out = run.frames(3);
        c.stop(run.audio, v);
        std::vector<float> after = run.frames(2);
        out.insert(out.end(), after.begin(), after.end());
        const std::vector<float> heard = sound_test::left(out);
        EXPECT_LE(sound_test::max_step(heard), smooth()) << c.how;
        EXPECT_LE(std::abs(heard.front()), smooth()) << c.how;
        EXPECT_TRUE(silent({after.begin() + 2 * rt::Mixer::fade_frames, after.end()})) << c.how;
    }
}

// The room change stops every sound (as each room's start does): the hum fades out with the old room.
TEST_F(MixerTest, RoomChangeFadesEverySoundOut) {
    auto w = test::make_world();
    rt::Mixer mixer(bank);
    w->audio().attach_mixer(&mixer);
    bank.make_current();
    w->audio().loop("hum");
    std::vector<float> out;
    for (int f = 0; f < 6; ++f) {
        if (f == 3) w->audio().stop_all();
        w->frame();
        const std::size_t at = out.size();
        out.resize(at + 2 * rt::Mixer::frames_per_tick);
        mixer.render(w->audio(), out.data() + at, rt::Mixer::frames_per_tick);
    }
    const std::vector<float> heard = sound_test::left(out);
    EXPECT_LE(sound_test::max_step(heard), smooth());
    EXPECT_TRUE(
        silent({out.begin() + 2 * (3 * rt::Mixer::frames_per_tick + rt::Mixer::fade_frames), out.end()}));
}

TEST_F(MixerTest, LoopWrapsToItsStart) {
    for (double pitch : {1.0, 2.0}) {
        Run run(bank);
        run.audio.loop("sweep_loop", 1.0, pitch);
        std::vector<float> out = run.frames(3);
        const std::size_t period = 2 * static_cast<std::size_t>(480 / pitch);
        ASSERT_FALSE(silent({out.begin() + 2000, out.end()}));
        for (std::size_t i = 2 * rt::Mixer::fade_frames; i + period < out.size(); ++i)
            ASSERT_FLOAT_EQ(out[i], out[i + period]) << i;
    }
}

TEST_F(MixerTest, GainZeroSilencesAVoiceThatKeepsPlaying) {
    Run muted(bank), heard(bank);
    muted.audio.play("sweep");
    heard.audio.play("sweep");
    muted.frames(1);
    heard.frames(1);

    muted.audio.set_gain("sweep", 0);
    muted.frames(1); // fades out over this block
    EXPECT_TRUE(silent(muted.frames(3)));
    EXPECT_TRUE(muted.audio.is_playing("sweep"));
    heard.frames(4);

    muted.audio.set_gain("sweep", 1);
    muted.frames(1); // fades back in
    heard.frames(1);
    // Unmuted, it is where it would have been had it never been muted.
    std::vector<float> x = muted.frames(1), y = heard.frames(1);
    ASSERT_FALSE(silent(y));
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_FLOAT_EQ(x[i], y[i]) << i;

    muted.audio.set_voice_gain(muted.audio.voices().front().id, 0);
    muted.frames(1);
    EXPECT_TRUE(silent(muted.frames(1)));
}

TEST_F(MixerTest, MasterVolumeScalesEverything) {
    Run half(bank), full(bank);
    half.audio.set_master(0.5);
    for (Run* run : {&half, &full}) {
        run->audio.play("sweep");
        run->audio.loop("sweep_loop", 0.5);
    }
    std::vector<float> x = half.frames(2), y = full.frames(2);
    ASSERT_FALSE(silent(y));
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(x[i], 0.5f * y[i], 1e-6) << i;

    half.audio.set_master(0);
    half.frames(1);
    EXPECT_TRUE(silent(half.frames(1)));
}

// Under the limit the sum passes untouched; over it, the limiter turns it down smoothly and never
// lets a sample reach full scale or sit flat against a ceiling.
TEST_F(MixerTest, SoftLimiterHoldsLoudMomentsUnderFullScale) {
    Run quiet(bank);
    quiet.audio.loop("hum", 1.0);
    const std::vector<float> q = sound_test::left(quiet.frames(6));
    const std::vector<float>& hum = bank.samples("hum");
    for (std::size_t i = rt::Mixer::fade_frames; i < q.size(); ++i)
        ASSERT_FLOAT_EQ(q[i], hum[i % hum.size()]) << i;

    Run loud(bank);
    for (int k = 0; k < 6; ++k)
        loud.audio.loop("hum", 1.0);
    loud.audio.play("tone");
    const std::vector<float> l = sound_test::left(loud.frames(30));
    EXPECT_LE(sound_test::peak(l), rt::Mixer::ceiling);
    EXPECT_GT(sound_test::peak(l), rt::Mixer::limit);
    int flat = 0, longest = 0;
    for (std::size_t i = 1; i < l.size(); ++i) {
        flat = std::abs(l[i]) > 0.5 && l[i] == l[i - 1] ? flat + 1 : 0;
        longest = std::max(longest, flat);
    }
    EXPECT_LT(longest, 3) << "a clipped run";
}

// An ambience's events come at random times and pitches: the sound does not repeat with the loop, a
// seed makes the same sound again, another seed another.
TEST_F(MixerTest, AmbienceEventsVaryFromPassToPass) {
    auto two_passes = [&](std::uint64_t seed) {
        Run run(bank, seed);
        run.audio.loop("birds");
        return sound_test::left(run.frames(2 * 120)); // the loop is 2 s: 120 frames
    };
    const std::vector<float> a = two_passes(5), b = two_passes(5), c = two_passes(6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const std::size_t pass = 2 * rt::synth_rate;
    const std::vector<float> first(a.begin(), a.begin() + pass), second(a.begin() + pass, a.end());
    std::vector<float> difference(pass);
    for (std::size_t i = 0; i < pass; ++i)
        difference[i] = first[i] - second[i];
    EXPECT_GT(sound_test::rms(difference), 0.5 * sound_test::rms(first));
    // The chirps are heard over the bed.
    EXPECT_GT(sound_test::peak(first), 2 * sound_test::peak(bank.samples("birds")));
}

TEST_F(MixerTest, UnknownNamePlaysTheBlipAndIsLoggedOnce) {
    rt::debug_log().clear();
    Run run(bank);
    run.audio.play("no_such_sound");
    std::vector<float> out = run.frames(30);
    EXPECT_GT(sounding_frames(out), 0);
    EXPECT_LT(sounding_frames(out), rt::Mixer::rate / 2); // a short blip, not a loop
    run.audio.play("no_such_sound");
    run.frames(1);
    EXPECT_EQ(rt::debug_log().lines().size(), 1u);
    EXPECT_NE(rt::debug_log().lines().front().find("no_such_sound"), std::string::npos);
}

} // namespace
