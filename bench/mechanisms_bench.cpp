// Cost of one logic frame of a room busy with mechanisms: 30 rotators of four arms, 20 vine swings,
// 40 floor buttons with their blocks and the boulders of 20 generators, with the hero running among them.
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_MechanismsFrame(benchmark::State& state) {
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
    for (int i = 0; i < 30; ++i)
        add("rotator", 300 + i * 400, 200,
            R"("object_to_rotate":"rotator_platform","chain_length":6,"rotate_speed":)" +
                std::to_string(40 + i));
    for (int i = 0; i < 20; ++i)
        add("swing", 500 + i * 600, 100, R"("object_to_rotate":"vine_hook","vine":true,"chain_length":10)");
    for (int i = 0; i < 40; ++i) {
        add("button", 400 + i * 300, 720, R"("button_number":)" + std::to_string(i % 9 + 1));
        add("button_block", 460 + i * 300, 400, R"("button_number":)" + std::to_string(i % 9 + 1));
    }
    // Each generator's boulders roll right into a kill zone, so the room holds a steady number of them.
    for (int i = 0; i < 20; ++i) {
        add("boulder_generator", 200 + i * 640, 300, R"("ground_go_right":true,"frequency":2)");
        add("boulder_kill", 800 + i * 640, 608, "");
    }
    w->rooms().add_json("Level41", R"({"name":"Level41","width":12800,"height":768,"layers":[
        {"name":"Instances","type":"instances","depth":0,"instances":[)" +
                                       placed + R"(]},
        {"name":"Collisions","type":"tiles","depth":100,"legend":{"#":1},"rows":[)" +
                                       rows + "]}]}");
    w->start_room("Level41");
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
}
BENCHMARK(BM_MechanismsFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
