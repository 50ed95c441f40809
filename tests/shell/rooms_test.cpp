// The rooms' table: each rule belongs to exactly the rooms that set it, every room has a game, and every
// picture a rule names is in the sprite table.
#include "runtime/data_dir.h"
#include "runtime/sprite.h"
#include "shared/bosses.h"
#include "shared/games.h"
#include "shared/rooms.h"
#include "shared/worlds.h"
#include "shell/boot.h"
#include "shell/global.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the rooms' table against lists written out here, in both directions: a listed room must
// have the rule with the right value, and the rest must not have it. BoolRule and TextRule pair a
// member pointer of RoomRules with its rooms, so one loop can test any rule, and a rule given to a
// further room fails until its list is extended. The later tests check that rooms, games, bosses,
// sprites and the files in the room directory agree with each other. They read tables and need no
// running world, though the sprite test has to load the assets first.
struct BoolRule {
    const char* name;
    // A pointer to member, applied with .* to the rules of whichever room is being tested.
    bool RoomRules::*field;
    // The complete list: a room left out of it is expected to have the flag false.
    std::vector<std::string> rooms;
};

// clang-format off
const BoolRule bool_rules[] = {
    {"tutorial_signs_k3", &RoomRules::tutorial_signs_k3, {"Level1", "Level2"}},
    {"signs_lit_at_emergence", &RoomRules::signs_lit_at_emergence, {"Level1"}},
    {"borer_decorations", &RoomRules::borer_decorations, {"Level39"}},
    {"button_blocks_stay_open", &RoomRules::button_blocks_stay_open, {"Level10", "ArenaBoss1"}},
    {"mild_hard_spiky_blocks", &RoomRules::mild_hard_spiky_blocks, {"Level17", "Level27"}},
    {"chase_takes_rising_water", &RoomRules::chase_takes_rising_water, {"Level27"}},
    {"hard_keeps_cannons", &RoomRules::hard_keeps_cannons, {"Level18", "Level36", "Level39"}},
    {"hard_keeps_right_cannons", &RoomRules::hard_keeps_right_cannons,
     {"Level17", "Level28", "Level36", "Level37", "Level44"}},
    {"first_screech_spent", &RoomRules::first_screech_spent, {"Level29", "Level92"}},
    {"screech_without_barf", &RoomRules::screech_without_barf, {"Level133"}},
    {"goal_talk_starts_factory_exit", &RoomRules::goal_talk_starts_factory_exit, {"Level30"}},
    {"goal_talk_starts_sky_exit", &RoomRules::goal_talk_starts_sky_exit, {"Level40"}},
    {"cannon_balls_ignore_fans", &RoomRules::cannon_balls_ignore_fans, {"Level30"}},
    {"high_side_mushrooms", &RoomRules::high_side_mushrooms, {"Level33"}},
    {"mild_hard_burger_bullies", &RoomRules::mild_hard_burger_bullies, {"Level36"}},
    {"hard_keeps_hotdogs_and_timers", &RoomRules::hard_keeps_hotdogs_and_timers, {"Level37"}},
    {"strong_hard_boulder_generators", &RoomRules::strong_hard_boulder_generators, {"Level38"}},
    {"boulders_bring_possums", &RoomRules::boulders_bring_possums, {"Level40"}},
    {"rising_water_long_path", &RoomRules::rising_water_long_path, {"Level49"}},
    {"hard_keeps_bad_buckets", &RoomRules::hard_keeps_bad_buckets, {"Level49"}},
    {"goal_removes_hurt_areas", &RoomRules::goal_removes_hurt_areas, {"Level49"}},
    {"tall_spikes_wide_top", &RoomRules::tall_spikes_wide_top, {"Level49"}},
    {"pizza_punks_never_swoop", &RoomRules::pizza_punks_never_swoop, {"Level50"}},
    {"no_star", &RoomRules::no_star, {"Level1", "Level2", "Level10", "Level20", "Level30", "Level40", "Level50"}},
    // The earlier games' rooms; each arena plays with the rules of the level its boss was fought in.
    {"boss8_key_hole", &RoomRules::boss8_key_hole, {"Level80"}},
    {"possum_ball_boulders", &RoomRules::possum_ball_boulders, {"Level90"}},
    {"crates_ride_boss13_water", &RoomRules::crates_ride_boss13_water, {"Level130"}},
    {"key_peeks_camera", &RoomRules::key_peeks_camera, {"Level140"}},
    {"quiet_boulders", &RoomRules::quiet_boulders, {"CutsceneTemple"}},
    {"sewer_daikon", &RoomRules::sewer_daikon, {"CutsceneSewer"}},
    {"flies_watch_k2_hero", &RoomRules::flies_watch_k2_hero, {"CutsceneTemple"}},
    {"flies_watch_nobody", &RoomRules::flies_watch_nobody, {"MapYard", "CutsceneYard"}},
    {"title_fish", &RoomRules::title_fish, {"K3Title"}},
    {"fearless_fish", &RoomRules::fearless_fish, {"MapSea"}},
    {"title_crabs", &RoomRules::title_crabs, {"K3Title", "Ending"}},
    {"fearless_mice", &RoomRules::fearless_mice, {"MapSewer"}},
    {"windless_snow", &RoomRules::windless_snow, {"MapSnow", "MapSnowMobile", "CutsceneSnow"}},
    {"embers", &RoomRules::embers, {"MapPit", "CutscenePit"}},
    {"map_keeps_start_cover", &RoomRules::map_keeps_start_cover,
     {"MapBeach", "MapCastle", "MapCave", "MapForest", "MapSnow"}},
    {"title_reveal", &RoomRules::title_reveal, {"K4Title", "K4LoadingScene"}},
    {"silent_reveal", &RoomRules::silent_reveal, {"Title"}},
    {"title_waits_for_user", &RoomRules::title_waits_for_user, {"Title"}},
    {"hero_snoozes", &RoomRules::hero_snoozes, {"CutsceneK4Intro", "CutsceneIntro", "CutsceneOffice", "CutsceneKibbet3Intro"}},
    {"intro_backdrop", &RoomRules::intro_backdrop, {"CutsceneK4Intro"}},
    {"ending_flight", &RoomRules::ending_flight, {"K4Ending"}},
    {"ending_sets_game", &RoomRules::ending_sets_game, {"K2Ending", "Ending"}},
    {"children_pile", &RoomRules::children_pile, {"K2Ending", "Ending"}},
    {"children_pile_on_touch", &RoomRules::children_pile_on_touch, {"K2Ending"}},
    {"slow_child_hops", &RoomRules::slow_child_hops, {"K1Ending", "K2Ending"}},
    {"light_children", &RoomRules::light_children, {"CutsceneSpace"}},
    {"first_ending_children", &RoomRules::first_ending_children, {"K1Ending"}},
};
// clang-format on

struct TextRule {
    const char* name;
    // The text it points to may be null, which means that the room does not set the rule.
    const char* RoomRules::*field;
    std::vector<std::pair<std::string, std::string>> rooms; // room, value
};

// An empty text is a value of its own: Level9 sets chase_rubble to "", while a room missing from
// the list must give null. Level19 is in neither mask list, so both of its masks have to be null
// although it has a rubble text.
const TextRule text_rules[] = {
    {"chase_rubble",
     &RoomRules::chase_rubble,
     {{"Level9", ""}, {"Level19", "a"}, {"Level29", "b"}, {"Level39", "c"}, {"Level49", "d"}}},
    {"chase_left_mask",
     &RoomRules::chase_left_mask,
     {{"Level9", "daikon_left_mask3"}, {"Level29", "daikon_left_mask4"}}},
    {"chase_right_mask",
     &RoomRules::chase_right_mask,
     {{"Level29", "daikon_right_mask4"},
      {"Level39", "daikon_right_mask5"},
      {"Level49", "daikon_right_mask6"}}},
    {"fly_look",
     &RoomRules::fly_look,
     {{"CutsceneYard", "firefly"},
      {"MapYard", "firefly"},
      {"CutsceneTemple", "fly_white"},
      {"World4Select", "fly_white"}}},
    {"fly_look_every_step",
     &RoomRules::fly_look_every_step,
     {{"MapJungle", "firefly"}, {"MapDesert", "fly_black"}}},
};

} // namespace

// Flags are checked three ways: by name for the listed rooms, over the whole table for the rest,
// and by name on Level3, which is in no list. Texts go through the first two.
TEST(Rooms, EachRuleHoldsInExactlyItsRooms) {
    for (const BoolRule& rule : bool_rules) {
        // The messages below carry just the room, so the trace adds the name of the rule that
        // failed.
        SCOPED_TRACE(rule.name);
        const std::set<std::string> expected(rule.rooms.begin(), rule.rooms.end());
        for (const std::string& room : expected) {
            // Reports a mistyped or removed room as such, before its rules are asked for.
            ASSERT_NE(room_named(room), nullptr) << room;
            EXPECT_TRUE(rules_of_room(room).*rule.field) << room;
        }
        // Walks the table itself instead of asking by name, so a rule set in an unexpected room is
        // found whichever room that is.
        for (const RoomInfo& r : all_rooms())
            if (!expected.contains(r.name)) {
                EXPECT_FALSE(r.rules.*rule.field) << r.name;
            }
        EXPECT_FALSE(rules_of_room("Level3").*rule.field);
    }
    for (const TextRule& rule : text_rules) {
        SCOPED_TRACE(rule.name);
        std::set<std::string> named;
        for (const auto& [room, value] : rule.rooms) {
            // Kept for the reverse pass below, which skips the rooms named here.
            named.insert(room);
            const char* got = rules_of_room(room).*rule.field;
            // Null has to be ruled out first, because comparing a null char pointer with a
            // std::string is undefined.
            ASSERT_NE(got, nullptr) << room;
            EXPECT_EQ(got, value) << room;
        }
        for (const RoomInfo& r : all_rooms())
            if (!named.contains(r.name)) {
                // Compared with null and not with an empty text, since "" counts as a value that
                // was set.
                EXPECT_EQ(r.rules.*rule.field, nullptr) << r.name;
            }
    }
}

TEST(Rooms, ChildrenHopAtTheirScenesSpeed) {
    for (const RoomInfo& r : all_rooms()) {
        const std::string name = r.name;
        // The castle has 40, the meadow and the sewer 60, and the rest 0, so a speed given to any
        // other room fails here too.
        const double expected = name == "CutsceneCastle"                              ? 40
                                : name == "CutsceneMeadow" || name == "CutsceneSewer" ? 60
                                                                                      : 0;
        EXPECT_EQ(r.rules.child_hop, expected) << name;
    }
}

TEST(Rooms, NamedPicturesAreInTheSpriteTable) {
    // Must come first, as the lookups below search the sprite table by name.
    load_game_assets();
    // Walks the four fields whose texts are looked up as sprites. chase_rubble, with short texts
    // such as "a", is not among them. A null field is skipped because the room sets no picture
    // there.
    for (const RoomInfo& r : all_rooms())
        for (const char* picture : {r.rules.chase_left_mask, r.rules.chase_right_mask, r.rules.fly_look,
                                    r.rules.fly_look_every_step})
            if (picture) {
                EXPECT_NE(rt::sprites().find(picture), rt::no_sprite) << r.name << " " << picture;
            }
}

TEST(Rooms, EveryRoomBelongsToOneGame) {
    std::set<std::string> names;
    // The second part of insert's result is false when the name was already in the set, which is
    // how a duplicate shows.
    for (const RoomInfo& r : all_rooms())
        EXPECT_TRUE(names.insert(r.name).second) << "listed twice: " << r.name;
    struct Case {
        const char* room;
        Game game;
    };
    // The numbered cases sit at the edges of the games' ranges: 1 and 50 for the fourth, 51 and
    // 100 for the second, 101 and 150 for the third. Level1_1 shows that a suffix does not change
    // the game, and the named rooms cover those without a level number.
    for (const Case& c :
         {Case{"Level1", Game::fourth}, Case{"Level1_1", Game::fourth}, Case{"Level50", Game::fourth},
          Case{"K4Title", Game::fourth}, Case{"MapPit", Game::fourth}, Case{"K1Title", Game::first},
          Case{"MapSnowMobile", Game::first}, Case{"CutsceneIntro", Game::first},
          Case{"Level51", Game::second}, Case{"Level80", Game::second}, Case{"Level100", Game::second},
          Case{"CutsceneTemple", Game::second}, Case{"K2Ending", Game::second}, Case{"Level101", Game::third},
          Case{"Level150", Game::third}, Case{"MapSea", Game::third}, Case{"CutsceneSewer", Game::third},
          Case{"Ending", Game::third}, Case{"K3LoadingScene", Game::third}})
        EXPECT_EQ(game_of_room(c.room), c.game) << c.room;
    // Each boss's arena is a room of its game.
    for (const BossInfo& b : all_bosses()) {
        // Stops the test on a missing room, because its kind is read through the same pointer two
        // checks later.
        ASSERT_NE(room_named(b.room), nullptr) << b.room;
        EXPECT_EQ(game_of_room(b.room), b.game) << b.room;
        // The fourth game's bosses are fought in its own levels, so their rooms have the kind
        // level; the other games' boss rooms are arenas.
        EXPECT_EQ(room_named(b.room)->kind, b.game == Game::fourth ? RoomKind::level : RoomKind::arena)
            << b.room;
    }
    // Every room the game holds is this game's or a known room of an earlier game.
    for (const auto& f : std::filesystem::directory_iterator(rt::data_path("data/rooms"))) {
        const std::string room = f.path().stem().string();
        if (level_room_number(room) == 0) {
            EXPECT_NE(room_named(room), nullptr) << room;
        }
    }
    EXPECT_STREQ(current_game_value(Game::first), "kibbet1");
    EXPECT_STREQ(current_game_value(Game::second), "kibbet2");
    EXPECT_STREQ(current_game_value(Game::third), "kibbet3");
    // The third and fourth games share this value, so it cannot tell them apart; game_of_room can.
    EXPECT_STREQ(current_game_value(Game::fourth), "kibbet3");
}

// The level tiles' star slots: every level but the seven starless ones holds a star.
TEST(Rooms, TheStarlessLevelsLeaveTheStarCount) {
    const std::vector<double> none = no_star_levels();
    EXPECT_EQ(none, (std::vector<double>{1, 2, 10, 20, 30, 40, 50}));
    // With seven starless levels, star_count is seven less than level_count. Adding a level to the
    // list therefore lowers the expected star_count by one.
    EXPECT_EQ(level_count - static_cast<int>(none.size()), star_count);
    // A Global of its own is reset here, so the shared one is left as it was. Its default list has
    // to match the one the star count is based on.
    Global g;
    g.reset_defaults();
    EXPECT_EQ(g.no_stars_list, none);
}

// An arena is a test stage: its world is its boss's, the first of every five bosses in the first world,
// and its end leads to its game's title; no other room counts as one.
TEST(Rooms, AnArenaPlaysInItsBossesWorldAndEndsAtItsGamesTitle) {
    // The worlds repeat every five bosses. Level70 belongs to the seventh, and (7 - 1) % 5 = 1
    // picks the second world, Yard, as for ArenaBoss2. Level150 belongs to the fifteenth, and (15
    // - 1) % 5 = 4 picks the fifth, Pit.
    const struct {
        const char* room;
        const char* world;
        const char* title;
    } cases[] = {{"ArenaBoss1", "Garden", "Title"},  {"ArenaBoss2", "Yard", "Title"},
                 {"ArenaBoss3", "Factory", "Title"}, {"ArenaBoss4", "Sky", "Title"},
                 {"ArenaBoss5", "Pit", "Title"},     {"Level70", "Yard", "K2Title"},
                 {"Level150", "Pit", "K3Title"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        EXPECT_TRUE(is_arena(c.room));
        // Null is the answer for a room that is no arena, so it is ruled out before the world's
        // name is read.
        ASSERT_NE(world_of_arena(c.room), nullptr);
        EXPECT_STREQ(world_of_arena(c.room)->name, c.world);
        EXPECT_STREQ(title_after_arena(c.room), c.title);
    }
    // ArenaBoss16 is named like an arena but is not accepted as one, so the start of the name is
    // not enough. Level10 is refused too, though Level70 and Level150 are arenas: a level number
    // alone does not decide it.
    for (const char* room : {"Level10", "Level1", "K4Title", "ArenaBoss16"}) {
        EXPECT_FALSE(is_arena(room)) << room;
        EXPECT_EQ(world_of_arena(room), nullptr) << room;
    }
}
