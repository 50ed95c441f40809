// Cost of reading outside text that can be large: an INI text of many keys (a save someone filled) and
// an input script whose lines come in falling frame order. Both should grow in proportion to the text.
#include "runtime/ini.h"
#include "runtime/input.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_IniManyKeys(benchmark::State& state) {
    std::string text = "[save1]\n";
    for (long i = 0; i < state.range(0); ++i)
        text += "key" + std::to_string(i) + "=\"" + std::to_string(i) + "\"\n";
    for (auto _ : state) {
        rt::IniText ini = rt::IniText::parse(text);
        benchmark::DoNotOptimize(ini.read_real("save1", "key0", 0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniManyKeys)->RangeMultiplier(4)->Range(2500, 160000)->Complexity(benchmark::oN);

void BM_InputScriptFallingFrames(benchmark::State& state) {
    std::string text;
    for (long i = state.range(0); i > 0; --i)
        text += std::to_string(i) + " press right\n";
    for (auto _ : state) {
        rt::InputScript script = rt::InputScript::parse(text);
        benchmark::DoNotOptimize(script.last_frame());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InputScriptFallingFrames)
    ->RangeMultiplier(4)
    ->Range(3125, 200000)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
