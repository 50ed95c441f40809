// The worlds' table: every level belongs to the world whose range holds it, and every name the table
// gives (palette, ambience, theme) is one the art and sound tables define.
#include "runtime/painter.h"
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
    for (const std::string& name : game_sounds().names()) {
        if (!name.ends_with("_theme")) continue;
        EXPECT_NE(std::find(tracks.begin(), tracks.end(), name), tracks.end()) << name;
    }
}
