// Cost of one logic frame of a room busy with level objects: springs and balloons, 40 crates, fans with
// their zones, cannons firing, falling blocks, flamethrowers, drips, bubble generators, bouncy clouds,
// hidden spikes and lava geysers, with the hero running among them.
#include "busy_room.h"
#include "shell/global.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_ObjectsFrame(benchmark::State& state) {
    auto w = test::make_world(5, false);
    global.mobile = false;
    bench::BusyRoom room;
    for (int i = 0; i < 40; ++i) {
        const int x = 300 + i * 300;
        room.add("crate", x, 690, "");
        room.add(i % 2 ? "spring" : "balloon", x + 120, i % 2 ? 704 : 560, "");
    }
    for (int i = 0; i < 20; ++i) {
        const int x = 500 + i * 600;
        room.add("fan", x, 704, R"("fan_on":true)");
        room.add(i % 2 ? "cannon_left" : "cannon_right", x + 200, 600, "");
        room.add("falling_blocks", x + 300, 300, "");
        room.add("flamethrower", x + 100, 400, R"("length":5)");
        room.add("drip_generator", x + 250, 32, "");
        room.add("big_bubble_generator", x + 400, 704, "");
        room.add("bouncy_cloud", x + 450, 420, "");
        room.add("hidden_spike", x + 520, 704, R"("delay":0.3)");
        room.add("lava_geyser", x + 560, 704, "");
    }
    room.run(*w, "Level12", state);
}
BENCHMARK(BM_ObjectsFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
