#pragma once
// The game's worlds in one table: which levels each holds, the loops that play there, its world map and
// palette, and how the stage controller moves its backdrop layers and drifts its clouds.
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One backdrop layer, placed every frame at (x_factor x camerax + x_offset, y_factor x cameray +
// y_offset); the cloud layer's x is camerax minus the cloud drift instead.
struct ParallaxLayer {
    const char* layer;
    double x_factor, x_offset, y_factor, y_offset;
    bool clouds = false;
};

// The clouds move one pixel every pacing + 1 frames and wrap after `width` pixels; pacing 0 means none.
struct CloudDrift {
    int pacing = 0;
    int width = 0;
};

struct WorldInfo {
    const char* name; // the value of `stage_type`
    int first_level;
    int last_level;
    const char* ambience; // "" for none
    const char* theme;    // the music the emergence starts; "" for none
    const char* map_room;
    const char* map_title;  // the name its world map shows
    const char* story_room; // the scene that leads into its first level
    const char* palette;    // the sprite table's colours of the world
    CloudDrift clouds;
    ParallaxLayer parallax[5];
    int parallax_count;
    // The looks of the world's objects; a world that leaves them keeps the plain ones.
    const char* door = "danger_door";        // the danger doors
    const char* climbing = "climbing_thing"; // the climbing strips
    int vine_art = 0;                        // the vines, hooks and vine swings: art set 1 to 5, less 1
    const char* fly_look = nullptr;          // the flies (null: the plain fly)
    bool leaves = false;                     // its leaves fall as leaves
    bool embers = false;                     // embers rise, leaves fall as embers, puffs burn
    bool quicksand_holds = true;             // quicksand catches the hero

    std::span<const ParallaxLayer> layers() const {
        return {parallax, static_cast<std::size_t>(parallax_count)};
    }
};

// clang-format off
inline constexpr WorldInfo worlds[] = {
    {"Garden", 1, 10, "garden_ambience", "k4_garden_theme", "MapGarden", "DISFALANTA RUINS", "CutsceneGarden", "garden", {6, 760},
     {{"bg1", 0.4, 0, 0.7, 30}, {"bg2", 0.6, 0, 0.8, 30}, {"bg3", 0.8, 0, 0.9, 30},
      {"bg4", 1, 0, 1, 30, true}, {"bg5", 1, 0, 1, 0}}, 5,
     "danger_door", "climbing_thing_garden", 0, nullptr, true, false},
    {"Yard", 11, 20, "yard_ambience", "k4_yard_theme", "MapYard", "FERRUBEJO YARD", "CutsceneYard", "yard", {6, 758},
     {{"bg1", 0.4, 0, 0.7, 180}, {"bg2", 0.6, 0, 0.8, 180}, {"bg3", 1, 0, 1, 30, true},
      {"bg4", 1, 0, 1, 30}}, 4,
     "danger_door_yard", "climbing_thing_yard", 1, "firefly", false, false},
    {"Factory", 21, 30, "factory_ambience", "k4_factory_theme", "MapFactory", "KORODITA FACTORY", "CutsceneFactory", "factory", {10, 812},
     {{"bg1", 0.8, 0, 0.7, 40}, {"bgsmoke_1", 0.8, 0, 0.7, 6}, {"bgsmoke_2", 0.9, 0, 0.8, 130},
      {"bg2", 0.9, 0, 0.8, 40}, {"bg3", 1, 0, 1, 0, true}}, 5,
     "danger_door_factory", "climbing_thing_factory", 2, nullptr, false, false},
    {"Sky", 31, 40, "sky_ambience", "k4_sky_theme", "MapSky", "SENFINA SKY", "CutsceneSky", "sky", {10, 754},
     {{"bg1", 0.8, 0, 0.7, 40}, {"bg2", 0.9, 0, 0.8, 40}, {"bg3", 1, 0, 1, 0, true},
      {"bg4", 1, 0, 1, 0}}, 4,
     "danger_door_sky", "climbing_thing_sky", 3, nullptr, false, false},
    {"Pit", 41, 50, "pit_ambience", "k4_pit_theme", "MapPit", "BRULADO PIT", "CutscenePit", "pit", {},
     {{"bg1", 0.7, 0, 0.7, 120}, {"bg2", 0.8, 750, 0.8, 120}, {"bg3", 0.9, 0, 0.9, 60}}, 3,
     "danger_door_pit", "climbing_thing", 4, nullptr, false, true, false},
};

// Two worlds of the earlier games that the stage controller still knows: only their backdrop moves.
inline constexpr WorldInfo older_worlds[] = {
    {"Snow", 0, 0, "", "", "", "", "", "", {}, {{"Background", 0.6, 0, 1, 0}}, 1},
    {"Seaside", 0, 0, "", "", "", "", "", "", {}, {{"Background", 0.6, 0, 1, 0}}, 1},
};
// clang-format on

// The world of a level number: Garden up to level 10 (and for 0), Yard from 11, Factory from 21, Sky from
// 31, Pit from 41.
const WorldInfo& world_of_level(double level_number);
// The world of a `stage_type` (the five, then the older ones); null for "none" or an unknown name.
const WorldInfo* world_named(std::string_view name);
// The same, or for "none" or an unknown name a world with the plain looks and nothing else.
const WorldInfo& world_or_plain(std::string_view name);
// The world whose map is the room `map_room`; null for any other room.
const WorldInfo* world_of_map(std::string_view map_room);
// Every music track: the title, menu, ending and boss themes, then the worlds' themes, then the earlier
// games' boss themes, the collection's title theme and the earlier games' map themes.
const std::vector<std::string>& music_tracks();
// The earlier games' title themes: they play once whatever the music setting, which never mutes them.
const std::vector<std::string>& themes_deaf_to_music_setting();
