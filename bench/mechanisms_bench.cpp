// Cost of one logic frame of a room busy with mechanisms: 30 rotators of four arms, 20 vine swings,
// 40 floor buttons with their blocks and the boulders of 20 generators, with the hero running among them.
#include "busy_room.h"
#include "shell/global.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_MechanismsFrame(benchmark::State& state) {
    auto w = test::make_world(5, false);
    global.mobile = false;
    bench::BusyRoom room;
    for (int i = 0; i < 30; ++i)
        room.add("rotator", 300 + i * 400, 200,
                 R"("object_to_rotate":"rotator_platform","chain_length":6,"rotate_speed":)" +
                     std::to_string(40 + i));
    for (int i = 0; i < 20; ++i)
        room.add("swing", 500 + i * 600, 100,
                 R"("object_to_rotate":"vine_hook","vine":true,"chain_length":10)");
    for (int i = 0; i < 40; ++i) {
        room.add("button", 400 + i * 300, 720, R"("button_number":)" + std::to_string(i % 9 + 1));
        room.add("button_block", 460 + i * 300, 400, R"("button_number":)" + std::to_string(i % 9 + 1));
    }
    // Each generator's boulders drop to the floor between two blocks (every 300 px from x = 460, so the
    // generators stand 600 px apart) and roll right into a kill zone, so the room holds a steady number
    // of them.
    for (int i = 0; i < 20; ++i) {
        room.add("boulder_generator", 200 + i * 600, 300, R"("ground_go_right":true,"frequency":2)");
        room.add("boulder_kill", 800 + i * 600, 608, "");
    }
    room.run(*w, "Level41", state);
}
BENCHMARK(BM_MechanismsFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
