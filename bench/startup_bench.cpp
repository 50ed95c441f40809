// Start-up with the art of a finished game: the game's sprite tables plus a stand-in table of about a
// thousand images (hand-drawn figures in pixel rows, and copies of the game's own shape looks).
//
//   bench_startup_bench                      the table loading and a first paint, timed here
//   bench_startup_bench --write-standin DIR  a data folder with the stand-in table for the runner:
//       KIBBET_DATA_DIR=DIR kibbet4_headless --room Level1 --frames 1 --timing
//   (bench/startup.sh does both steps.)
#include "runtime/data_dir.h"
#include "runtime/painter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kStandIns = 1000;

// A 44 x 48 figure in four frames of pixel rows: a round body that breathes, with eyes.
json figure(int seed) {
    json look = json::array();
    for (int f = 0; f < 4; ++f) {
        json rows = json::array();
        for (int y = 0; y < 48; ++y) {
            std::string row(44, '.');
            for (int x = 0; x < 44; ++x) {
                double u = (x - 21.5) / 16.0, v = (y - 26.0 - (f == 2)) / (21.0 - (f % 2));
                double d = u * u + v * v;
                if (d < 0.8)
                    row[x] = (u + v < -0.6) ? 'h' : (u + v < 0.3) ? 'b' : 's';
                else if (d < 1)
                    row[x] = 'o';
                if (y > 14 && y < 20 && (x == 15 + seed % 3 || x == 26 + seed % 3)) row[x] = 'o';
            }
            rows.push_back(row);
        }
        look.push_back({{"pixels", rows}, {"key", "standin"}, {"frames", {f, f}}});
    }
    return {{"size", {44, 48}}, {"origin", {22, 24}}, {"frames", 4}, {"rate", 0.1}, {"look", look}};
}

json read_json(const fs::path& p) {
    std::ifstream f(p);
    return json::parse(f);
}

// The game's tables copied to dir/assets/sprites with the stand-in table beside them; data and sounds
// linked.
void write_standin(const fs::path& dir) {
    fs::path src = rt::data_path("assets/sprites");
    fs::create_directories(dir / "assets" / "sprites");
    std::vector<json> looks; // the game's shape looks, to copy
    for (const auto& e : fs::directory_iterator(src)) {
        if (e.path().extension() != ".json") continue;
        fs::copy_file(e.path(), dir / "assets" / "sprites" / e.path().filename(),
                      fs::copy_options::overwrite_existing);
        json t = read_json(e.path());
        if (!t.contains("sprites")) continue;
        for (auto& [name, entry] : t["sprites"].items())
            if (entry.contains("look") && entry.contains("size") && !entry.contains("palette"))
                looks.push_back(entry);
    }
    json table = {
        {"keys", {{"standin", {{"o", "ink"}, {"h", "#ffd0a0"}, {"b", "#ff9a3c"}, {"s", "#c4621c"}}}}},
        {"sprites", json::object()}};
    for (int i = 0; i < kStandIns; ++i)
        table["sprites"]["standin_" + std::to_string(i)] =
            i % 3 == 0 || looks.empty() ? figure(i) : looks[static_cast<std::size_t>(i) % looks.size()];
    std::ofstream(dir / "assets" / "sprites" / "zz_standin.json") << table.dump(1);
    for (const char* link : {"data", "assets/sounds"}) {
        fs::path to = dir / link;
        fs::remove(to);
        fs::create_directory_symlink(fs::absolute(rt::data_path(link)), to);
    }
}

fs::path standin_dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "kibbet4_standin_bench";
        write_standin(d);
        return d;
    }();
    return dir;
}

// Every table read, as at start-up: the looks wait for their first paint.
void BM_LoadTablesWithStandIns(benchmark::State& state) {
    std::string dir = (standin_dir() / "assets" / "sprites").string();
    for (auto _ : state) {
        rt::painter_clear();
        rt::sprites().clear();
        rt::load_sprites(rt::sprites(), dir);
        benchmark::DoNotOptimize(rt::sprites().count());
    }
    state.counters["sprites"] = rt::sprites().count();
}
BENCHMARK(BM_LoadTablesWithStandIns)->Unit(benchmark::kMillisecond);

// The first paint of one stand-in figure: its look read, four frames painted.
void BM_FirstPaintOfAFigure(benchmark::State& state) {
    rt::painter_clear();
    rt::sprites().clear();
    rt::load_sprites(rt::sprites(), (standin_dir() / "assets" / "sprites").string());
    rt::Sprite& s = rt::sprites().get_mutable(rt::sprites().find("standin_0"));
    for (auto _ : state) {
        s.images.clear();
        rt::paint_sprite(s);
        benchmark::DoNotOptimize(s.images.data());
    }
}
BENCHMARK(BM_FirstPaintOfAFigure)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-standin") {
        write_standin(argv[2]);
        std::printf("stand-in data folder: %s\n", argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
