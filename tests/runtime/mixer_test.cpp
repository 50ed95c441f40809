#include "runtime/audio.h"
#include "runtime/log.h"
#include "runtime/mixer.h"
#include "runtime/sound_bank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// 0.1 s of a square wave (4800 samples at 48 kHz, never 0); a 0.5 s rising sine sweep, which never
// repeats itself; a 0.01 s sweep (480 samples) to loop.
const char* test_sounds = R"({
  "tone": {"sfx": {"wave": "square", "freq": 1000, "attack": 0, "sustain": 0.1, "decay": 0, "volume": 0.5}},
  "sweep": {"sfx": {"wave": "sine", "freq": 200, "freq_end": 2000, "attack": 0, "sustain": 0.5, "decay": 0, "volume": 0.5}},
  "sweep_loop": {"sfx": {"wave": "sine", "freq": 500, "freq_end": 3000, "attack": 0, "sustain": 0.01, "decay": 0, "volume": 0.5}}
})";

struct MixerTest : ::testing::Test {
    rt::SoundBank bank;
    MixerTest() { bank.load_text("test.json", test_sounds); }

    // `blocks` game frames of stereo output.
    static std::vector<float> render(rt::Mixer& mixer, const rt::Audio& audio, int blocks = 1) {
        std::vector<float> out;
        std::vector<float> block(2 * rt::Mixer::frames_per_tick);
        for (int b = 0; b < blocks; ++b) {
            mixer.render(audio, block.data(), rt::Mixer::frames_per_tick);
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    }
    // Frames up to and including the last one that is not silent.
    static int sounding_frames(const std::vector<float>& stereo) {
        int n = 0;
        for (std::size_t i = 0; i < stereo.size(); i += 2)
            if (stereo[i] != 0.0f) n = static_cast<int>(i / 2) + 1;
        return n;
    }
    static bool silent(const std::vector<float>& stereo) { return sounding_frames(stereo) == 0; }
};

TEST_F(MixerTest, OneShotEndsAfterItsLengthDividedByPitch) {
    struct Case {
        double pitch;
        int frames;
    };
    for (Case c : {Case{1, 4800}, Case{2, 2400}, Case{0.5, 9600}}) {
        rt::Audio audio;
        rt::Mixer mixer(bank);
        audio.play("tone", 1.0, c.pitch);
        EXPECT_EQ(sounding_frames(render(mixer, audio, 16)), c.frames) << "pitch " << c.pitch;
    }
    bank.make_current();
    EXPECT_DOUBLE_EQ(rt::sound_length("tone"), 0.1);
}

TEST_F(MixerTest, LoopWrapsToItsStart) {
    for (double pitch : {1.0, 2.0}) {
        rt::Audio audio;
        rt::Mixer mixer(bank);
        audio.loop("sweep_loop", 1.0, pitch);
        std::vector<float> out = render(mixer, audio, 3);
        const std::size_t period = 2 * static_cast<std::size_t>(480 / pitch);
        ASSERT_FALSE(silent({out.begin() + 2000, out.end()}));
        for (std::size_t i = 0; i + period < out.size(); ++i)
            ASSERT_FLOAT_EQ(out[i], out[i + period]) << i;
    }
}

TEST_F(MixerTest, GainZeroSilencesAVoiceThatKeepsPlaying) {
    rt::Audio muted, heard;
    rt::Mixer a(bank), b(bank);
    muted.play("sweep");
    heard.play("sweep");
    render(a, muted);
    render(b, heard);

    muted.set_gain("sweep", 0);
    render(a, muted); // fades out over this block
    EXPECT_TRUE(silent(render(a, muted, 3)));
    EXPECT_TRUE(muted.is_playing("sweep"));
    render(b, heard, 4);

    muted.set_gain("sweep", 1);
    render(a, muted); // fades back in
    render(b, heard);
    // Unmuted, it is where it would have been had it never been muted.
    std::vector<float> x = render(a, muted), y = render(b, heard);
    ASSERT_FALSE(silent(y));
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_FLOAT_EQ(x[i], y[i]) << i;

    muted.set_voice_gain(muted.voices().front().id, 0);
    render(a, muted);
    EXPECT_TRUE(silent(render(a, muted)));
}

TEST_F(MixerTest, MasterVolumeScalesEverything) {
    rt::Audio half, full;
    rt::Mixer a(bank), b(bank);
    half.set_master(0.5);
    for (rt::Audio* audio : {&half, &full}) {
        audio->play("sweep");
        audio->loop("sweep_loop", 0.5);
    }
    std::vector<float> x = render(a, half, 2), y = render(b, full, 2);
    ASSERT_FALSE(silent(y));
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(x[i], 0.5f * y[i], 1e-6) << i;

    half.set_master(0);
    render(a, half);
    EXPECT_TRUE(silent(render(a, half)));
}

TEST_F(MixerTest, UnknownNamePlaysTheBlipAndIsLoggedOnce) {
    rt::debug_log().clear();
    rt::Audio audio;
    rt::Mixer mixer(bank);
    audio.play("no_such_sound");
    std::vector<float> out = render(mixer, audio, 30);
    EXPECT_GT(sounding_frames(out), 0);
    EXPECT_LT(sounding_frames(out), rt::Mixer::rate / 2); // a short blip, not a loop
    audio.play("no_such_sound");
    render(mixer, audio);
    EXPECT_EQ(rt::debug_log().lines().size(), 1u);
    EXPECT_NE(rt::debug_log().lines().front().find("no_such_sound"), std::string::npos);
}

} // namespace
