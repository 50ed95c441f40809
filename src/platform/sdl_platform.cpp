#include "platform/sdl_platform.h"

#include "platform/frame_clock.h"
#include "platform/letterbox.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_input.h"
#include "runtime/sound_bank.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <thread>

namespace platform {

namespace {

// Room for the window's title bar and frame, which the usable area does not leave out.
constexpr int decoration_allowance = 48;

void sleep_until(std::uint64_t target) {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    for (;;) {
        std::uint64_t now = SDL_GetPerformanceCounter();
        if (now >= target) return;
        std::uint64_t ms = (target - now) * 1000 / freq;
        // Sleep most of the way, then give the last millisecond up in small slices to hit the deadline.
        if (ms >= 2)
            SDL_Delay(static_cast<Uint32>(ms - 1));
        else
            std::this_thread::yield();
    }
}

Size initial_window_size(int view_w, int view_h) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_DisplayMode m{};
        if (SDL_GetDesktopDisplayMode(0, &m) != 0) return {view_w, view_h};
        usable.w = m.w;
        usable.h = m.h;
    }
    return window_size_for_view(view_w, view_h, usable.w, usable.h - decoration_allowance);
}

class Presenter {
  public:
    explicit Presenter(SDL_Renderer* r) : renderer_(r) {}
    ~Presenter() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Shows the image scaled by a whole factor with black bars; with `read_back`, reads the view's pixels
    // back from what was drawn.
    void show(const rt::Image& img, bool read_back, rt::Image* shown) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (!img.empty() && ensure_texture(img.width, img.height)) {
            SDL_UpdateTexture(texture_, nullptr, img.pixels.data(),
                              img.width * static_cast<int>(sizeof(rt::Pixel)));
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            Letterbox b = fit_letterbox(img.width, img.height, ow, oh);
            SDL_Rect dst{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(std::lround(b.width)),
                         static_cast<int>(std::lround(b.height))};
            SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
            if (read_back && shown && b.scale >= 1)
                read_view(img.width, img.height, dst, static_cast<int>(b.scale), *shown);
        }
        SDL_RenderPresent(renderer_);
    }

  private:
    bool ensure_texture(int w, int h) {
        if (texture_ && w == tex_w_ && h == tex_h_) return true;
        if (texture_) SDL_DestroyTexture(texture_);
        // ABGR8888 is the packed 0xAABBGGRR of our pixels, whatever the machine's byte order.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE); // the frame is opaque, whatever its alpha says
        tex_w_ = w;
        tex_h_ = h;
        return true;
    }

    void read_view(int w, int h, const SDL_Rect& dst, int scale, rt::Image& out) {
        rt::Image full(dst.w, dst.h);
        if (SDL_RenderReadPixels(renderer_, &dst, SDL_PIXELFORMAT_ABGR8888, full.pixels.data(),
                                 dst.w * static_cast<int>(sizeof(rt::Pixel))) != 0)
            return;
        out = rt::Image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.at(x, y) = full.at(x * scale, y * scale);
    }

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int tex_w_ = 0, tex_h_ = 0;
};

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest"); // sharp pixels
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");         // the mouse is touch point 0 by our own hand
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // Without a real display SDL falls back to drawing off screen, which would leave a game running that
    // nobody sees. Those drivers count only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool headless_driver =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (SDL_GetNumVideoDisplays() < 1 || (headless_driver && !(asked && SDL_strcmp(asked, driver) == 0))) {
        error = "no display (set DISPLAY, or use kibbet4_headless to run without one)";
        SDL_Quit();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "kibbet4: no game controllers: %s\n", SDL_GetError());
    return std::unique_ptr<SdlPlatform>(new SdlPlatform());
}

SdlPlatform::~SdlPlatform() {
    SDL_Quit();
}

rt::Display SdlPlatform::display() const {
    rt::Display d;
    SDL_DisplayMode m{};
    if (SDL_GetDesktopDisplayMode(0, &m) == 0 && m.w > 0 && m.h > 0) {
        d.width = m.w;
        d.height = m.h;
    }
    d.device_kind = 0;
    return d;
}

int SdlPlatform::run(rt::World& world, const RunOptions& options) {
    RunReport local_report;
    RunReport& report = options.report ? *options.report : local_report;
    report = RunReport{};
    // A broken sound definition stops the game here, before the window opens, not at its first sound.
    if (options.sounds) options.sounds->load_now();

    int view_w = world.view().width, view_h = world.view().height;
    Size size = initial_window_size(view_w, view_h);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "kibbet4: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "kibbet4: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_GetWindowSize(window, &report.window_w, &report.window_h);

    {
        Presenter presenter(renderer);
        InputBridge input;
        AudioOut audio;
        if (options.sounds) {
            std::string why;
            if (!audio.open(world.audio(), *options.sounds, world.random().seed(), why))
                std::fprintf(stderr, "kibbet4: no sound (%s); playing silent\n", why.c_str());
        }
        report.audio_open = audio.is_open();

        bool vsync = false;
        bool quit = false;
        const bool was_drawing = world.draw_enabled();
        FrameClock clock(SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
        while (!quit && !world.exit_requested() &&
               (options.max_frames < 0 || report.frames < options.max_frames)) {
            FrameClock::Step step = clock.next(SDL_GetPerformanceCounter());
            sleep_until(step.wait_until);

            // A new view (the loading scene fits it to the display) gets a window of its own size.
            if (world.view().width != view_w || world.view().height != view_h) {
                view_w = world.view().width;
                view_h = world.view().height;
                Size s = initial_window_size(view_w, view_h);
                SDL_SetWindowSize(window, s.width, s.height);
                SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
            int ww = 0, wh = 0, ow = 0, oh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            ScreenMap map = ScreenMap::make(view_w, view_h, ww, wh, ow, oh);

            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING)
                    quit = true;
                else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    input.focus_lost(world.input());
                // Sent to the background or minimised: the game freezes until it is back.
                else if (e.type == SDL_APP_WILLENTERBACKGROUND ||
                         (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED))
                    world.set_system_paused(true);
                else if (e.type == SDL_APP_DIDENTERFOREGROUND ||
                         (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED))
                    world.set_system_paused(false);
                else
                    input.handle(e, world.input(), map);
            }
            if (quit) break;

            // The game asks for sleep pacing; otherwise the display's refresh paces the presents as well.
            if (vsync == world.frame_paced_by_sleep) {
                vsync = !world.frame_paced_by_sleep;
                SDL_RenderSetVSync(renderer, vsync ? 1 : 0);
            }
            world.set_draw_enabled(step.draw && was_drawing);
            world.frame();
            ++report.frames;
            if (options.after_frame) options.after_frame(world);
            audio.feed(world.audio());
            input.refresh_rumble(world.input());
            if (step.draw && was_drawing) {
                presenter.show(world.screen(), options.read_back, &report.last_shown);
                ++report.drawn;
            }
        }
        world.set_draw_enabled(was_drawing);
        audio.close();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

} // namespace platform
