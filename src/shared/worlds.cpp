/*
 * Answers lookups over the tables of worlds by level number, name or map room, and builds the
 * lists of music tracks. Lookups return references or pointers into static tables, so callers own
 * nothing and the results stay valid. The track lists are made on first use and kept.
 */
#include "shared/worlds.h"

#include "shared/bosses.h"

#include <algorithm>

const WorldInfo& world_of_level(double level_number) {
    // Runs from the last world down, so the first match has the highest first_level reached: 25
    // fails 41 and 31 and stops at 21, Factory. last_level is not consulted, so a number above 50
    // gives Pit.
    for (auto w = std::rbegin(worlds); w != std::rend(worlds); ++w)
        if (level_number >= w->first_level) return *w;
    return worlds[0];
}

const WorldInfo* world_named(std::string_view name) {
    for (const WorldInfo& w : worlds)
        if (name == w.name) return &w;
    for (const WorldInfo& w : older_worlds)
        if (name == w.name) return &w;
    return nullptr;
}

const WorldInfo& world_or_plain(std::string_view name) {
    static constexpr WorldInfo plain{"none", 0, 0, "", "", "", "", "", "", {}, {}, 0};
    const WorldInfo* w = world_named(name);
    return w ? *w : plain;
}

const WorldInfo* world_of_map(std::string_view map_room) {
    for (const WorldInfo& w : worlds)
        if (map_room == w.map_room) return &w;
    return nullptr;
}

const std::vector<std::string>& music_tracks() {
    // A boss theme is added only if the list lacks it, so bosses sharing one yield a single entry.
    static const std::vector<std::string> tracks = [] {
        std::vector<std::string> v = {"k4_title_theme", "k4_menu_theme", "k4_ending_theme", "k4_boss_theme",
                                      // the earlier games' endings
                                      "ending_theme", "ending_theme_k2", "ending_theme_k3"};
        for (const WorldInfo& w : worlds)
            v.emplace_back(w.theme);
        // The earlier games' boss fights play their own themes; the music setting mutes them too.
        for (const BossInfo& b : all_bosses())
            if (std::find(v.begin(), v.end(), b.theme) == v.end()) v.emplace_back(b.theme);
        // The collection's title and the earlier games' maps.
        for (const char* t : {"kc_title_theme", "k1_overworld_theme", "k2_overworld_theme",
                              "k3_overworld_theme", "hard_theme"})
            v.emplace_back(t);
        return v;
    }();
    return tracks;
}

const std::vector<std::string>& themes_deaf_to_music_setting() {
    static const std::vector<std::string> v = {"k1_title_theme", "k2_title_theme", "k3_title_theme"};
    return v;
}
