// Cost of one logic frame of a busy room: 1,000 entities, 300 of them moving and testing their boxes
// against the tile layer and a category every frame; with the collision index and with plain scans.
#include "runtime/world.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

class bench_block : public rt::Entity {};
class bench_scenery : public rt::Entity {};

class bench_walker : public rt::Entity {
  public:
    void on_step() override {
        // Turn at walls of the category or at solid tiles ahead; fall until a tile is underfoot.
        double ahead = hspeed > 0 ? box().right + 1 : box().left - 1;
        if (place_meeting<bench_block>(hspeed, 0) || rt::world().tile_at_pixel("Collisions", ahead, y) != 0)
            hspeed = -hspeed;
        if (rt::world().tile_at_pixel("Collisions", x, box().bottom + 1) == 0)
            vspeed = 1;
        else
            vspeed = 0;
    }
};

} // namespace

RT_TYPE(bench_block, rt::Entity) {
    t.sprite("bench_box");
}
RT_TYPE(bench_scenery, rt::Entity) {
    t.sprite("bench_box");
}
RT_TYPE(bench_walker, rt::Entity) {
    t.sprite("bench_box");
}

static void BM_LogicFrame1000Entities(benchmark::State& state) {
    rt::Sprite s;
    s.name = "bench_box";
    s.width = s.height = 16;
    s.bbox_right = s.bbox_bottom = 15;
    rt::sprites().add(s);
    auto w = test::make_world(7, false);
    // A 200 x 40 tile room: a floor, walls at both ends, ledges along the way.
    std::string rows;
    for (int r = 0; r < 40; ++r) {
        std::string row(200, '.');
        if (r == 39) row.assign(200, '#');
        row[0] = row[199] = '#';
        if (r % 8 == 7)
            for (int c = 10; c < 190; c += 20)
                row.replace(static_cast<std::size_t>(c), 6, "######");
        rows += (r ? "," : "") + std::string("\"") + row + "\"";
    }
    w->rooms().add_json("Bench", R"({"name":"Bench","width":6400,"height":1280,"layers":[
        {"name":"Collisions","type":"tiles","legend":{"#":1},"rows":[)" +
                                     rows + "]}]}");
    w->start_room("Bench");
    auto& rng = w->random();
    for (int i = 0; i < 100; ++i)
        w->create<bench_block>(rng.irandom_range(64, 6300), rng.irandom_range(64, 1200), 0);
    for (int i = 0; i < 600; ++i)
        w->create<bench_scenery>(rng.irandom_range(64, 6300), rng.irandom_range(64, 1200), 0);
    for (int i = 0; i < 300; ++i) {
        auto* m = w->create<bench_walker>(rng.irandom_range(64, 6300), rng.irandom_range(64, 1200), 0);
        m->hspeed = rng.chance(0.5) ? 2 : -2;
    }
    // Frames alternate between box tests through the collision index and plain scans of every member,
    // so both are measured on the same world in the same run; the answers, and so the world, are alike.
    using clock = std::chrono::steady_clock;
    double indexed = 0, plain = 0;
    auto timed = [&](bool index) {
        w->set_collision_index(index);
        auto t0 = clock::now();
        w->frame();
        return std::chrono::duration<double>(clock::now() - t0).count();
    };
    for (int i = 0; i < 20; ++i) // warm up
        timed(i % 2 == 0);
    for (auto _ : state) {
        double t = timed(true);
        indexed += t;
        plain += timed(false);
        state.SetIterationTime(t);
    }
    double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["indexed_us"] = indexed / n * 1e6;
    state.counters["plain_us"] = plain / n * 1e6;
    state.counters["plain_per_indexed"] = plain / std::max(indexed, 1e-12);
    state.counters["target_us"] = 100;
}
BENCHMARK(BM_LogicFrame1000Entities)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
