/*
 * Counts one frame per next() call, works out its due time from an anchor, and tells the caller
 * how long to wait and whether to draw; a long lag moves the anchor to now.
 */
#include "platform/frame_clock.h"

namespace platform {

FrameClock::FrameClock(std::uint64_t ticks_per_second, std::uint64_t start, int fps)
    : tps_(ticks_per_second ? ticks_per_second : 1), anchor_(start), fps_(fps > 0 ? fps : 60) {}

std::uint64_t FrameClock::due(std::int64_t n) const {
    // 128 bits wide, since k * tps_ can outgrow 64 bits on a fast counter before the division.
    auto k = static_cast<unsigned __int128>(n - anchor_frame_ < 0 ? 0 : n - anchor_frame_);
    return anchor_ + static_cast<std::uint64_t>(k * tps_ / static_cast<unsigned>(fps_));
}

FrameClock::Step FrameClock::next(std::uint64_t now) {
    std::int64_t n = frames_++;
    std::uint64_t d = due(n);
    if (now > d &&
        now - d > static_cast<std::uint64_t>(max_lag_frames) * tps_ / static_cast<unsigned>(fps_)) {
        anchor_ = now;
        anchor_frame_ = n;
        d = now;
    }
    Step s;
    s.wait_until = now > d ? now : d;
    bool behind = now >= due(n + 1);
    s.draw = !behind || skipped_ >= max_skipped;
    skipped_ = s.draw ? 0 : skipped_ + 1;
    return s;
}

} // namespace platform
