/*
 * Rounds nearly whole frame counts; others, such as 18.5, pass through unchanged.
 */
#include "runtime/frame_count.h"

#include <cmath>

namespace rt {

double whole_frames(double frames) {
    const double whole = std::round(frames);
    return std::fabs(frames - whole) <= 1e-9 ? whole : frames;
}

} // namespace rt
