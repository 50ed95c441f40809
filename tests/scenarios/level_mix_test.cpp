// Levels as a player hears them: the mixer renders a minute of a level's theme, its ambience, the
// hero's running, jumping and landing and whatever else plays (Level10's boss stamping about), frame
// by frame as the game renders it.
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "runtime/loudness.h"
#include "runtime/mixer.h"
#include "runtime/sound_bank.h"
#include "runtime/sound_measure.h"
#include "shared/console_modes.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/replay.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Mix {
    std::vector<float> out;                          // stereo
    std::vector<std::pair<long, std::string>> plays; // frame and name of each effect played
    std::vector<long> frames_of(std::initializer_list<const char*> names) const {
        std::vector<long> at;
        for (const auto& [f, n] : plays)
            if (std::find(names.begin(), names.end(), n) != names.end()) at.push_back(f);
        return at;
    }
};

// The hero emerges, then runs right and jumps about once a second. The `muted` sounds play at gain 0:
// left out of the mix with everything else as it was, so two runs tell them and the rest apart.
Mix play_level(rt::SoundBank& bank, const char* room, std::initializer_list<const char*> muted, int frames) {
    auto w = test::make_world(7);
    global.mobile = false;
    global.console_mode = console_store;
    global.keyboard_mode = true;
    w->create<global_controller>(0, 0, 0);
    rt::Mixer mixer(bank, 7);
    w->audio().attach_mixer(&mixer);
    for (const char* name : muted)
        w->audio().set_gain(name, 0);
    EXPECT_TRUE(w->start_room(room)) << w->last_error();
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
            if (c.op == "play") mix.plays.emplace_back(f, c.name);
        const std::size_t at = mix.out.size();
        mix.out.resize(at + 2 * rt::Mixer::frames_per_tick);
        mixer.render(w->audio(), mix.out.data() + at, rt::Mixer::frames_per_tick);
    }
    w->audio().attach_mixer(nullptr);
    return mix;
}

rt::SoundBank& bank() {
    static rt::SoundBank b;
    static const bool loaded = (b.load_dir(rt::data_path("assets/sounds")), b.make_current(), true);
    (void)loaded;
    return b;
}

// The mix sits about 4 LU over the music, with room to spare under full scale: the limiter has nothing
// to do in ordinary play.
void expect_level_limits(const Mix& mix) {
    EXPECT_NEAR(rt::loudness_lufs_stereo(mix.out), -16, 1.5);
    EXPECT_LE(sound_test::peak(mix.out), rt::Mixer::limit);
}

// `full` less `rest` from sample `at` over `window` samples.
std::vector<float> difference(const Mix& full, const Mix& rest, std::size_t at, std::size_t window) {
    std::vector<float> d(window);
    for (std::size_t i = 0; i < window; ++i)
        d[i] = full.out[at + i] - rest.out[at + i];
    return d;
}

TEST(LevelMix, LoudnessPeakAndTheJumpOverTheMusic) {
    const int frames = 60 * 60;
    const Mix full = play_level(bank(), "Level1", {}, frames),
              rest = play_level(bank(), "Level1", {"jump"}, frames);
    const std::vector<long> jumps = full.frames_of({"jump"});
    ASSERT_EQ(jumps, rest.frames_of({"jump"}));
    ASSERT_GE(jumps.size(), 20u);
    expect_level_limits(full);

    // Each jump over the 400 ms that follow its start, against the rest of the mix over the same time.
    std::vector<double> over;
    const std::size_t window = 2 * rt::Mixer::rate * 4 / 10;
    for (long f : jumps) {
        const std::size_t at = 2 * static_cast<std::size_t>(f) * rt::Mixer::frames_per_tick;
        if (at + window > full.out.size()) break;
        const std::vector<float> others(rest.out.begin() + at, rest.out.begin() + at + window);
        over.push_back(rt::loudness_lufs_stereo(difference(full, rest, at, window)) -
                       rt::loudness_lufs_stereo(others));
    }
    // Heard over the music, without leaping out of it.
    std::sort(over.begin(), over.end());
    EXPECT_GT(over[over.size() / 2], 0);
    EXPECT_LT(over[over.size() / 2], 12);
    EXPECT_GT(over.front(), -3);
}

// A level's golden replay as a player hears it: the mixer renders each frame's sound as the game does.
Mix play_golden(rt::SoundBank& bank, const char* room, std::initializer_list<const char*> muted) {
    rt::Mixer mixer(bank, 7);
    Mix mix;
    test::Replay r = test::golden_replay(room);
    r.setup = [&](rt::World& w) {
        w.audio().attach_mixer(&mixer);
        for (const char* name : muted)
            w.audio().set_gain(name, 0);
    };
    r.after_frame = [&](rt::World& w) {
        const std::size_t at = mix.out.size();
        for (const rt::SoundCall& c : w.audio().calls())
            if (c.op == "play") mix.plays.emplace_back(at / (2 * rt::Mixer::frames_per_tick), c.name);
        w.audio().clear_calls();
        mix.out.resize(at + 2 * rt::Mixer::frames_per_tick);
        mixer.render(w.audio(), mix.out.data() + at, rt::Mixer::frames_per_tick);
        return false;
    };
    test::ReplayResult result = test::run_replay(r);
    result.world->audio().attach_mixer(nullptr);
    return mix;
}

// The boss's footsteps, many a second while he charges, stay under the boss theme, and the whole fight
// mixes as Level1 does.
TEST(LevelMix, Level10sFootstepsStayUnderTheMusic) {
    const Mix full = play_golden(bank(), "Level10", {}),
              rest = play_golden(bank(), "Level10", {"big_step_1", "big_step_2"});
    const std::vector<long> steps = full.frames_of({"big_step_1", "big_step_2"});
    ASSERT_EQ(steps, rest.frames_of({"big_step_1", "big_step_2"}));
    ASSERT_GE(steps.size(), 20u);
    expect_level_limits(full);
    // The steps together against the rest (the boss theme, the talk, the fight's other sounds), over the
    // time the boss walks.
    const std::size_t from = 2 * static_cast<std::size_t>(steps.front()) * rt::Mixer::frames_per_tick,
                      to = std::min(full.out.size(), 2 * static_cast<std::size_t>(steps.back() + 12) *
                                                         rt::Mixer::frames_per_tick);
    const std::vector<float> others(rest.out.begin() + static_cast<long>(from),
                                    rest.out.begin() + static_cast<long>(to));
    const double over =
        rt::loudness_lufs_stereo(difference(full, rest, from, to - from)) - rt::loudness_lufs_stereo(others);
    EXPECT_LT(over, 0);
}

} // namespace
