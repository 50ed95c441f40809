// Cost of one logic frame of a room busy with level objects: springs and balloons, 40 crates, fans with
// their zones, cannons firing, falling blocks, flamethrowers, drips, bubble generators, bouncy clouds,
// hidden spikes and lava geysers, with the hero running among them.
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_ObjectsFrame(benchmark::State& state) {
    auto w = test::make_world(5, false);
    global.mobile = false;
    const int columns = 400;
    std::string rows;
    for (int r = 0; r < 24; ++r) {
        std::string row(columns, r == 23 ? '#' : '.');
        rows += (r ? ",\"" : "\"") + row + "\"";
    }
    std::string placed;
    auto add = [&](const std::string& type, int x, int y, const std::string& data) {
        placed += (placed.empty() ? "" : ",") + std::string(R"({"type":")") + type + R"(","x":)" +
                  std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"data":{)" + data + "}}";
    };
    for (int i = 0; i < 40; ++i) {
        const int x = 300 + i * 300;
        add("crate", x, 690, "");
        add(i % 2 ? "spring" : "balloon", x + 120, i % 2 ? 704 : 560, "");
    }
    for (int i = 0; i < 20; ++i) {
        const int x = 500 + i * 600;
        add("fan", x, 704, R"("fan_on":true)");
        add(i % 2 ? "cannon_left" : "cannon_right", x + 200, 600, "");
        add("falling_blocks", x + 300, 300, "");
        add("flamethrower", x + 100, 400, R"("length":5)");
        add("drip_generator", x + 250, 32, "");
        add("big_bubble_generator", x + 400, 704, "");
        add("bouncy_cloud", x + 450, 420, "");
        add("hidden_spike", x + 520, 704, R"("delay":0.3)");
        add("lava_geyser", x + 560, 704, "");
    }
    w->rooms().add_json("Level12", R"({"name":"Level12","width":12800,"height":768,"layers":[
        {"name":"Instances","type":"instances","depth":0,"instances":[)" +
                                       placed + R"(]},
        {"name":"Collisions","type":"tiles","depth":100,"legend":{"#":1},"rows":[)" +
                                       rows + "]}]}");
    w->start_room("Level12");
    auto* hero = w->create_on_layer<kibbet>(80, 700, "Instances");
    w->input().key_down(rt::Key::Space);
    w->frame();
    w->input().key_up(rt::Key::Space);
    w->run_frames(120);
    w->input().key_down(rt::Key::Right);
    for (auto _ : state) {
        if (hero->x > 12000) hero->x = 80;
        w->frame();
    }
    state.counters["entities"] = static_cast<double>(w->live_entities().size());
    state.counters["target_us"] = 100;
}
BENCHMARK(BM_ObjectsFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
