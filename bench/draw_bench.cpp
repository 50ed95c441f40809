// The cost of drawing one busy 960 x 540 frame on the software canvas, and of whole frames of the game's
// own screens as a player meets them, each next to a plain memcpy of the same number of bytes measured in
// the same run. The bound of every frame: 2 ms and 40 times the memcpy (Release build).
#include "frontend/light_frame.h"
#include "frontend/pause_menu.h"
#include "frontend/settings_popup.h"
#include "level/dialog_box.h"
#include "runtime/canvas.h"
#include "runtime/data_dir.h"
#include "runtime/painter.h"
#include "story/cutscene_logic_k4.h"
#include "support/replay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr int kW = 960, kH = 540;

// A sprite with made-up pixels: `shape` 0 is opaque noise, 1 has transparent holes (hills, clouds),
// 2 is a round blob with soft edges.
rt::SpriteId make_sprite(const char* name, int w, int h, int shape, int frames = 1) {
    rt::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.xorigin = w / 2;
    s.yorigin = h / 2;
    s.frames = frames;
    for (int f = 0; f < frames; ++f) {
        rt::Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int r = (x * 7 + y * 3 + f * 40) & 255, g = (x * y + 50) & 255, b = (x ^ y) & 255;
                int a = 255;
                if (shape == 1) a = y > h / 2 + 40 * std::sin(x * 0.03 + f) ? 255 : 0;
                if (shape == 2) {
                    double d = std::hypot(x - w / 2.0 + 0.5, y - h / 2.0 + 0.5) / (w / 2.0);
                    a = d < 0.8 ? 255 : d < 1 ? static_cast<int>((1 - d) / 0.2 * 255) : 0;
                }
                img.at(x, y) = rt::rgba(r, g, b, a);
            }
        s.images.push_back(std::move(img));
    }
    return rt::sprites().add(std::move(s));
}

struct Scene {
    rt::SpriteId sky, hills, clouds, tileset, blob, box;
    rt::FontId font = rt::no_font;
    std::vector<int> tiles;
    int columns = 64, rows = 24;

    Scene() {
        // Only the font strips: the bench must not depend on the rest of the art.
        std::ifstream f(rt::data_path("assets/sprites/fonts.json"));
        std::stringstream text;
        text << f.rdbuf();
        rt::load_sprites_text(rt::sprites(), text.str(), "fonts.json");
        sky = make_sprite("bench_sky", 256, 540, 0);
        hills = make_sprite("bench_hills", 320, 540, 1);
        clouds = make_sprite("bench_clouds", 400, 300, 1);
        rt::Sprite& t = rt::sprites().get_mutable(make_sprite("bench_tiles", 256, 256, 1));
        t.xorigin = t.yorigin = 0;
        tileset = rt::sprites().find("bench_tiles");
        blob = make_sprite("bench_blob", 32, 32, 2, 4);
        box = make_sprite("bench_box", 48, 48, 0);
        tiles.resize(static_cast<std::size_t>(columns) * rows);
        for (int i = 0; i < columns * rows; ++i)
            tiles[i] = (i * 37 % 7 == 0) ? 0 : 1 + i * 13 % 64;
        font = rt::font_add_sprite(rt::sprites().find("font_white"),
                                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890:/!.,{[]}=~`-% ()&*#$^+", true, 2);
    }

    void draw(rt::Canvas& c, int frame) const {
        double cam = frame % 600;
        c.set_offset(0, 0);
        c.clear_colour(0x804020);
        c.set_offset(cam, 0);
        // Three scrolling backgrounds at their own speeds.
        c.draw_sprite_tiled(sky, 0, cam * 0.9, 0, true, false);
        c.draw_sprite_tiled(clouds, 0, cam * 0.7 + frame * 0.3, 0, true, true, 0.8);
        c.draw_sprite_tiled(hills, 0, cam * 0.5, 0, true, false);
        // A screen of 32 px tiles.
        rt::draw_tiles(c, tileset, 32, 32, tiles, columns, rows, 0, 0);
        // 300 sprites, some turned, some scaled.
        for (int i = 0; i < 300; ++i) {
            double x = cam + (i * 53) % kW, y = (i * 97) % kH;
            rt::SpriteId s = i % 3 ? blob : box;
            if (i % 10 == 0)
                c.draw_sprite_ext(s, i, x, y, 1, 1, (frame * 3 + i * 7) % 360, 0xFFFFFF, 1);
            else if (i % 10 == 1)
                c.draw_sprite_ext(s, i, x, y, 1.5, 1.5, 0, 0xFFFFFF, 1);
            else if (i % 10 == 2)
                c.draw_sprite_ext(s, i, x, y, -1, 1, 0, 0x80FFFF, 0.6);
            else
                c.draw_sprite(s, i, x, y);
        }
        // 20 lines of sprite-font text in the GUI pass.
        c.set_offset(0, 0);
        c.set_font(font);
        c.set_colour(0xFFFFFF);
        for (int l = 0; l < 20; ++l)
            c.draw_text(16, 8 + l * 26, "SCORE 12345  { JUMP  [ BACK  TIME 01:23:45");
    }
};

// The best of 200 copies of a frame of w x h pixels.
double memcpy_seconds(int w = kW, int h = kH) {
    std::vector<std::uint32_t> a(static_cast<std::size_t>(w) * h, 1), b(a.size(), 2);
    double best = 1e9;
    for (int k = 0; k < 200; ++k) {
        auto t0 = std::chrono::steady_clock::now();
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        a[k % a.size()] = k;
    }
    return best;
}

// The time per iteration against the bound.
void report(benchmark::State& state, double total_seconds, double memcpy) {
    const double per = total_seconds / std::max<std::int64_t>(1, state.iterations());
    state.counters["frame_ms"] = per * 1e3;
    state.counters["memcpy_ms"] = memcpy * 1e3;
    state.counters["x_memcpy"] = per / memcpy;
    state.counters["target_ms"] = 2;
    state.counters["target_x_memcpy"] = 40;
}

void BM_DrawFrame(benchmark::State& state) {
    static Scene scene;
    rt::Canvas c(kW, kH);
    double mem = memcpy_seconds();
    int frame = 0;
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        scene.draw(c, frame++);
        benchmark::DoNotOptimize(c.frame().pixels.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    report(state, total, mem);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// A panel the dialog box's way, a strip 16 px wide stretched to 912 px with smooth scaling, against the
// same panel drawn whole as a plain blit; the stretch should cost about what the plain blit costs.
void BM_StretchedPanel(benchmark::State& state) {
    constexpr int panel_w = 912, panel_h = 100;
    rt::Image strip(16, panel_h), whole(panel_w, panel_h);
    for (int y = 0; y < panel_h; ++y) {
        const bool trim = y < 4 || y >= panel_h - 4;
        const rt::Pixel p = trim ? rt::rgba(246, 211, 74) : rt::rgba(30, 26, 58, 235);
        for (int x = 0; x < 16; ++x)
            strip.at(x, y) = p;
        for (int x = 0; x < panel_w; ++x)
            whole.at(x, y) = p;
    }
    rt::Canvas c(kW, kH);
    c.clear_colour(0x804020);
    c.set_linear_filter(true);
    double stretched = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        c.draw_image(strip, 24, 416, panel_w / 16.0, 1);
        auto t1 = std::chrono::steady_clock::now();
        c.draw_image(whole, 24, 416);
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(c.frame().pixels.data());
        stretched += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["stretched_us"] = stretched / n * 1e6;
    state.counters["plain_us"] = plain / n * 1e6;
    state.counters["x_plain"] = stretched / std::max(plain, 1e-12);
}
BENCHMARK(BM_StretchedPanel)->Unit(benchmark::kMicrosecond);

// A screen of the game: the room entered as the game reaches it, played by a script for `frames` frames
// to the moment measured; then whole frames (step and draw) are timed with no further input.
struct Screen {
    const char* room;
    long frames;
    const char* script = "";             // input script text
    const char* script_file = nullptr;   // or a script of the source tree
    bool (*shown)(rt::World&) = nullptr; // what must be on the screen from the first timed frame to the last
};

template <class T> bool has(rt::World& w) {
    return w.first<T>() != nullptr;
}

std::string read_text(const std::string& rel) {
    std::ifstream f(rt::data_path(rel));
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

void BM_Screen(benchmark::State& state, Screen screen) {
    test::Replay r;
    r.room = screen.room;
    r.after_start_up = true;
    r.frames = screen.frames;
    r.script = screen.script_file ? read_text(screen.script_file) : screen.script;
    test::ReplayResult played = test::run_replay(r);
    rt::World& w = *played.world;
    if (!played.entered || w.room_name() != screen.room) {
        state.SkipWithError("the screen's room was not reached");
        return;
    }
    w.before_frame = nullptr;
    if (screen.shown && !screen.shown(w)) {
        state.SkipWithError("what the screen is timed for is not shown");
        return;
    }
    const double mem = memcpy_seconds(w.canvas().width(), w.canvas().height());
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.frame();
        benchmark::DoNotOptimize(w.screen().pixels.data());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (w.room_name() != screen.room || (screen.shown && !screen.shown(w)))
        state.SkipWithError("the screen changed while timed");
    report(state, total, mem);
}

// Fixed counts, so that a scene with an end (a cutscene, a conversation) is timed at the same moments.
constexpr int screen_iterations = 400;
BENCHMARK_CAPTURE(BM_Screen, title, Screen{"K4Title", 240})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(screen_iterations);
BENCHMARK_CAPTURE(BM_Screen, settings_popup,
                  Screen{"K4Title", 200, "100 touch 0 down 932 37\n102 touch 0 up\n", nullptr,
                         has<settings_menu>})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(screen_iterations);
BENCHMARK_CAPTURE(BM_Screen, map_level_select, Screen{"MapGarden", 200, "", nullptr, has<light_frame>})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(screen_iterations);
BENCHMARK_CAPTURE(BM_Screen, level,
                  Screen{"Level10", 200,
                         "30 press space\n31 release space\n31 press right\n150 release right\n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(screen_iterations);
BENCHMARK_CAPTURE(BM_Screen, conversation,
                  Screen{"Level10", 300, "", "tests/replays/Level10.txt", has<dialog_box>})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(screen_iterations);
BENCHMARK_CAPTURE(BM_Screen, pause_menu,
                  Screen{"Level1", 200, "60 press escape\n61 release escape\n", nullptr, has<pause_menu>})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(screen_iterations);
BENCHMARK_CAPTURE(BM_Screen, cutscene, Screen{"CutsceneGarden", 60, "", nullptr, has<letterbox>})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(screen_iterations);

void BM_Memcpy(benchmark::State& state) {
    std::vector<std::uint32_t> a(kW * kH, 1), b(kW * kH, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(a.size() * 4));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
