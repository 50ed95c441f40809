/*
 * Looks up named pad vibrations in one constant table shared by both functions. A name can lead to
 * motor strengths with a duration, to a haptic sound, or to both, and the two lookups do not
 * depend on each other. An unknown name is no error: it gives an empty optional or an empty
 * string.
 */
#include "shell/vibration.h"

#include <map>

namespace {

struct Entry {
    VibrationPattern pattern;
    // False marks a name that has only a haptic sound: vibration_pattern() then gives nothing,
    // while haptic_sound() still finds the entry.
    bool has_pattern = true;
};

const std::map<std::string, Entry>& table() {
    // Built on the first call and constant afterwards, so iterators into it stay valid for the
    // rest of the run.
    static const std::map<std::string, Entry> t = {
        {"Small Thud", {{0.04, 0.04, 2.4, false, "haptic_small_thud"}}},
        {"Small Thud Left", {{0.04, 0, 2.4, false, "haptic_small_thud_left"}}},
        {"Small Thud Right", {{0, 0.04, 2.4, false, "haptic_small_thud_right"}}},
        {"Crate Left", {{0.03, 0, 3.6, false, "haptic_crate_left"}}},
        {"Crate Right", {{0, 0.03, 3.6, false, "haptic_crate_right"}}},
        {"Thud", {{0.3, 0.3, 3, false, "haptic_thud"}}},
        {"Big Thud Left", {{0.5, 0, 9, false, "haptic_big_thud_left"}}},
        {"Big Thud Right", {{0, 0.5, 9, false, "haptic_big_thud_right"}}},
        {"Dead", {{0.5, 0.5, 1.2, false, "haptic_dead"}}},
        {"Spike Left", {{0.02, 0, 1.2, false, "haptic_spike_left"}}},
        {"Spike Right", {{0, 0.02, 1.2, false, "haptic_spike_right"}}},
        {"Spring", {{0.3, 0.3, 9, false, "haptic_spring"}}},
        {"Star", {{0.2, 0.2, 4.8, false, "haptic_star"}}},
        {"Item", {{0.2, 0.2, 4.8, false, "haptic_item"}}},
        {"Block Left", {{0.5, 0, 3.6, false, "haptic_block_left"}}},
        {"Block Right", {{0, 0.5, 3.6, false, "haptic_block_right"}}},
        {"Cannon Left", {{0.3, 0, 18, false, "haptic_cannon_left"}}},
        {"Cannon Right", {{0, 0.3, 18, false, "haptic_cannon_right"}}},
        {"Explode Left", {{0.3, 0, 15, false, "haptic_explode_left"}}},
        {"Explode Right", {{0, 0.3, 15, false, "haptic_explode_right"}}},
        {"Crumble", {{0.01, 0.01, 9.6, false, "haptic_crumble"}}},
        {"Balloon", {{0.3, 0.3, 6, false, "haptic_balloon"}}},
        {"Boss Pop", {{0.2, 0.2, 3.6, false, "haptic_boss_pop"}}},
        {"Emerge", {{0.3, 0.3, 6, false, "haptic_boss_pop"}}},
        {"Exit", {{0.2, 0.2, 6, false, "haptic_exit"}}},
        {"RocketRoom", {{0.3, 0.3, 0, true, nullptr}}},
        // The dialog box vibrates the pad itself; only PS5 mode plays this name.
        {"Screech", {{0, 0, 0, false, "haptic_screech"}, false}},
    };
    return t;
}

} // namespace

std::optional<VibrationPattern> vibration_pattern(const std::string& name) {
    auto it = table().find(name);
    // "RocketRoom" passes this test although its frames are 0, so callers must read until_stopped
    // before they take 0 as a duration.
    if (it == table().end() || !it->second.has_pattern) return std::nullopt;
    return it->second.pattern;
}

std::string haptic_sound(const std::string& name) {
    auto it = table().find(name);
    // The null test has to come before the return, because a std::string cannot be built from a
    // null pointer. "RocketRoom" ends here.
    if (it == table().end() || !it->second.pattern.haptic) return "";
    return it->second.pattern.haptic;
}
