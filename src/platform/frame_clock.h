#pragma once
// The 60 Hz frame clock of the window: when each frame is due on the performance counter, and whether a
// frame may be drawn. Pure arithmetic over counter values, so it is tested without a clock.
#include <cstdint>

namespace platform {

class FrameClock {
  public:
    // `ticks_per_second` is the counter's frequency; `start` the counter value at which frame 0 is due.
    FrameClock(std::uint64_t ticks_per_second, std::uint64_t start, int fps = 60);

    // Counter value at which frame n is due, counted from the last re-anchoring: exact for every n
    // (start + n * ticks / fps, rounded down once), so no rounding error piles up over a long run.
    std::uint64_t due(std::int64_t n) const;

    struct Step {
        std::uint64_t wait_until = 0; // sleep until the counter reaches this (now, when late)
        bool draw = true;             // false: logic only, the next frame is already due
    };
    // Decides about the next frame at counter value `now`, and counts it.
    Step next(std::uint64_t now);

    std::int64_t frames() const { return frames_; }
    // After this many undrawn frames in a row one is drawn anyway, so a slow machine still shows motion.
    int max_skipped = 4;
    // Further behind than this (a debugger stop, a suspended laptop) the clock starts again from now
    // instead of running the missed time off at full speed. In frames.
    int max_lag_frames = 15;

  private:
    std::uint64_t tps_;
    std::uint64_t anchor_;
    std::int64_t anchor_frame_ = 0;
    std::int64_t frames_ = 0;
    int fps_;
    int skipped_ = 0;
};

} // namespace platform
