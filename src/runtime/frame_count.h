#pragma once
// Frame counts worked out from seconds (x 60) or from speeds. Such a product is often a hair off the whole
// frame it stands for ((0.2 + 0.1) x 60 is 18.000000000000004), and an alarm counts any fraction as one
// frame more, so a count within 1e-9 of a whole frame is snapped to it: 18 frames, not 19.
namespace rt {

double whole_frames(double frames);
inline double frames_of_seconds(double seconds) {
    return whole_frames(seconds * 60);
}

} // namespace rt
