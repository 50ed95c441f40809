// The real window under a display (Xvfb in CI) with SDL's dummy sound: frames shown with the right
// colours, input from keys, mouse, fingers and a hot-plugged pad, and rumble sent to the pad.
#include "platform/sdl_platform.h"
#include "runtime/types.h"
#include "shell/boot.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The system's X and D-Bus libraries keep a few blocks until the process ends, and SDL unloads some of
// them before the leak check runs, so their leaks cannot even be named. What they allocate while the window
// is up is not ours to check.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\n";
}
static void system_libraries_begin() {
    __lsan_disable();
}
static void system_libraries_end() {
    __lsan_enable();
}
#else
static void system_libraries_begin() {}
static void system_libraries_end() {}
#endif

namespace {

class window_probe : public rt::Entity {};

struct Rumble {
    Uint16 low = 0, high = 0;
};
Rumble g_rumble;

int SDLCALL record_rumble(void*, Uint16 low, Uint16 high) {
    g_rumble.low = low;
    g_rumble.high = high;
    return 0;
}

class WindowPath : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) GTEST_SKIP() << "no DISPLAY: the window path needs one (run under xvfb-run)";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Under a bare X server the window may never get focus; pads must still be heard.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        system_libraries_begin();
        lsan_off_ = true;
        std::string why;
        platform_ = platform::SdlPlatform::open(why);
        ASSERT_TRUE(platform_) << why;
        world_ = make_game_world(BootOptions{});
        world_->display() = platform_->display();
        test::Room("WindowYard", 960, 540)
            .colour("#3366CC")
            .layer("Instances", 0, R"({"type":"window_probe","x":0,"y":0})")
            .add_to(*world_);
        ASSERT_TRUE(enter_first_room(*world_, "WindowYard"));
    }
    void TearDown() override {
        world_.reset();
        platform_.reset();
        if (lsan_off_) system_libraries_end();
    }
    bool lsan_off_ = false;
    std::unique_ptr<platform::SdlPlatform> platform_;
    std::unique_ptr<rt::World> world_;
};

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

} // namespace

RT_TYPE(window_probe, rt::Entity) {}

TEST_F(WindowPath, ShowsEachFrameSharpWithTheGamesColoursAndSound) {
    platform::RunReport report;
    platform::RunOptions o;
    o.max_frames = 90;
    o.read_back = true;
    o.report = &report;
    o.sounds = &game_sounds();
    o.after_frame = [](rt::World& w) {
        if (w.frame_number() == 10) w.audio().loop("flyburg");
    };
    ASSERT_EQ(platform_->run(*world_, o), 0);

    EXPECT_EQ(report.frames, 90);
    EXPECT_GT(report.drawn, 0);
    EXPECT_TRUE(report.audio_open);
    // The window is a whole multiple of the 960x540 view.
    ASSERT_GT(report.window_w, 0);
    EXPECT_EQ(report.window_w % 960, 0);
    EXPECT_EQ(report.window_w / 960 * 540, report.window_h);

    const rt::Image& screen = world_->screen();
    ASSERT_EQ(report.last_shown.width, screen.width);
    ASSERT_EQ(report.last_shown.height, screen.height);
    int different = 0;
    for (std::size_t i = 0; i < screen.pixels.size(); ++i)
        if ((report.last_shown.pixels[i] & 0xFFFFFF) != (screen.pixels[i] & 0xFFFFFF)) ++different;
    EXPECT_EQ(different, 0);
    // Byte order: the room's colour comes out as red 0x33, green 0x66, blue 0xCC.
    rt::Pixel p = report.last_shown.at(5, 5);
    EXPECT_EQ(rt::red_of(p), 0x33);
    EXPECT_EQ(rt::green_of(p), 0x66);
    EXPECT_EQ(rt::blue_of(p), 0xCC);
}

TEST_F(WindowPath, KeysMouseFingersAndPadsReachTheGame) {
    platform::RunReport report;
    platform::RunOptions o;
    o.report = &report;

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.Rumble = record_rumble;
    g_rumble = {};
    int device = -1;
    SDL_Joystick* stick = nullptr;

    struct Seen {
        bool right_held = false, right_let_go = false;
        double mouse_x = -1, mouse_y = -1, bar_x = -1;
        bool mouse_held = false, mouse_let_go = false;
        int second_finger_point = -1;
        double finger_x = -1;
        bool pad_on = false, pad_a = false, pad_trigger = false, pad_gone = false;
        double pad_stick = 0;
        std::string pad_name;
    } seen;
    Rumble while_on;

    // Each step acts once, then waits until the game has seen what it did (a busy machine may take
    // several frames for a device to appear), at most `patience` frames, and records what it saw.
    struct Step {
        const char* name;
        std::function<void(rt::Input&)> act;
        std::function<bool(rt::Input&)> seen; // what the step waits for
        std::function<void(rt::Input&)> record;
    };
    auto centre = [&] { return std::pair{report.window_w / 2, report.window_h / 2}; };
    auto finger_right = [](rt::Input& in) {
        for (int i = 0; i < 6; ++i)
            if (in.touch(i).held && in.touch(i).x > 480) return i;
        return -1;
    };
    const std::vector<Step> steps = {
        {"key down", [&](rt::Input&) { push(key(SDL_KEYDOWN, SDLK_RIGHT)); },
         [](rt::Input& in) { return in.key_held(rt::Key::Right); },
         [&](rt::Input&) { seen.right_held = true; }},
        {"key up, mouse down",
         [&](rt::Input&) {
             push(key(SDL_KEYUP, SDLK_RIGHT));
             push(mouse(SDL_MOUSEBUTTONDOWN, centre().first, centre().second));
         },
         [](rt::Input& in) { return !in.key_held(rt::Key::Right) && in.touch(0).held; },
         [&](rt::Input& in) {
             seen.right_let_go = true;
             seen.mouse_held = true;
             seen.mouse_x = in.touch(0).x;
             seen.mouse_y = in.touch(0).y;
         }},
        {"mouse dragged onto the left bar",
         [&](rt::Input&) { push(mouse(SDL_MOUSEMOTION, 0, centre().second)); },
         [&](rt::Input& in) { return in.touch(0).x != seen.mouse_x; },
         [&](rt::Input& in) { seen.bar_x = in.touch(0).x; }},
        {"mouse up", [&](rt::Input&) { push(mouse(SDL_MOUSEBUTTONUP, 0, centre().second)); },
         [](rt::Input& in) { return !in.touch(0).held; }, [&](rt::Input&) { seen.mouse_let_go = true; }},
        {"two fingers down",
         [&](rt::Input&) {
             push(finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
             push(finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f));
         },
         [&](rt::Input& in) { return finger_right(in) >= 0; },
         [&](rt::Input& in) {
             seen.second_finger_point = finger_right(in);
             seen.finger_x = in.touch(seen.second_finger_point).x;
         }},
        {"fingers up, pad plugged in",
         [&](rt::Input&) {
             push(finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
             push(finger(SDL_FINGERUP, 12, 0.75f, 0.5f));
             device = SDL_JoystickAttachVirtualEx(&desc); // plugged in while the game runs
         },
         [](rt::Input& in) { return in.pad_connected(0); },
         [&](rt::Input& in) {
             seen.pad_on = true;
             seen.pad_name = in.pad(0).description;
         }},
        {"pad button, stick, trigger and rumble",
         [&](rt::Input& in) {
             stick = SDL_JoystickOpen(device);
             SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
             SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
             SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
             in.set_vibration(0, 0.5, 0.25);
         },
         [](rt::Input& in) {
             return in.pad_held(0, rt::PadButton::FaceDown) && in.pad_axis(0, rt::PadAxis::LeftH) != 0 &&
                    in.pad_held(0, rt::PadButton::TriggerR) && (g_rumble.low != 0 || g_rumble.high != 0);
         },
         [&](rt::Input& in) {
             while_on = g_rumble;
             seen.pad_a = true;
             seen.pad_stick = in.pad_axis(0, rt::PadAxis::LeftH);
             seen.pad_trigger = true;
         }},
        {"rumble stopped", [](rt::Input& in) { in.set_vibration(0, 0, 0); },
         [](rt::Input&) { return g_rumble.low == 0 && g_rumble.high == 0; }, [](rt::Input&) {}},
        {"pad pulled out",
         [&](rt::Input&) {
             SDL_JoystickClose(stick);
             SDL_JoystickDetachVirtual(device);
         },
         [](rt::Input& in) { return !in.pad_connected(0); }, [&](rt::Input&) { seen.pad_gone = true; }},
    };
    const long patience = 600; // ten seconds of frames for any one step
    o.max_frames = static_cast<long>(steps.size() + 1) * patience;
    std::size_t at = 0;
    long waited = -1; // -1: the step has not acted yet
    std::string timed_out;
    o.after_frame = [&](rt::World& w) {
        if (w.frame_number() < 2) return; // the window settles first
        auto& in = w.input();
        if (at == steps.size()) return w.request_exit();
        if (waited < 0) {
            steps[at].act(in);
            waited = 0;
        } else if (steps[at].seen(in)) {
            steps[at].record(in);
            ++at;
            waited = -1;
        } else if (++waited > patience) {
            timed_out = steps[at].name;
            w.request_exit();
        }
    };
    ASSERT_EQ(platform_->run(*world_, o), 0);
    EXPECT_EQ(timed_out, "") << "the game never saw this step";
    EXPECT_EQ(at, steps.size());

    EXPECT_TRUE(seen.right_held);
    EXPECT_TRUE(seen.right_let_go);
    EXPECT_TRUE(seen.mouse_held);
    EXPECT_DOUBLE_EQ(seen.mouse_x, 480); // the window's centre is the view's centre
    EXPECT_DOUBLE_EQ(seen.mouse_y, 270);
    EXPECT_DOUBLE_EQ(seen.bar_x, 0); // on the bar: the view's left edge
    EXPECT_TRUE(seen.mouse_let_go);
    EXPECT_EQ(seen.second_finger_point, 1); // the first finger took point 0
    EXPECT_NEAR(seen.finger_x, 720, 1);

    ASSERT_GE(device, 0) << SDL_GetError();
    EXPECT_TRUE(seen.pad_on);
    EXPECT_EQ(seen.pad_name, "test pad");
    EXPECT_TRUE(seen.pad_a);
    EXPECT_DOUBLE_EQ(seen.pad_stick, 1.0);
    EXPECT_TRUE(seen.pad_trigger);
    EXPECT_EQ(while_on.low, 0x7FFF); // 0.5 and 0.25 of full strength on the two motors
    EXPECT_EQ(while_on.high, 0x3FFF);
    EXPECT_EQ(g_rumble.low, 0); // and stopped once the game asks for nothing
    EXPECT_EQ(g_rumble.high, 0);
    EXPECT_TRUE(seen.pad_gone);
}
