#pragma once
// The SDL2 window the game is played in: one window sized from the view, the world stepped at an exact
// 60 Hz and shown each frame, with keys, pads, touch, the mouse and sound. No SDL type leaks out of here.
#include "runtime/image.h"
#include "runtime/world.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class SoundBank;
}

namespace platform {

// What a run did, for tests of the window path.
struct RunReport {
    long frames = 0;                // frames stepped
    long drawn = 0;                 // frames drawn and shown
    int window_w = 0, window_h = 0; // the window's size when it opened
    bool audio_open = false;
    rt::Image last_shown; // with read_back: the view's pixels as the window last showed them
};

struct RunOptions {
    std::string title = "kibbet4";
    rt::SoundBank* sounds = nullptr; // null: silent
    long max_frames = -1;            // stop after this many frames (tests); -1: until the window closes
    std::function<void(rt::World&)> after_frame; // called after each stepped frame
    bool read_back = false;      // read every shown frame back from the renderer (slow; tests)
    RunReport* report = nullptr; // filled when set
};

class SdlPlatform {
  public:
    // Starts SDL's video (and controllers). Null, with the reason in `error`, when there is no display.
    static std::unique_ptr<SdlPlatform> open(std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The size of the display the window opens on (device kind 0: a desktop has no kind of its own).
    rt::Display display() const;
    // Opens the window for the world's view and runs the world until the window is closed, the world asks
    // to exit or max_frames have run. Returns the process exit code (non-zero when no window opened).
    int run(rt::World& world, const RunOptions& options);

  private:
    SdlPlatform() = default;
};

} // namespace platform
