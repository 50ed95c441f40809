/*
 * Answers questions about a room from its name, using one constant table of rows and falling back
 * to the level number or default rules when a name has no row. Nearly every query goes through the
 * lookup by name; the game, rules, arena, world and title answers build on one another from there.
 * The answers that are references or pointers point into constant data, so they stay valid after
 * the call and are not the caller's to free. The only state that changes is the remembered name
 * and rules of the room in play.
 */
#include "shared/rooms.h"

#include "runtime/world.h"
#include "shared/bosses.h"
#include "shared/games.h"
#include "shared/worlds.h"

#include <charconv>
#include <string>

namespace {

using G = Game;
using K = RoomKind;

// clang-format off
const RoomInfo room_rows[] = {
    // This game's levels with rules of their own.
    {"Level1", G::fourth, K::level, {.tutorial_signs_k3 = true, .signs_lit_at_emergence = true, .no_star = true}},
    {"Level1_1", G::fourth, K::level},
    {"Level2", G::fourth, K::level, {.tutorial_signs_k3 = true, .no_star = true}},
    {"Level9", G::fourth, K::level, {.chase_rubble = "", .chase_left_mask = "daikon_left_mask3"}},
    {"Level10", G::fourth, K::level, {.button_blocks_stay_open = true, .no_star = true}},
    {"Level17", G::fourth, K::level, {.mild_hard_spiky_blocks = true, .hard_keeps_right_cannons = true}},
    {"Level18", G::fourth, K::level, {.hard_keeps_cannons = true}},
    {"Level19", G::fourth, K::level, {.chase_rubble = "a"}},
    {"Level20", G::fourth, K::level, {.no_star = true}},
    {"Level27", G::fourth, K::level, {.mild_hard_spiky_blocks = true, .chase_takes_rising_water = true}},
    {"Level28", G::fourth, K::level, {.hard_keeps_right_cannons = true}},
    {"Level29", G::fourth, K::level, {.chase_rubble = "b", .chase_left_mask = "daikon_left_mask4",
                                      .chase_right_mask = "daikon_right_mask4", .first_screech_spent = true}},
    {"Level30", G::fourth, K::level, {.goal_talk_starts_factory_exit = true, .cannon_balls_ignore_fans = true,
                                      .no_star = true}},
    {"Level33", G::fourth, K::level, {.high_side_mushrooms = true}},
    {"Level36", G::fourth, K::level, {.hard_keeps_cannons = true, .hard_keeps_right_cannons = true,
                                      .mild_hard_burger_bullies = true}},
    {"Level37", G::fourth, K::level, {.hard_keeps_right_cannons = true, .hard_keeps_hotdogs_and_timers = true}},
    {"Level38", G::fourth, K::level, {.strong_hard_boulder_generators = true}},
    {"Level39", G::fourth, K::level, {.chase_rubble = "c", .chase_right_mask = "daikon_right_mask5",
                                      .borer_decorations = true, .hard_keeps_cannons = true}},
    {"Level40", G::fourth, K::level, {.goal_talk_starts_sky_exit = true, .boulders_bring_possums = true,
                                      .no_star = true}},
    {"Level44", G::fourth, K::level, {.hard_keeps_right_cannons = true}},
    {"Level49", G::fourth, K::level, {.chase_rubble = "d", .chase_right_mask = "daikon_right_mask6",
                                      .rising_water_long_path = true, .hard_keeps_bad_buckets = true,
                                      .goal_removes_hurt_areas = true, .tall_spikes_wide_top = true}},
    {"Level50", G::fourth, K::level, {.pizza_punks_never_swoop = true, .no_star = true}},

    // This game's other rooms.
    {"K4LoadingScene", G::fourth, K::loading, {.title_reveal = true}},
    {"K4Title", G::fourth, K::title, {.title_reveal = true}},
    {"CutsceneK4Intro", G::fourth, K::story, {.hero_snoozes = true, .intro_backdrop = true}},
    {"CutsceneGarden", G::fourth, K::story},
    {"CutsceneYard", G::fourth, K::story, {.fly_look = "firefly", .flies_watch_nobody = true}},
    {"CutsceneFactory", G::fourth, K::story},
    {"CutsceneSky", G::fourth, K::story},
    {"CutscenePit", G::fourth, K::story, {.embers = true}},
    {"K4Ending", G::fourth, K::ending, {.ending_flight = true}},
    {"MapGarden", G::fourth, K::map},
    {"MapYard", G::fourth, K::map, {.fly_look = "firefly", .flies_watch_nobody = true}},
    {"MapFactory", G::fourth, K::map},
    {"MapSky", G::fourth, K::map},
    {"MapPit", G::fourth, K::map, {.embers = true}},
    {"PossumMessage", G::fourth, K::other},
    {"TestLevel1", G::fourth, K::other},
    // The collection's rooms, entered from this build's title and the earlier games.
    {"Title", G::fourth, K::title, {.silent_reveal = true, .title_waits_for_user = true}},
    {"GameSelect", G::fourth, K::title},

    // The first game: its levels are this game's rooms; its bosses are fought in arenas of their own.
    {"K1LoadingScene", G::first, K::loading},
    {"K1Intro", G::first, K::story},
    {"K1Title", G::first, K::title},
    {"CutsceneIntro", G::first, K::story, {.hero_snoozes = true}},
    {"CutsceneForest", G::first, K::story},
    {"CutsceneBeach", G::first, K::story},
    {"CutsceneSnow", G::first, K::story, {.windless_snow = true}},
    {"CutsceneCave", G::first, K::story},
    {"CutsceneCastle", G::first, K::story, {.child_hop = 40}},
    {"MapForest", G::first, K::map, {.map_keeps_start_cover = true}},
    {"MapForestMobile", G::first, K::map},
    {"MapBeach", G::first, K::map, {.map_keeps_start_cover = true}},
    {"MapBeachMobile", G::first, K::map},
    {"MapSnow", G::first, K::map, {.windless_snow = true, .map_keeps_start_cover = true}},
    {"MapSnowMobile", G::first, K::map, {.windless_snow = true}},
    {"MapCave", G::first, K::map, {.map_keeps_start_cover = true}},
    {"MapCaveMobile", G::first, K::map},
    {"MapCastle", G::first, K::map, {.map_keeps_start_cover = true}},
    {"MapCastleMobile", G::first, K::map},
    {"K1Ending", G::first, K::ending, {.slow_child_hops = true, .first_ending_children = true}},
    {"ArenaBoss1", G::first, K::arena, {.button_blocks_stay_open = true}},
    {"ArenaBoss2", G::first, K::arena},
    {"ArenaBoss3", G::first, K::arena},
    {"ArenaBoss4", G::first, K::arena},
    {"ArenaBoss5", G::first, K::arena},

    // The second game.
    {"K2LoadingScene", G::second, K::loading},
    {"K2Title", G::second, K::title},
    {"CutsceneOffice", G::second, K::story, {.hero_snoozes = true}},
    {"CutsceneMeadow", G::second, K::story, {.child_hop = 60}},
    {"CutsceneSwamp", G::second, K::story},
    {"CutsceneTemple", G::second, K::story, {.quiet_boulders = true, .fly_look = "fly_white",
                                             .flies_watch_k2_hero = true}},
    {"CutsceneSpace", G::second, K::story, {.light_children = true}},
    {"MapOffice", G::second, K::map},
    {"MapMeadow", G::second, K::map},
    {"MapSwamp", G::second, K::map},
    {"MapTemple", G::second, K::map},
    {"MapSpace", G::second, K::map},
    {"World4Select", G::second, K::map, {.fly_look = "fly_white"}},
    {"K2Ending", G::second, K::ending, {.ending_sets_game = true, .children_pile = true,
                                         .children_pile_on_touch = true, .slow_child_hops = true}},
    {"Level92", G::second, K::level, {.first_screech_spent = true}},
    // Its bosses are fought in arenas named by the levels they end.
    {"Level60", G::second, K::arena},
    {"Level70", G::second, K::arena},
    {"Level80", G::second, K::arena, {.boss8_key_hole = true}},
    {"Level90", G::second, K::arena, {.possum_ball_boulders = true}},
    {"Level100", G::second, K::arena},

    // The third game.
    {"K3LoadingScene", G::third, K::loading},
    {"K3Title", G::third, K::title, {.title_fish = true, .title_crabs = true}},
    {"CutsceneKibbet3Intro", G::third, K::story, {.hero_snoozes = true}},
    {"CutsceneJungle", G::third, K::story},
    {"CutsceneDesert", G::third, K::story},
    {"CutsceneSewer", G::third, K::story, {.sewer_daikon = true, .child_hop = 60}},
    {"CutscenePort", G::third, K::story},
    {"CutsceneSea", G::third, K::story},
    {"MapJungle", G::third, K::map, {.fly_look_every_step = "firefly"}},
    {"MapDesert", G::third, K::map, {.fly_look_every_step = "fly_black"}},
    {"MapSewer", G::third, K::map, {.fearless_mice = true}},
    {"MapPort", G::third, K::map},
    {"MapSea", G::third, K::map, {.fearless_fish = true}},
    {"Ending", G::third, K::ending, {.title_crabs = true, .ending_sets_game = true, .children_pile = true}},
    {"Level133", G::third, K::level, {.screech_without_barf = true}},
    // The third game's bosses are fought in arenas named by its level numbers.
    {"Level110", G::third, K::arena},
    {"Level120", G::third, K::arena},
    {"Level130", G::third, K::arena, {.crates_ride_boss13_water = true}},
    {"Level140", G::third, K::arena, {.key_peeks_camera = true}},
    {"Level150", G::third, K::arena},
};
// clang-format on

const RoomRules default_rules{};

} // namespace

// Parses the whole tail as one number, so 0 doubles as "no number" and callers must test for a
// range above it. "Level27" gives 27, while "Level1_1" gives 0 because parsing stops at the
// underscore.
int level_room_number(std::string_view name) {
    constexpr std::string_view prefix = "Level";
    // The bare word "Level" leaves nothing to parse and is turned away here with the names that
    // have another prefix.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return 0;
    int n = 0;
    const char* end = name.data() + name.size();
    auto [p, ec] = std::from_chars(name.data() + prefix.size(), end, n);
    // Both tests are needed: the error code catches a tail that doesn't start with a number or one
    // too large for an int, and the end check catches trailing characters after a good number.
    return ec == std::errc() && p == end ? n : 0;
}

// A view of the table itself, in the order the rows are written; nothing is copied.
std::span<const RoomInfo> all_rooms() {
    return room_rows;
}

// Compares the text exactly, including case. It scans from the top, so if a name were listed twice
// the first row would win and the second would never be read.
const RoomInfo* room_named(std::string_view name) {
    for (const RoomInfo& r : room_rows)
        if (name == r.name) return &r;
    return nullptr;
}

// The row decides first, since most listed names carry no number: "ArenaBoss1" parses to 0 and
// would otherwise count as this game's.
Game game_of_room(std::string_view name) {
    if (const RoomInfo* r = room_named(name)) return r->game;
    const int n = level_room_number(name);
    // An unlisted "Level101" is the third game's and "Level100" the second's. The bounds don't
    // overlap, so the order of these two tests doesn't matter.
    if (n > 100 && n <= 150) return Game::third;
    if (n > 50 && n <= 100) return Game::second;
    // Takes in what is left: numbers up to 50, numbers above 150, and the 0 of names without a
    // number.
    return Game::fourth;
}

const RoomRules& rules_of_room(std::string_view name) {
    const RoomInfo* r = room_named(name);
    // Both branches are constant objects of the same type, so this binds to the stored rules
    // without making a temporary. That lets room_rules keep the address.
    return r ? r->rules : default_rules;
}

// The reference describes the room at the time of the call. One kept across a room change still
// reads the old room's rules, so ask again instead of storing it.
const RoomRules& room_rules() {
    // Asked in steps too: the row is looked up again only when the room's name changes.
    static std::string name;
    // Matches the empty name above: until a room has a name, no lookup runs and the defaults
    // apply.
    static const RoomRules* rules = &default_rules;
    const std::string& now = rt::world().room_name();
    // Name and rules have to change together; updating only the name would leave the previous
    // room's rules in force for the whole stay.
    if (now != name) {
        name = now;
        rules = &rules_of_room(now);
    }
    return *rules;
}

// The switch has no default, so compilers that check enum switches can point out a game added
// without a case. Such a game would get the third game's value.
const char* current_game_value(Game game) {
    switch (game) {
    case Game::first:
        return "kibbet1";
    case Game::second:
        return "kibbet2";
    case Game::third:
    case Game::fourth:
        break;
    }
    return "kibbet3";
}

// Goes by the row's kind, not the name: "Level60" is an arena, while the unlisted "Level61" is
// not.
bool is_arena(std::string_view name) {
    const RoomInfo* r = room_named(name);
    return r && r->kind == RoomKind::arena;
}

// Null also when the room is an arena but no boss is found for it, so callers must check the
// result even for arenas.
const WorldInfo* world_of_arena(std::string_view name) {
    if (!is_arena(name)) return nullptr;
    const BossInfo* b = boss_in_room(name);
    // Boss numbers count from 1 and the worlds from index 0, five to a game. Boss 5 gives 4 % 5 =
    // 4, the fifth world; boss 6 gives 5 % 5 = 0, the first again; boss 8 gives 7 % 5 = 2, the
    // third.
    return b ? &worlds[(b->number - 1) % 5] : nullptr;
}

// Looks only at the room's game and never checks that it is an arena, so any room name gets an
// answer.
const char* title_after_arena(std::string_view name) {
    switch (game_of_room(name)) {
    case Game::second:
        return "K2Title";
    case Game::third:
        return "K3Title";
    case Game::first:
    case Game::fourth:
        break;
    }
    return "Title";
}

// Rebuilt on each call from the worlds' level ranges, both ends included. A level without a row
// has the default rules and is left out. Of the rows, 1, 2, 10, 20, 30, 40 and 50 set no_star, and
// each appears if a world's range covers it.
std::vector<double> no_star_levels() {
    std::vector<double> v;
    // The order of the result is the order of the worlds, then of the levels inside each; nothing
    // is sorted afterwards.
    for (const WorldInfo& w : worlds)
        for (int n = w.first_level; n <= w.last_level; ++n)
            if (rules_of_room("Level" + std::to_string(n)).no_star) v.push_back(n);
    return v;
}
