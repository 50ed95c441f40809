// Cost of one frame of sound (800 stereo samples) in a level: the theme, the world's ambience with its
// events and a handful of effects at once, as the platform renders it after each frame.
#include "runtime/audio.h"
#include "runtime/data_dir.h"
#include "runtime/mixer.h"
#include "runtime/sound_bank.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_MixOneFrame(benchmark::State& state) {
    rt::SoundBank bank;
    bank.load_dir(rt::data_path("assets/sounds"));
    bank.make_current();
    rt::Audio audio;
    rt::Mixer mixer(bank, 1);
    audio.attach_mixer(&mixer);
    audio.loop("k4_garden_theme");
    audio.loop("garden_ambience", 0.8);
    std::vector<float> out(2 * rt::Mixer::frames_per_tick);
    long frame = 0;
    // The loops and effects are synthesized once, before timing starts.
    for (const char* name : {"jump", "small_thud", "star", "pop"})
        bank.samples(name);
    mixer.render(audio, out.data(), rt::Mixer::frames_per_tick);
    for (auto _ : state) {
        if (frame % 20 == 0)
            for (const char* name : {"jump", "small_thud", "star", "pop"})
                audio.play(name);
        audio.tick(frame++);
        mixer.render(audio, out.data(), rt::Mixer::frames_per_tick);
        benchmark::DoNotOptimize(out.data());
    }
    audio.attach_mixer(nullptr);
}
BENCHMARK(BM_MixOneFrame);

} // namespace

BENCHMARK_MAIN();
