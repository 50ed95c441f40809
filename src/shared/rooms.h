#pragma once
// The rooms in one table: which of the four games each room belongs to, what kind of room it is, and every
// rule that entities apply by the room they are in, each a named field of that room's row. An entity asks
// `room_rules()` of the room in play and reads the rule it needs; no entity names a room.
//
// A room missing from the rows still has a game: "Level<N>" is this game's for N up to 50 (the first game's
// levels are this game's rooms), the second game's for 51 to 100 and the third's for 101 to 150; any other
// room is this game's. Its rules are then the defaults.
//
// A new rule is a field of RoomRules whose default is what every other room does, set in its rooms' rows
// (src/shared/rooms.cpp, designated fields in declaration order) and listed with its rooms in the table
// test (tests/shell/rooms_test.cpp). A new room of an earlier game is a row of its game.
#include <span>
#include <string_view>
#include <vector>

enum class Game; // its values: shared/games.h
struct WorldInfo;

enum class RoomKind {
    level,   // a level of a world
    arena,   // a boss fight built as a stage of its own
    map,     // a world map
    story,   // a cutscene between worlds, the intros
    title,   // a game's title, the collection's title
    ending,  // a game's ending
    loading, // a game's loading scene
    other,   // the possum-mode screen, test rooms
};

// The rules a room sets; the defaults are what every other room does. Rows give the fields in this order.
struct RoomRules {
    // The tutorial signs take their "_k3" art set.
    bool tutorial_signs_k3 = false;
    // The hero's emergence lights the tutorial signs for the platform mode.
    bool signs_lit_at_emergence = false;
    // The chase machines' rubble suffix ("" for the plain set); null outside the chases.
    const char* chase_rubble = nullptr;
    // The pictures of the left and right chase masks; null keeps the type's own.
    const char* chase_left_mask = nullptr;
    const char* chase_right_mask = nullptr;
    // The right tunnel borer carries its extra decorations.
    bool borer_decorations = false;
    // An opened button block stays as an open block instead of going.
    bool button_blocks_stay_open = false;
    // Hard mode speeds tall and wide spiky blocks less (0.9 instead of 0.75).
    bool mild_hard_spiky_blocks = false;
    // Both tunnel borers and the left daikon take the rising water as their water.
    bool chase_takes_rising_water = false;
    // Hard mode leaves the frequency of downward, left and upward cannons as placed.
    bool hard_keeps_cannons = false;
    // Hard mode leaves the frequency of right cannons as placed.
    bool hard_keeps_right_cannons = false;
    // The dialog box starts with sibling number 6's first screech spent.
    bool first_screech_spent = false;
    // The dialog box's screech plays as a sound only, without the sibling's barf.
    bool screech_without_barf = false;
    // The goal sibling's closing conversation starts the factory exit, or the sky exit.
    bool goal_talk_starts_factory_exit = false;
    bool goal_talk_starts_sky_exit = false;
    // Cannon balls are not lifted by fans.
    bool cannon_balls_ignore_fans = false;
    // The side mushrooms launch the hero at 108 x stencyladjust instead of 100.
    bool high_side_mushrooms = false;
    // Hard mode speeds the burger bullies less (1.2 instead of 1.5).
    bool mild_hard_burger_bullies = false;
    // Hard mode leaves the horrid hotdogs' frequency and the timer blocks' 0.7 s as placed.
    bool hard_keeps_hotdogs_and_timers = false;
    // Hard mode quickens the boulder generators more (0.6 instead of 0.9).
    bool strong_hard_boulder_generators = false;
    // Rolling boulders bring boulder possums.
    bool boulders_bring_possums = false;
    // Every rising water takes its 40-step path.
    bool rising_water_long_path = false;
    // Hard mode leaves the bad buckets' walk speed and frequency as placed.
    bool hard_keeps_bad_buckets = false;
    // Reaching the goal sibling removes every hurt area.
    bool goal_removes_hurt_areas = false;
    // Tall block spikes take the wide top art.
    bool tall_spikes_wide_top = false;
    // Flying pizza punks never swoop.
    bool pizza_punks_never_swoop = false;
    // Its level tile shows no star slot: the level holds no star.
    bool no_star = false;

    // Earlier games' rooms.
    // A key numbered 1 pops boss 8's hearts and stops its big ones; opened locked blocks stay as holes.
    bool boss8_key_hole = false;
    // Boulders show the possum ball and no highlight or dents.
    bool possum_ball_boulders = false;
    // Floating crates and sinking blocks rest on boss 13's water.
    bool crates_ride_boss13_water = false;
    // The key sets camera zone 2 and peeks at (1408, 896).
    bool key_peeks_camera = false;
    // A story scene's boulders: no rumble where they land.
    bool quiet_boulders = false;
    // The daikon plays the sewer scene's engine.
    bool sewer_daikon = false;
    // Flies look this way in the room, from their creation or from every step (null: by the world);
    // flies watch the cutscene hero of the second game, or nobody.
    const char* fly_look = nullptr;
    const char* fly_look_every_step = nullptr;
    bool flies_watch_k2_hero = false;
    bool flies_watch_nobody = false;
    // Fish take their title art; fish never flee the hero.
    bool title_fish = false;
    bool fearless_fish = false;
    // Crabs take their title art.
    bool title_crabs = false;
    // Mice never flee the hero.
    bool fearless_mice = false;
    // Snow falls straight, ignoring the wind.
    bool windless_snow = false;
    // Leaves fall as embers.
    bool embers = false;
    // The world map holds its start cover itself.
    bool map_keeps_start_cover = false;
    // The screen transition reveals the room at its start, without a sound; or reveals it silently.
    bool title_reveal = false;
    bool silent_reveal = false;
    // The collection's title may hold back a sign-out until its user may start.
    bool title_waits_for_user = false;
    // The story scenes: the hero snoozes at the start (this game's intro, the earlier games' intros and
    // the second game's office) and the backdrop trails the camera (this game's intro); the flying
    // burglar and the Momato carry the family home (this game's ending).
    bool hero_snoozes = false;
    bool intro_backdrop = false;
    bool ending_flight = false;
    // The children of the earlier games' scenes and endings. An ending sets `current_game` to its game;
    // the children pile up where they land, and a touch lands them on the pile; they hop this fast
    // (speed units, 0: by their own rule) or slowly; they fall slowly; the first ending's children.
    bool ending_sets_game = false;
    bool children_pile = false;
    bool children_pile_on_touch = false;
    double child_hop = 0;
    bool slow_child_hops = false;
    bool light_children = false;
    bool first_ending_children = false;
};

struct RoomInfo {
    const char* name;
    Game game;
    RoomKind kind;
    RoomRules rules = {};
};

// The rows: the rooms with a rule of their own, the rooms of the earlier games this build knows, and every
// room that is not a level of the game its number says.
std::span<const RoomInfo> all_rooms();

// N of a room named "Level<N>" (digits only after "Level"); 0 for any other name.
int level_room_number(std::string_view name);
// The row of a room; null for a room the table does not list.
const RoomInfo* room_named(std::string_view name);
// The game a room belongs to (listed or not, by the rule above).
Game game_of_room(std::string_view name);
// The rules of a room (the defaults for a room without a row).
const RoomRules& rules_of_room(std::string_view name);
// The rules of the room in play.
const RoomRules& room_rules();
// The value of `current_game` that a game's rooms play under: "kibbet1", "kibbet2", "kibbet3"; this game
// shares the third game's.
const char* current_game_value(Game game);
// Arenas: a boss fight built as a stage of its own, a test stage rather than progress.
// Whether the room is an arena.
bool is_arena(std::string_view name);
// The world an arena plays in (its backdrop motion, ambience and theme): the world of its boss's place in
// its game, the first of every five bosses in the first world. Null for a room that is no arena.
const WorldInfo* world_of_arena(std::string_view name);
// The room an arena's end and the pause menu's Home lead to: its game's own title (the first game's is the
// collection's title until that game's title has a controller).
const char* title_after_arena(std::string_view name);
// The numbers of this game's levels that hold no star, in level order (`no_stars_list`).
std::vector<double> no_star_levels();
