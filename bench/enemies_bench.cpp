// Cost of one logic frame of a room full of enemies: eight stretches of 19 tiles (128 enemies), each holding
// every walker, hopper, shooter and swooper kind (the loaf with its slices, the donut between two walls, the
// pizza fish in a tank of tiles) with the shots, bombs, scoops and pieces they make as they play. The hero
// stands on a pillar at the room's start, out of their reach, so the room never restarts.
#include "player/kibbet.h"
#include "shell/global.h"
#include "support/support.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

static void BM_EnemiesFrame(benchmark::State& state) {
    auto w = test::make_world(9, false);
    global.mobile = false;
    const int columns = 400, stretches = 8;
    std::vector<std::string> rows(24, std::string(columns, '.'));
    rows[23].assign(columns, '#');
    rows[22].replace(0, 3, "###"); // the hero's pillar, three tiles wide
    for (int r = 12; r < 22; ++r)
        rows[static_cast<std::size_t>(r)].replace(0, 3, "###");
    std::string placed;
    auto add = [&](const std::string& type, int x, int y, const std::string& data = "") {
        placed += (placed.empty() ? "" : ",") + std::string(R"({"type":")") + type + R"(","x":)" +
                  std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"data":{)" + data + "}}";
    };
    const int floor = 23 * 32;
    for (int s = 0; s < stretches; ++s) {
        const int c0 = 10 + s * 19, x0 = c0 * 32;
        // A wall two tiles high closes the stretch, so its shots splat there; a ledge with a wall at each
        // end for the donut, and a tank of tiles for the fish.
        rows[21][static_cast<std::size_t>(c0 + 18)] = rows[22][static_cast<std::size_t>(c0 + 18)] = '#';
        rows[15].replace(static_cast<std::size_t>(c0 + 2), 10, "##########");
        rows[14][static_cast<std::size_t>(c0 + 2)] = rows[14][static_cast<std::size_t>(c0 + 11)] = '#';
        rows[4].replace(static_cast<std::size_t>(c0 + 13), 5, "#####");
        rows[8].replace(static_cast<std::size_t>(c0 + 13), 5, "#####");
        for (int r = 5; r < 8; ++r)
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c0 + 13)] =
                rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c0 + 17)] = '#';
        add("burger_bully", x0, floor - 32, R"("has_spring":true)");
        add("bad_bucket", x0 + 60, floor - 40);
        add("musty_mustard", x0 + 120, floor - 40);
        add("freaky_fries", x0 + 180, floor - 40, s % 2 ? R"("sleeping":true)" : "");
        add("idiot_icecream", x0 + 240, floor - 48);
        add("lazy_loaf", x0 + 300, floor - 32);
        add("pizza_punk", x0 + 380, floor - 40);
        add("iceblock_old", x0 + 420, floor - 32);
        add("horrid_hotdog", x0 + 480, floor - 40, R"("frequency":2)");
        add("corn", x0 + 560, floor - 56, R"("frequency":2,"left":false)");
        add("cheeky_chocolate", x0 + 600, floor - 32);
        add("dodgy_donut", x0 + 5 * 32, 15 * 32 - 32);
        add("floss", x0 + 200, 200);
        add("flying_pizza_punk", x0 + 300, 260);
        add("iceblock", x0 + 500, floor - 48);
        add("pizza_fish", x0 + 14 * 32 + 16, 5 * 32 + 16);
    }
    std::string tiles;
    for (const std::string& r : rows)
        tiles += (tiles.empty() ? "\"" : ",\"") + r + "\"";
    w->rooms().add_json("Level42", R"({"name":"Level42","width":12800,"height":768,"layers":[
        {"name":"BackInstances","type":"instances","depth":50,"instances":[]},
        {"name":"Instances","type":"instances","depth":0,"instances":[)" +
                                       placed + R"(]},
        {"name":"Collisions","type":"tiles","depth":100,"legend":{"#":1},"rows":[)" +
                                       tiles + "]}]}");
    w->start_room("Level42");
    auto* hero = w->create_on_layer<kibbet>(40, 12 * 32 - 29, "Instances");
    w->input().key_down(rt::Key::Space);
    w->frame();
    w->input().key_up(rt::Key::Space);
    w->run_frames(600); // every kind has shot, thrown or leapt by now
    for (auto _ : state)
        w->frame();
    state.counters["hero_alive"] = hero->dead ? 0 : 1;
    state.counters["entities"] = static_cast<double>(w->live_entities().size());
    state.counters["target_us"] = 100;
}
BENCHMARK(BM_EnemiesFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
