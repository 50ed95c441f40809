// Cost of one frame of the hero running and jumping among 200 solid entities and 100 one-way
// platforms near it, and among path movers.
#include "busy_room.h"
#include "objects/brick_wall.h"
#include "objects/platform1.h"
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The hero emerges, then holds right and jumps now and then, as a player runs the level; one frame per
// iteration.
void run_hero(benchmark::State& state, rt::World& w) {
    kibbet* hero = bench::BusyRoom::emerge_hero(w);
    long n = 0;
    for (auto _ : state) {
        if (n % 50 == 0) w.input().key_down(rt::Key::Space);
        if (n % 50 == 20) w.input().key_up(rt::Key::Space);
        if (hero->x > 12000) hero->x = 80;
        w.frame();
        ++n;
    }
    state.counters["target_us"] = 20;
}

} // namespace

static void BM_HeroFrameAmongSolidsAndPlatforms(benchmark::State& state) {
    auto w = test::make_world(3, false);
    global.mobile = false;
    // A long floor; walls stand in rows above the hero's lane, platforms in rows within reach.
    bench::BusyRoom().enter(*w, "Level3");
    for (int i = 0; i < 200; ++i)
        w->create_on_layer<brick_wall>(200 + i * 40, 300 - (i % 3) * 40, "Instances");
    for (int i = 0; i < 100; ++i)
        w->create_on_layer<platform1>(220 + i * 80, 560 - (i % 2) * 64, "Instances");
    run_hero(state, *w);
}
BENCHMARK(BM_HeroFrameAmongSolidsAndPlatforms)->Unit(benchmark::kMicrosecond);

// Cost of one frame of the hero running through a room of path movers, three times the busiest level's:
// platforms, saws and spiky blocks on their paths with their speed trackers, a side fire and a flood.
static void BM_HeroFrameAmongPathMovers(benchmark::State& state) {
    auto w = test::make_world(3, false);
    global.mobile = false;
    bench::BusyRoom room;
    for (int i = 0; i < 16; ++i)
        room.add(i % 2 ? "lr_platform" : "ud_platform", 220 + i * 720, 560 - (i % 3) * 64,
                 i % 2 ? R"("path_string":"R3|P1|L3|P1","move_speed":0.3)"
                       : R"("path_string":"U4|D4","move_speed":0.25,"ease":true)");
    for (int i = 0; i < 16; ++i)
        room.add("saw", 260 + i * 720, 200,
                 R"("path_string":"D3|U3","move_speed":0.2,"set_path":true,"rotator_object":false)");
    for (int i = 0; i < 6; ++i)
        room.add(i % 2 ? "tall_spiky_block" : "wide_spiky_block", 400 + i * 2000, 60,
                 R"("path_string":"D2|T1|U2|P1","move_speed":0.3)");
    // The fire sweeps far to the left of the hero's lane and back.
    const std::string fire = R"("path_string":"R150|L150","move_speed":0.5)";
    room.add("side_fire", -5000, 100, fire);
    room.add("side_fire_left", -6000, 100, fire);
    room.add("side_fire_smoke", -5060, 80, fire);
    room.add("rising_water", 0, 900, R"("path_string":"U1|U1|U1","move_speed":3.5)");
    room.enter(*w, "Level3");
    run_hero(state, *w);
}
BENCHMARK(BM_HeroFrameAmongPathMovers)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
