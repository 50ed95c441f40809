// Level1 as a player hears it: the mixer renders a minute of the level's theme, its ambience and the
// hero's running, jumping and landing, frame by frame as the game renders it.
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "runtime/loudness.h"
#include "runtime/mixer.h"
#include "runtime/sound_bank.h"
#include "runtime/sound_measure.h"
#include "shared/console_modes.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Mix {
    std::vector<float> out;  // stereo
    std::vector<long> jumps; // frames on which the jump was played
};

// The hero emerges, then runs right and jumps about once a second. `jump_gain` 0 leaves the jump out
// of the mix and everything else as it was, so the two runs tell the jump and the rest apart.
Mix play_level(rt::SoundBank& bank, double jump_gain, int frames) {
    auto w = test::make_world(7);
    global.mobile = false;
    global.console_mode = console_store;
    global.keyboard_mode = true;
    w->create<global_controller>(0, 0, 0);
    rt::Mixer mixer(bank, 7);
    w->audio().attach_mixer(&mixer);
    w->audio().set_gain("jump", jump_gain);
    EXPECT_TRUE(w->start_room("Level1")) << w->last_error();
    Mix mix;
    rt::Input& in = w->input();
    for (long f = 0; f < frames; ++f) {
        kibbet* hero = w->first<kibbet>();
        const bool entered = hero && hero->has_entered;
        if (f == 30 || (entered && f % 60 == 0)) in.key_down(rt::Key::Space);
        if (f == 31 || (entered && f % 60 == 12)) in.key_up(rt::Key::Space);
        if (entered) in.key_down(rt::Key::Right);
        w->audio().clear_calls();
        w->frame();
        for (const rt::SoundCall& c : w->audio().calls())
            if (c.op == "play" && c.name == "jump") mix.jumps.push_back(f);
        const std::size_t at = mix.out.size();
        mix.out.resize(at + 2 * rt::Mixer::frames_per_tick);
        mixer.render(w->audio(), mix.out.data() + at, rt::Mixer::frames_per_tick);
    }
    w->audio().attach_mixer(nullptr);
    return mix;
}

TEST(LevelMix, LoudnessPeakAndTheJumpOverTheMusic) {
    rt::SoundBank bank;
    bank.load_dir(rt::data_path("assets/sounds"));
    bank.make_current();
    const int frames = 60 * 60;
    const Mix full = play_level(bank, 1, frames), rest = play_level(bank, 0, frames);
    ASSERT_EQ(full.jumps, rest.jumps);
    ASSERT_GE(full.jumps.size(), 20u);

    // The mix sits about 4 LU over the music, with room to spare under full scale: the limiter has
    // nothing to do in ordinary play.
    EXPECT_NEAR(rt::loudness_lufs_stereo(full.out), -16, 1.5);
    EXPECT_LE(sound_test::peak(full.out), rt::Mixer::limit);

    // Each jump over the 400 ms that follow its start, against the rest of the mix over the same time.
    std::vector<double> over;
    const std::size_t window = 2 * rt::Mixer::rate * 4 / 10;
    for (long f : full.jumps) {
        const std::size_t at = 2 * static_cast<std::size_t>(f) * rt::Mixer::frames_per_tick;
        if (at + window > full.out.size()) break;
        std::vector<float> jump(window), others(rest.out.begin() + at, rest.out.begin() + at + window);
        for (std::size_t i = 0; i < window; ++i)
            jump[i] = full.out[at + i] - rest.out[at + i];
        over.push_back(rt::loudness_lufs_stereo(jump) - rt::loudness_lufs_stereo(others));
    }
    // Heard clearly over the music, without leaping out of it.
    std::sort(over.begin(), over.end());
    EXPECT_GT(over[over.size() / 2], 3);
    EXPECT_LT(over[over.size() / 2], 12);
    EXPECT_GT(over.front(), 0);
}

} // namespace
