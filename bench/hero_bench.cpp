// Cost of one frame of the hero running and jumping among 200 solid entities and 100 one-way
// platforms near it.
#include "objects/brick_wall.h"
#include "objects/platform1.h"
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_HeroFrameAmongSolidsAndPlatforms(benchmark::State& state) {
    auto w = test::make_world(3, false);
    global.mobile = false;
    // A long floor; walls stand in rows above the hero's lane, platforms in rows within reach.
    const int columns = 400;
    test::Room("Level3").layer("Instances", 0).tiles(test::floor_rows(columns, 24)).add_to(*w);
    w->start_room("Level3");
    for (int i = 0; i < 200; ++i)
        w->create_on_layer<brick_wall>(200 + i * 40, 300 - (i % 3) * 40, "Instances");
    for (int i = 0; i < 100; ++i)
        w->create_on_layer<platform1>(220 + i * 80, 560 - (i % 2) * 64, "Instances");
    auto* hero = w->create_on_layer<kibbet>(80, 700, "Instances");
    // Emerge, then hold right and jump now and then, as a player runs the level.
    w->input().key_down(rt::Key::Space);
    w->frame();
    w->input().key_up(rt::Key::Space);
    w->run_frames(120);
    w->input().key_down(rt::Key::Right);
    long n = 0;
    for (auto _ : state) {
        if (n % 50 == 0) w->input().key_down(rt::Key::Space);
        if (n % 50 == 20) w->input().key_up(rt::Key::Space);
        if (hero->x > 12000) hero->x = 80;
        w->frame();
        ++n;
    }
    state.counters["target_us"] = 20;
}
BENCHMARK(BM_HeroFrameAmongSolidsAndPlatforms)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
