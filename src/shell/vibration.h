#pragma once
// The named vibration patterns: strengths of the left and right motor and the frames until both stop.
#include <optional>
#include <string>

struct VibrationPattern {
    double left = 0;
    double right = 0;
    double frames = 0;            // time until both motors stop; 0 with `until_stopped`
    bool until_stopped = false;   // plays until something else stops the pad
    const char* haptic = nullptr; // the haptic sound played instead in PS5 mode (null: none)
};

// The pattern of a name, or nothing for a name without a pad pattern ("Screech", "Big Thud", ...).
std::optional<VibrationPattern> vibration_pattern(const std::string& name);
// The haptic sound of a name in PS5 mode, or "" when it has none.
std::string haptic_sound(const std::string& name);
