// The worlds' table: every level belongs to the world whose range holds it, and every name the table
// gives (palette, ambience, theme) is one the art and sound tables define.
#include "runtime/painter.h"
#include "runtime/sprite.h"
#include "shared/worlds.h"
#include "shell/boot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(Worlds, LevelNumbersPickTheWorldAndItsMap) {
    struct Case {
        double level;
        const char* world;
        const char* map;
    };
    for (const Case& c :
         {Case{0, "Garden", "MapGarden"}, Case{10, "Garden", "MapGarden"}, Case{11, "Yard", "MapYard"},
          Case{20, "Yard", "MapYard"}, Case{21, "Factory", "MapFactory"}, Case{31, "Sky", "MapSky"},
          Case{40, "Sky", "MapSky"}, Case{41, "Pit", "MapPit"}, Case{50, "Pit", "MapPit"}}) {
        const WorldInfo& w = world_of_level(c.level);
        EXPECT_STREQ(w.name, c.world) << c.level;
        EXPECT_STREQ(w.map_room, c.map) << c.level;
    }
    // The five ranges cover the fifty levels, each level once.
    for (int n = 1; n <= 50; ++n) {
        const WorldInfo& w = world_of_level(n);
        EXPECT_TRUE(w.first_level <= n && n <= w.last_level) << n;
        EXPECT_EQ(world_named(w.name), &w);
    }
    EXPECT_EQ(world_named("none"), nullptr);
    ASSERT_NE(world_named("Snow"), nullptr);
    EXPECT_STREQ(world_named("Snow")->ambience, "");
}

TEST(Worlds, EveryPaletteAndLoopOfAWorldExists) {
    load_game_assets();
    for (const WorldInfo& w : worlds) {
        SCOPED_TRACE(w.name);
        rt::Pixel px;
        for (const char* colour : {"sky", "ground", "hazard", "pickup", "goal"})
            EXPECT_TRUE(rt::palette_colour(w.palette, colour, px)) << colour;
        EXPECT_TRUE(game_sounds().has(w.ambience));
        EXPECT_TRUE(game_sounds().has(w.theme));
    }
    for (const std::string& track : music_tracks())
        EXPECT_TRUE(game_sounds().has(track)) << track;
}

// The music setting mutes the tracks of this list, so every theme of every game must be in it.
TEST(Worlds, EveryThemeFollowsTheMusicSetting) {
    load_game_assets();
    const std::vector<std::string>& tracks = music_tracks();
    const std::vector<std::string>& deaf = themes_deaf_to_music_setting();
    for (const std::string& name : game_sounds().names()) {
        if (!name.ends_with("_theme")) continue;
        if (std::find(deaf.begin(), deaf.end(), name) != deaf.end()) {
            EXPECT_EQ(std::find(tracks.begin(), tracks.end(), name), tracks.end()) << name;
            continue;
        }
        EXPECT_NE(std::find(tracks.begin(), tracks.end(), name), tracks.end()) << name;
    }
}

// The looks that doors, climbing strips, vines and flies take by world, and the map rooms that move their
// backdrop as their world's levels do; an unknown world keeps the plain looks.
TEST(Worlds, EveryWorldsLooksExistAndAnUnknownWorldKeepsThePlainOnes) {
    load_game_assets();
    struct Case {
        const char* world;
        const char* door;
        const char* climbing;
        int vine_art;
        bool leaves, embers;
    };
    for (const Case& c : {Case{"Garden", "danger_door", "climbing_thing_garden", 0, true, false},
                          Case{"Yard", "danger_door_yard", "climbing_thing_yard", 1, false, false},
                          Case{"Factory", "danger_door_factory", "climbing_thing_factory", 2, false, false},
                          Case{"Sky", "danger_door_sky", "climbing_thing_sky", 3, false, false},
                          Case{"Pit", "danger_door_pit", "climbing_thing", 4, false, true},
                          Case{"Snow", "danger_door", "climbing_thing", 0, false, false},
                          Case{"none", "danger_door", "climbing_thing", 0, false, false}}) {
        SCOPED_TRACE(c.world);
        const WorldInfo& w = world_or_plain(c.world);
        EXPECT_STREQ(w.door, c.door);
        EXPECT_STREQ(w.climbing, c.climbing);
        EXPECT_EQ(w.vine_art, c.vine_art);
        EXPECT_EQ(w.leaves, c.leaves);
        EXPECT_EQ(w.embers, c.embers);
        for (const char* picture : {w.door, w.climbing})
            EXPECT_NE(rt::sprites().find(picture), rt::no_sprite) << picture;
    }
    for (const WorldInfo& w : worlds)
        EXPECT_EQ(w.quicksand_holds, std::string(w.name) != "Pit") << w.name;
    EXPECT_TRUE(world_or_plain("none").quicksand_holds);
    EXPECT_STREQ(world_or_plain("Yard").fly_look, "firefly");
    EXPECT_EQ(world_or_plain("Garden").fly_look, nullptr);
    for (const WorldInfo& w : worlds)
        EXPECT_EQ(world_of_map(w.map_room), &w) << w.name;
    EXPECT_EQ(world_of_map("MapSnow"), nullptr);
}
