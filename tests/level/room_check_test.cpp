// The room checker: every level room in data/rooms loads, holds what a level needs, and its level-data
// records match the catalogue of the fifty levels: how many records of each kind, the goal sibling and the
// mount talkers, chases, boss rooms, camera zones, keys and locks, button groups and door speeds, and the
// values, path strings and conversations the rooms may use. A room joins the check by existing.
#include "level/stage_logic.h"
#include "shared/baby.h"
#include "shared/rooms.h"
#include "shared/worlds.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

namespace {

// The order is shared by position with kind_names, with the twelve numbers in each catalogue row
// and with the totals in the first test. A new kind goes before KindCount, which sizes these
// arrays, and needs its column in all of them.
enum Kind {
    Movers,
    Arms,
    Vines,
    Zones,
    Talkers,
    Links,
    Fans,
    Flames,
    Barrels,
    Enemies,
    Timed,
    Other,
    KindCount
};
const char* const kind_names[KindCount] = {"Movers", "Arms",   "Vines",   "Zones",   "Talkers", "Links",
                                           "Fans",   "Flames", "Barrels", "Enemies", "Timed",   "Other"};

// One expected row per level room. `kinds` counts the placed instances that set at least one
// field, while the last four members describe the goal sibling as it stands in the started room,
// with its defaults applied.
struct Entry {
    const char* room;
    const char* world; // "" for Level1_1, which is in no world of its own
    std::array<int, KindCount> kinds;
    int sibling_paragraphs;
    bool sibling_faces_right;
    bool hero_speaks_first;
    bool possum_wording;
};

// The records each level room presets, by kind, and its goal sibling.
const Entry catalogue[] = {
    {"Level1", "Garden", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 9, false, false, false},
    {"Level1_1", "", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 4, false, false, false},
    {"Level2", "Garden", {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 5, true, false, false},
    {"Level3", "Garden", {0, 0, 2, 0, 1, 7, 0, 0, 0, 0, 0, 0}, 4, false, false, false},
    {"Level4", "Garden", {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}, 8, false, false, true},
    {"Level5", "Garden", {4, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 7, true, true, false},
    {"Level6", "Garden", {0, 4, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 6, false, false, false},
    {"Level7", "Garden", {0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0}, 5, false, true, false},
    {"Level8", "Garden", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, 3, true, true, false},
    {"Level9", "Garden", {10, 0, 2, 9, 1, 3, 0, 0, 0, 1, 0, 0}, 6, false, true, false},
    {"Level10", "Garden", {0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0}, 3, false, false, false},
    {"Level11", "Yard", {0, 0, 0, 0, 1, 5, 0, 0, 0, 0, 0, 0}, 7, false, false, false},
    {"Level12", "Yard", {0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, 10, false, false, false},
    {"Level13", "Yard", {2, 0, 2, 0, 1, 0, 0, 0, 2, 0, 2, 0}, 6, false, false, false},
    {"Level14", "Yard", {12, 0, 0, 0, 1, 2, 0, 0, 10, 0, 0, 1}, 7, true, false, false},
    {"Level15", "Yard", {5, 0, 1, 0, 1, 3, 0, 0, 0, 1, 0, 6}, 9, true, false, false},
    {"Level16", "Yard", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 5, 1}, 5, true, false, false},
    {"Level17", "Yard", {0, 0, 0, 2, 2, 0, 0, 0, 0, 6, 8, 0}, 5, false, false, false},
    {"Level18", "Yard", {0, 0, 0, 0, 1, 0, 0, 4, 6, 0, 0, 1}, 6, true, false, false},
    {"Level19", "Yard", {4, 0, 0, 6, 1, 3, 0, 1, 0, 1, 4, 3}, 6, false, false, false},
    {"Level20", "Yard", {0, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0, 0}, 4, false, false, false},
    {"Level21", "Factory", {3, 0, 0, 0, 1, 6, 3, 0, 0, 0, 2, 0}, 5, false, false, false},
    {"Level22", "Factory", {4, 1, 0, 0, 1, 1, 6, 0, 0, 0, 0, 1}, 6, true, true, false},
    {"Level23", "Factory", {4, 2, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}, 4, false, false, false},
    {"Level24", "Factory", {0, 1, 0, 0, 1, 0, 3, 4, 0, 6, 6, 0}, 4, true, true, false},
    {"Level25", "Factory", {0, 0, 0, 0, 1, 1, 1, 0, 0, 2, 3, 1}, 8, true, false, false},
    {"Level26", "Factory", {5, 1, 0, 0, 1, 8, 0, 1, 0, 0, 0, 0}, 5, false, false, false},
    {"Level27", "Factory", {0, 2, 0, 2, 2, 0, 0, 0, 0, 3, 2, 0}, 8, false, false, false},
    {"Level28", "Factory", {2, 1, 0, 0, 1, 6, 1, 1, 0, 5, 0, 2}, 6, false, false, false},
    {"Level29", "Factory", {9, 3, 0, 3, 1, 9, 0, 1, 0, 5, 0, 1}, 9, false, true, false},
    {"Level30", "Factory", {0, 0, 0, 6, 1, 1, 7, 0, 0, 0, 0, 0}, 7, false, false, false},
    {"Level31", "Sky", {0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 3, 0}, 3, true, false, false},
    {"Level32", "Sky", {0, 0, 1, 0, 1, 10, 2, 0, 0, 1, 0, 2}, 7, false, false, false},
    {"Level33", "Sky", {7, 0, 2, 0, 2, 0, 5, 4, 0, 2, 0, 0}, 3, false, false, false},
    {"Level34", "Sky", {11, 0, 0, 0, 1, 5, 1, 0, 0, 1, 0, 1}, 9, false, false, false},
    {"Level35", "Sky", {4, 0, 1, 0, 1, 0, 0, 0, 0, 3, 4, 0}, 5, false, true, false},
    {"Level36", "Sky", {4, 2, 0, 0, 1, 1, 21, 0, 0, 1, 0, 0}, 9, false, true, false},
    {"Level37", "Sky", {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 9}, 3, false, false, false},
    {"Level38", "Sky", {2, 1, 0, 0, 1, 5, 0, 0, 4, 0, 33, 0}, 7, true, false, false},
    {"Level39", "Sky", {13, 2, 0, 1, 1, 1, 2, 2, 1, 0, 0, 0}, 5, true, false, false},
    {"Level40", "Sky", {0, 0, 0, 9, 1, 2, 0, 0, 0, 0, 0, 0}, 8, false, false, false},
    {"Level41", "Pit", {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 5, false, false, false},
    {"Level42", "Pit", {3, 0, 2, 0, 1, 0, 0, 3, 0, 0, 0, 0}, 5, false, false, false},
    {"Level43", "Pit", {0, 0, 0, 0, 1, 2, 0, 0, 0, 2, 4, 2}, 7, false, false, false},
    {"Level44", "Pit", {0, 0, 0, 8, 2, 0, 0, 4, 0, 0, 2, 1}, 4, false, false, false},
    {"Level45", "Pit", {0, 0, 7, 3, 1, 0, 0, 3, 0, 1, 0, 2}, 4, true, false, false},
    {"Level46", "Pit", {7, 1, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1}, 9, true, false, false},
    {"Level47", "Pit", {1, 0, 1, 3, 1, 0, 0, 0, 1, 2, 16, 0}, 4, false, false, false},
    {"Level48", "Pit", {0, 0, 0, 3, 1, 0, 0, 0, 0, 6, 2, 0}, 7, true, false, false},
    {"Level49", "Pit", {4, 0, 0, 1, 1, 2, 0, 1, 0, 1, 0, 0}, 7, true, true, false},
    {"Level50", "Pit", {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, 8, false, true, true},
};

// Kinds of records a room cannot hold yet because their entity types are still to be built; they are
// skipped for that room until it gets them.
const std::map<std::string, std::set<Kind>> not_yet_built = {};

using Counts = std::map<double, int>; // value -> records

// Zone triggers by the zone they select, and the look-up markers' amounts.
const std::map<std::string, Counts> zone_triggers = {
    {"Level7", {{0, 1}, {3, 1}}},  {"Level9", {{3, 9}}},          {"Level10", {{3, 3}}},
    {"Level17", {{0, 1}, {3, 1}}}, {"Level19", {{1, 6}}},         {"Level20", {{3, 4}}},
    {"Level27", {{1, 2}}},         {"Level29", {{1, 2}, {3, 1}}}, {"Level30", {{3, 6}}},
    {"Level39", {{1, 1}}},         {"Level40", {{1, 4}, {3, 5}}}, {"Level44", {{1, 4}, {3, 1}}},
    {"Level45", {{1, 2}, {2, 1}}}, {"Level47", {{1, 3}}},         {"Level48", {{1, 3}}},
    {"Level49", {{1, 1}}}};
// These count as Zones together with the triggers above. Level44 has 4 + 1 triggers and 1 + 2
// markers, which gives the 8 in its catalogue row, so a change here usually needs a change there.
const std::map<std::string, Counts> look_up_amounts = {{"Level44", {{-150, 1}, {-50, 2}}}};

// Placed keys and locked blocks by number (boss keys are dropped, not placed).
const std::map<std::string, Counts> keys = {{"Level3", {{1, 1}}},
                                            {"Level15", {{1, 1}}},
                                            {"Level26", {{1, 1}, {2, 1}}},
                                            {"Level32", {{1, 1}}},
                                            {"Level38", {{5, 1}}}};
// Keys and blocks both fall under Links: Level3 has one key and six blocks, hence its 7. Level26
// has two keys and two groups of three blocks, hence its 8.
const std::map<std::string, Counts> locks = {{"Level3", {{1, 6}}},
                                             {"Level15", {{1, 2}}},
                                             {"Level26", {{1, 3}, {2, 3}}},
                                             {"Level32", {{1, 7}}},
                                             {"Level38", {{5, 4}}}};

// Records of each button group, and the return speeds the rooms give danger doors.
const std::map<std::string, Counts> button_groups = {{"Level11", {{1, 5}}},
                                                     {"Level14", {{1, 2}}},
                                                     {"Level21", {{1, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
                                                     {"Level22", {{4, 2}, {5, 2}}},
                                                     {"Level25", {{5, 2}}},
                                                     {"Level28", {{1, 2}, {3, 4}}},
                                                     {"Level29", {{5, 2}, {9, 1}}},
                                                     {"Level32", {{1, 2}}},
                                                     {"Level34", {{3, 2}, {4, 2}, {9, 2}}},
                                                     {"Level36", {{1, 11}}},
                                                     {"Level40", {{1, 2}}},
                                                     {"Level43", {{1, 2}}}};
// The speeds are map keys and are compared exactly, without a tolerance, so a room has to give the
// very decimal written here. Doors that set no speed are not counted.
const std::map<std::string, Counts> door_speeds = {{"Level14", {{2, 1}}},
                                                   {"Level19", {{2, 2}}},
                                                   {"Level28", {{0.5, 1}, {1, 1}}},
                                                   {"Level29", {{0.7, 1}, {0.8, 1}}},
                                                   {"Level32", {{0.5, 1}, {1.5, 1}}},
                                                   {"Level34", {{1, 1}, {2, 1}}},
                                                   {"Level43", {{1, 1}, {2, 1}}},
                                                   {"Level45", {{1, 1}}},
                                                   {"Level46", {{2, 1}}}};

// The chase machines: one step at constant speed once a trigger naming them is touched.
struct Chase {
    // A machine is found by its type together with its path; speed and trigger count are then
    // checked on that match.
    const char* machine;
    const char* path;
    double move_speed;
    int triggers; // movement triggers naming this machine
};
const std::map<std::string, std::vector<Chase>> chases = {
    {"Level9", {{"tunnelborer_left", "L80", 0.4, 3}}},
    {"Level19", {{"tunnelborer_right", "R150", 0.3, 3}}},
    {"Level29", {{"tunnelborer_left", "L150", 0.3, 3}, {"tunnelborer_right", "R150", 0.4, 3}}},
    {"Level39", {{"tunnelborer_right", "R250", 0.3, 1}}},
    {"Level49", {{"tunnelborer_right", "R250", 0.19, 1}}}};
// Water triggers use the same `object_target` field as the chase triggers but name no machine.
// Level49 has one of each, which makes its 2 Links.
const std::map<std::string, int> water_triggers = {{"Level49", 1}};

// The talking mounts beside the goal sibling.
struct MountTalker {
    // Describes the second talker of a room. The seven rooms listed below are the ones whose
    // catalogue row has 2 under Talkers: the goal sibling and this mount.
    const char* type;
    int paragraphs;
    bool mount_speaks_first;
    bool possum_wording;
    bool faces_its_own_way; // Momato with `start_left` false
};
const std::map<std::string, MountTalker> mount_talkers = {
    {"Level7", {"k4_fly_burgurgular", 11, true, true, false}},
    {"Level17", {"k4_fly_burgurgular", 7, true, true, false}},
    {"Level27", {"k4_fly_burgurgular", 6, false, true, false}},
    {"Level33", {"momato", 8, false, true, true}},
    {"Level37", {"k4_fly_burgurgular", 7, true, false, false}},
    {"Level44", {"momato", 9, true, true, true}},
    {"Level50", {"k4_fly_burgurgular", 2, false, true, false}}};

// Placed entities that a level's script needs: its boss, its scripted exit and what the exit works with.
const std::map<std::string, std::vector<const char*>> required = {
    {"Level10", {"k4_boss1"}},
    {"Level20", {"k4_boss2"}},
    {"Level30",
     {"k4_boss3", "boss_button", "factory_exit", "sneaky_possum", "sneaky_possum_button2", "fan2"}},
    {"Level40", {"k4_boss4", "sky_exit", "sneaky_possum", "sneaky_possum_button"}},
    {"Level50", {"k4_boss5"}}};
// Boss codes: Level30's boss button runs code 103 on the two fans marked `boss`.
const std::map<std::string, std::pair<int, int>> boss_marks = {{"Level30", {1, 2}}}; // (code 103, fans)

// The values the rooms set, by field.
std::vector<double> steps(double from, double to, double by) {
    // Repeated addition of 0.1 drifts, so the end gets a small tolerance and each value is rounded
    // to one decimal. steps(0, 1.5, 0.1) thus gives the sixteen values 0, 0.1 and so on to 1.5; a
    // step finer than 0.1 would be rounded away.
    std::vector<double> v;
    for (double x = from; x <= to + 1e-9; x += by)
        v.push_back(std::round(x * 10) / 10);
    return v;
}
// Fields that are not listed here are not checked. A new value in a room has to be added to its
// list before the room passes.
const std::map<std::string, std::vector<double>> numbers_in_use = {
    {"move_speed", {0.19, 0.2, 0.3, 0.4, 0.5, 0.7, 0.8, 1, 1.5, 2}},
    {"delay",
     [] {
         // The delays run in tenths up to 1.5, with 3 as the one value beyond that range.
         auto v = steps(0, 1.5, 0.1);
         v.push_back(3);
         return v;
     }()},
    {"rotate_speed", {45, 50, -50, 55, -55, 60, 65, -65, 100}},
    {"chain_length", steps(4, 14, 1)},
    {"camera_number", {0, 1, 2, 3}},
    {"amount", {-150, -50}},
    {"button_number", {1, 3, 4, 5, 6, 9}},
    {"key_number", {1, 2, 5}},
    {"lock_number", {1, 2, 5}},
    {"length", {5, 6, 7, 8, 9, 10, 11, 12, 20}},
    {"toggle_time", {0, 2, 3, 4}},
    {"flip_distance", {-90, 0, 90, 180}},
    {"starting_angle", {-90, 0, 90, 180}},
    {"walk_speed", {0, 6}},
    {"frequency", {2}},
    {"boss", {1, 103}}, // true on a fan, 103 on the boss button
};
// These words are compared exactly, including case. A field holding something other than a string
// reads as "", which is in none of the sets, and so fails.
const std::map<std::string, std::set<std::string>> words_in_use = {
    {"object_target", {"tunnelborer_left", "tunnelborer_right", "rising_water"}},
    {"object_to_rotate", {"vine_hook", "saw", "rotator_platform"}},
    {"facing", {"right", "down", "up", "left"}}};

// Returns nullptr for a room without a row; the caller turns that into a failure, so a new level
// room cannot slip through without an entry.
const Entry* entry_of(const std::string& room) {
    for (const Entry& e : catalogue)
        if (room == e.room) return &e;
    return nullptr;
}

// A level of a world: the boss arenas named by the levels they end are test stages, not levels.
bool is_level_room(const std::string& name) {
    // regex_match has to cover the whole name: "Level12" and "Level1_1" fit, "Level12b" does not.
    // Arena names can have the same form, which is why they are excluded separately.
    return std::regex_match(name, std::regex("Level[0-9]+(_[0-9]+)?")) && !is_arena(name);
}

using Record = std::vector<std::pair<std::string, rt::FieldValue>>;

// Tells whether the field is present, whatever its value: a flag written as false still counts as
// set. kind_of depends on this, since it sorts records by which fields they have.
bool sets(const Record& r, const char* field) {
    return std::any_of(r.begin(), r.end(), [&](const auto& f) { return f.first == field; });
}
// A number or flag field as a number (true 1, false 0).
std::optional<double> number(const Record& r, const char* field) {
    // A string, like a missing field, ends in nullopt. The flag is converted explicitly, so that
    // count_values and flag_true can treat flags and numbers alike.
    for (const auto& [name, v] : r)
        if (name == field) {
            if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
            if (const double* d = std::get_if<double>(&v)) return *d;
        }
    return std::nullopt;
}
// "" stands for a missing field, for one that is not a string and for an empty string. Where the
// difference matters, callers ask sets() as well.
std::string text(const Record& r, const char* field) {
    for (const auto& [name, v] : r)
        if (name == field)
            if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return "";
}
// A missing field counts as false and any number other than 0 as true, so a `boss` code of 103
// would pass here as well; kind_of looks at the stored type to tell the two apart.
bool flag_true(const Record& r, const char* field) {
    return number(r, field).value_or(0) != 0;
}
// True when the record has no field outside the list; not all the listed ones need be there. An
// empty record passes too, which is one reason why instances without fields never reach kind_of.
bool only(const Record& r, std::initializer_list<const char*> fields) {
    return std::all_of(r.begin(), r.end(), [&](const auto& f) {
        return std::any_of(fields.begin(), fields.end(), [&](const char* n) { return f.first == n; });
    });
}

// The kind of a record, by the fields it sets.
Kind kind_of(const Record& r) {
    // The first match wins, so the order is part of the definition. A record with `dialog_text` is
    // a talker whatever else it sets, and one with both `path_string` and `button_number` is a
    // mover, not a link. Moving a test changes the counts the catalogue expects.
    if (sets(r, "dialog_text")) return Talkers;
    if (sets(r, "starting_angle") || sets(r, "flip_on_enter") || sets(r, "flip_distance") ||
        sets(r, "p_rotate"))
        return Barrels;
    // Vines and arms share the field that names what they turn; the `vine` flag separates them,
    // and leaving it out means an arm.
    if (sets(r, "object_to_rotate")) return flag_true(r, "vine") ? Vines : Arms;
    if (sets(r, "facing") || sets(r, "can_turn")) return Flames;
    if (sets(r, "path_string")) return Movers;
    if (sets(r, "camera_number") || sets(r, "amount")) return Zones;
    // A fan's `boss` is a flag; a boss button's is a code.
    bool boss_flag = false, boss_code = false;
    // The same field name serves two entity types, so the stored type decides: a flag makes the
    // record a fan, even when it is false, and anything else makes it a link.
    for (const auto& [name, v] : r)
        if (name == "boss") (std::holds_alternative<bool>(v) ? boss_flag : boss_code) = true;
    if (sets(r, "fan_on") || sets(r, "toggle") || sets(r, "silent") || boss_flag) return Fans;
    if (sets(r, "button_number") || sets(r, "key_number") || sets(r, "lock_number") ||
        sets(r, "object_target") || boss_code)
        return Links;
    // `left` alone is too common to mark an enemy, so it counts only when nothing but `length` and
    // `delay` stands beside it. {left, length} is an enemy, while {left, move_speed} falls through
    // to Other.
    if (sets(r, "walk_speed") || sets(r, "face_left") || sets(r, "no_swoop") || sets(r, "sleeping") ||
        sets(r, "conveyor") || (sets(r, "left") && only(r, {"left", "length", "delay"})))
        return Enemies;
    // Reached only when no telling field was found. {delay} or {delay, toggle_time} is Timed, but
    // {delay, move_speed} is Other, because `move_speed` is not in the list.
    if (only(r, {"delay", "frequency", "toggle_time"})) return Timed;
    return Other;
}

int paragraphs(const std::string& text) {
    // Counts the bars and adds one: "a|b|c" has 3 paragraphs. An empty text counts as 1, not 0.
    return static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1;
}

// What is wrong with a path string ("" when nothing): steps U, D, L, R with a count, pauses "P0", joined
// by "|". A chase machine's is one step of two or three digits; any other has 2 or 4 steps, moves of 2 to
// 23 tiles, and comes back to its start.
std::string path_fault(const std::string& path, bool chase) {
    // Static, so the pattern is compiled once and not for every path. The letter and the digits
    // are captured apart, because the length of the digits matters as well as their value.
    static const std::regex step("([UDLRP])([0-9]+)");
    std::vector<std::string> parts;
    // Splits at the bars. For the last part `bar` is npos, and substr cuts the oversized length at
    // the end of the string. An empty part, as in "U5||D5", is kept and then rejected as a bad
    // step.
    for (std::size_t at = 0;;) {
        std::size_t bar = path.find('|', at);
        parts.push_back(path.substr(at, bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    int dx = 0, dy = 0;
    for (const std::string& p : parts) {
        std::smatch m;
        if (!std::regex_match(p, m, step)) return "bad step \"" + p + "\"";
        const char letter = m[1].str()[0];
        const std::string digits = m[2].str();
        const int count = std::stoi(digits);
        // A pause moves nothing, so it skips the distance checks and the sums, but it still counts
        // as a step further down.
        if (letter == 'P') {
            if (count != 0) return "a pause other than P0";
            continue;
        }
        if (chase) {
            // Looks at the digits as written: "L80" and "R250" pass, "L5" does not.
            if (digits.size() < 2 || digits.size() > 3) return "a chase step of " + digits;
        } else if (count < 2 || count > 23) {
            return "a move of " + digits + " tiles";
        }
        // Right and down are positive. "R5|P0|L5|P0" has four steps and sums to 5 - 5 = 0, so it
        // returns to its start; "R5|D5" has two steps but ends at (5, 5) and is refused.
        dx += letter == 'R' ? count : letter == 'L' ? -count : 0;
        dy += letter == 'D' ? count : letter == 'U' ? -count : 0;
    }
    // A chase leaves before the closing test, since its single step never comes back.
    if (chase) return parts.size() == 1 ? "" : "a chase of several steps";
    if (parts.size() != 2 && parts.size() != 4) return "not 2 or 4 steps";
    if (dx != 0 || dy != 0) return "does not come back to its start";
    return "";
}

// For decimals that may differ in their last bits after being read or computed, such as 0.7 or a
// step of 0.1.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

// A placed instance that carries a record.
struct Placed {
    // `record` points into the room data held by the world, so a Placed must not outlive that
    // world.
    std::string type;
    const Record* record;
};

// The values of every record lie in what the rooms use; paths and conversations have their form.
void check_values(const std::vector<Placed>& records) {
    // Checks each record by itself, without regard to the room. What a particular room must
    // contain is left to check_links.
    for (const Placed& p : records) {
        SCOPED_TRACE(p.type);
        const Record& r = *p.record;
        for (const auto& [field, value] : r) {
            if (auto n = numbers_in_use.find(field); n != numbers_in_use.end()) {
                // A string in a number field gives NAN, which is near nothing, so the field fails
                // instead of being passed over.
                const double v = number(r, field.c_str()).value_or(NAN);
                EXPECT_TRUE(
                    std::any_of(n->second.begin(), n->second.end(), [&](double x) { return near(x, v); }))
                    << field << " " << v;
            }
            if (auto w = words_in_use.find(field); w != words_in_use.end()) {
                EXPECT_TRUE(w->second.count(text(r, field.c_str())))
                    << field << " " << text(r, field.c_str());
            }
        }
        if (sets(r, "path_string")) {
            const std::string path = text(r, "path_string");
            // The form of the path follows from the record: one step with `touch_to_start` is a
            // chase. "L80" without that flag is judged as an ordinary path and fails as a move of
            // 80 tiles.
            const bool chase = flag_true(r, "touch_to_start") && path.find('|') == std::string::npos;
            EXPECT_EQ(path_fault(path, chase), "") << path;
        }
        // The alternative wording has to meet the same limits as the main one; records without
        // either field are skipped. The sizes count bytes, bars included.
        for (const char* field : {"dialog_text", "alt_dialog_text"}) {
            if (!sets(r, field)) continue;
            const std::string t = text(r, field);
            EXPECT_GE(paragraphs(t), 2) << field;
            EXPECT_LE(paragraphs(t), 11) << field;
            EXPECT_GE(t.size(), 39u) << field;
            EXPECT_LE(t.size(), 417u) << field;
            // Every word fits the narrowest dialog line (17 characters).
            std::size_t word = 0;
            // The run length drops to 0 at a space or a bar, and the check stands inside the loop,
            // so a word that is too long fails from its 18th character on.
            for (char ch : t) {
                word = (ch == ' ' || ch == '|') ? 0 : word + 1;
                EXPECT_LE(word, 17u) << t;
            }
        }
    }
}

// A room missing from a table gets an empty value (no counts, 0, or a pair of zeros), which the
// checks then demand. Leaving a room out therefore means "has none of these", not "do not check".
template <class T> T found_or_empty(const std::map<std::string, T>& table, const std::string& room) {
    auto it = table.find(room);
    return it == table.end() ? T{} : it->second;
}

// Counts of a field's values over the records that pass `keep`.
Counts count_values(const std::vector<Placed>& records, const char* field,
                    const std::function<bool(const Placed&)>& keep = nullptr) {
    // Records without the field, or with a string in it, add nothing. A null `keep` lets all
    // records through; it is tested first, because calling an empty std::function throws.
    Counts c;
    for (const Placed& p : records)
        if (auto v = number(*p.record, field); v && (!keep || keep(p))) ++c[*v];
    return c;
}

// Zones, keys and locks, button groups, door speeds, chases, talkers and the script's own entities.
void check_links(const std::string& room, const std::vector<Placed>& records,
                 const std::map<std::string, int>& placed) {
    // The returned filter keeps the braced list, whose array is only sure to live to the end of
    // the full expression. Use the filter within the call that creates it and do not store it.
    auto is = [](std::initializer_list<const char*> types) {
        return [types](const Placed& p) {
            return std::any_of(types.begin(), types.end(), [&](const char* t) { return p.type == t; });
        };
    };
    // Whole maps are compared, so a value too many fails just like a missing one: Level7 must have
    // exactly one trigger for zone 0 and one for zone 3.
    EXPECT_EQ(count_values(records, "camera_number"), found_or_empty(zone_triggers, room)) << "zone triggers";
    EXPECT_EQ(count_values(records, "amount"), found_or_empty(look_up_amounts, room)) << "look-up markers";
    EXPECT_EQ(count_values(records, "key_number"), found_or_empty(keys, room)) << "keys";
    EXPECT_EQ(count_values(records, "lock_number"), found_or_empty(locks, room)) << "locked blocks";
    EXPECT_EQ(count_values(records, "button_number"), found_or_empty(button_groups, room)) << "button groups";
    // Limited to the two door types, because chase machines and others set `move_speed` too.
    EXPECT_EQ(count_values(records, "move_speed", is({"danger_door", "upside_danger_door"})),
              found_or_empty(door_speeds, room))
        << "door speeds";

    // Chases: each machine's one step, its speed, its delay of 1 s, and the triggers that name it.
    std::vector<Chase> machines = found_or_empty(chases, room);
    // The test for `path_string` is needed because text() gives "" for a missing field, and "" has
    // no bar; without it any touch-started record lacking a path would count as a machine.
    int machine_records = 0;
    for (const Placed& p : records)
        if (flag_true(*p.record, "touch_to_start") &&
            text(*p.record, "path_string").find('|') == std::string::npos && sets(*p.record, "path_string"))
            ++machine_records;
    EXPECT_EQ(machine_records, static_cast<int>(machines.size())) << "chase machines";
    for (const Chase& c : machines) {
        SCOPED_TRACE(c.machine);
        // Type and path together identify the machine, so one with the wrong path is reported as
        // not found. The ASSERT after it ends the whole function, since the lines below
        // dereference the result.
        const auto m = std::find_if(records.begin(), records.end(), [&](const Placed& p) {
            return p.type == c.machine && text(*p.record, "path_string") == c.path;
        });
        ASSERT_NE(m, records.end());
        EXPECT_DOUBLE_EQ(number(*m->record, "move_speed").value_or(0), c.move_speed);
        EXPECT_DOUBLE_EQ(number(*m->record, "delay").value_or(0), 1);
        // Triggers name a machine by its type. In Level29 three name the left one and three the
        // right one, and with three button records they make its 9 Links.
        EXPECT_EQ(
            std::count_if(records.begin(), records.end(),
                          [&](const Placed& p) { return text(*p.record, "object_target") == c.machine; }),
            c.triggers);
    }
    EXPECT_EQ(
        std::count_if(records.begin(), records.end(),
                      [&](const Placed& p) { return text(*p.record, "object_target") == "rising_water"; }),
        found_or_empty(water_triggers, room));

    // The mount talker, if the level has one.
    const auto talker = mount_talkers.find(room);
    // Any talker that is not a `baby` is collected here, whatever its type, so an unexpected
    // speaker shows up as a wrong count.
    std::vector<const Placed*> mounts;
    for (const Placed& p : records)
        if (p.type != "baby" && sets(*p.record, "dialog_text")) mounts.push_back(&p);
    // Also guards the iterator: once this holds, a mount in the list means that the table has a
    // row, and `talker` may be dereferenced.
    ASSERT_EQ(mounts.size(), talker == mount_talkers.end() ? 0u : 1u) << "mount talkers";
    if (!mounts.empty()) {
        const MountTalker& t = talker->second;
        const Record& r = *mounts[0]->record;
        EXPECT_EQ(mounts[0]->type, t.type);
        EXPECT_EQ(paragraphs(text(r, "dialog_text")), t.paragraphs);
        // A missing `talk_first` means that the mount speaks first. `start_left` two lines below
        // works the other way: it has to be present and false to count.
        EXPECT_EQ(!sets(r, "talk_first") || flag_true(r, "talk_first"), t.mount_speaks_first);
        EXPECT_EQ(!text(r, "alt_dialog_text").empty(), t.possum_wording);
        EXPECT_EQ(sets(r, "start_left") && !flag_true(r, "start_left"), t.faces_its_own_way);
    }

    // Boss codes, and what each script needs placed.
    const auto marks = found_or_empty(boss_marks, room);
    // The two uses of `boss` are counted apart by their stored type. A flag set to false and a
    // code other than 103 add nothing to either count.
    int boss_codes = 0, boss_fans = 0;
    for (const Placed& p : records)
        for (const auto& [name, v] : *p.record) {
            if (name != "boss") continue;
            if (const bool* fan = std::get_if<bool>(&v))
                boss_fans += *fan ? 1 : 0;
            else if (near(std::get<double>(v), 103))
                ++boss_codes;
        }
    EXPECT_EQ(boss_codes, marks.first) << "boss buttons with code 103";
    EXPECT_EQ(boss_fans, marks.second) << "fans marked boss";
    // Looks in `placed`, which also counts instances without any fields, so an entity that presets
    // nothing still satisfies its level. count() comes first because at() throws for a missing
    // type.
    for (const char* type : found_or_empty(required, room))
        EXPECT_GE(placed.count(type) ? placed.at(type) : 0, 1) << type;
}

} // namespace

// Checks the table against itself without loading a room, so a slip in a row shows up even for a
// room that is not on disk.
TEST(RoomCheck, TheCatalogueAddsUpToItsTotals) {
    // In the order of Kind; the twelve add up to the 675 expected below. Talkers are 58: one goal
    // sibling in each of the 51 rooms and 7 mounts. Editing a row means editing these numbers too.
    const std::array<int, KindCount> totals = {122, 25, 27, 65, 58, 83, 52, 31, 24, 53, 97, 38};
    std::array<int, KindCount> sums{};
    int records = 0;
    for (const Entry& e : catalogue) {
        EXPECT_GE(e.kinds[Talkers], 1) << e.room << ": every room has its goal sibling";
        for (int k = 0; k < KindCount; ++k) {
            sums[static_cast<std::size_t>(k)] += e.kinds[static_cast<std::size_t>(k)];
            records += e.kinds[static_cast<std::size_t>(k)];
        }
    }
    // Levels 1 to 50 and Level1_1.
    EXPECT_EQ(std::size(catalogue), 51u);
    EXPECT_EQ(records, 675);
    for (int k = 0; k < KindCount; ++k)
        EXPECT_EQ(sums[static_cast<std::size_t>(k)], totals[static_cast<std::size_t>(k)]) << kind_names[k];
}

TEST(RoomCheck, EveryLevelRoomLoadsAndMatchesTheCatalogue) {
    // This world serves only to list the rooms; each room is then started in a world of its own,
    // so no entities carry over from one to the next.
    auto w = test::make_world();
    std::vector<std::string> rooms;
    for (const std::string& n : w->rooms().names_on_disk())
        if (is_level_room(n)) rooms.push_back(n);
    // Without this, a wrong data folder would give an empty list and the loop would pass with
    // nothing checked.
    ASSERT_FALSE(rooms.empty());

    for (const std::string& name : rooms) {
        SCOPED_TRACE(name);
        const Entry* e = entry_of(name);
        ASSERT_NE(e, nullptr) << "a level room the catalogue does not know";
        auto world = test::make_world();
        ASSERT_TRUE(world->start_room(name)) << world->last_error();
        const rt::RoomData& room = world->rooms().get(name);

        // What every level needs: solid ground in 32-px tiles, the controller and its layers, a start
        // point, zone-1 camera markers, the transition driver, and one goal sibling.
        std::map<std::string, int> placed;
        std::vector<Placed> records;
        std::array<int, KindCount> kinds{};
        std::set<std::string> layers;
        for (const rt::LayerData& l : room.layers) {
            layers.insert(l.name);
            if (l.name == "Collisions") {
                EXPECT_EQ(l.kind, rt::LayerKind::Tiles);
                EXPECT_EQ(l.tile_width, 32);
                EXPECT_EQ(l.tile_height, 32);
            }
            for (const rt::InstanceData& i : l.instances) {
                ++placed[i.type];
                // Such instances are placed but carry no record. They must stop here: kind_of
                // would find no field outside its last list and call them Timed.
                if (i.fields.empty()) continue;
                records.push_back({i.type, &i.fields});
                ++kinds[kind_of(i.fields)];
            }
        }
        for (const char* l : {"Collisions", "Instances", "BackInstances", "CameraBounds", "FrontTop"})
            EXPECT_TRUE(layers.count(l)) << "layer " << l;
        // operator[] creates a missing type with 0, so an absent entity fails as 0 against 1. The
        // checkpoint may be missing, but there may not be two.
        EXPECT_EQ(placed["stage_logic"], 1);
        EXPECT_EQ(placed["start_point"], 1);
        EXPECT_GE(placed["camera1_boundary"], 1);
        EXPECT_EQ(placed["transitions"], 1);
        EXPECT_EQ(placed["baby"], 1);
        EXPECT_LE(placed["checkpoint"], 1);

        // Parallax layers by world (the room's number decides the world).
        // Every numbered backdrop the world moves is there; the smoke layers are optional.
        const WorldInfo& world_info = world_of_level(stage::level_number_of(name));
        // Level1_1 has an empty world name and skips the comparison, though its backdrops are
        // still checked below.
        if (*e->world) {
            EXPECT_EQ(std::string(world_info.name), e->world);
        }
        for (const ParallaxLayer& b : world_info.layers()) {
            // Numbered means "bg" followed by a digit. Index 2 is read only after the prefix has
            // matched, so it is at worst the closing zero, and the cast keeps isdigit within its
            // defined range.
            const bool numbered = std::string_view(b.layer).starts_with("bg") &&
                                  std::isdigit(static_cast<unsigned char>(b.layer[2]));
            // Reads as "if numbered, then present": a layer that is not numbered passes either
            // way.
            EXPECT_TRUE(!numbered || layers.count(b.layer)) << "background " << b.layer;
        }

        // Records by kind.
        const auto pending = not_yet_built.find(name);
        for (int k = 0; k < KindCount; ++k) {
            // Skips one kind for one room and not the whole room. While the table is empty, all
            // twelve kinds are compared.
            if (pending != not_yet_built.end() && pending->second.count(static_cast<Kind>(k))) continue;
            EXPECT_EQ(kinds[static_cast<std::size_t>(k)], e->kinds[static_cast<std::size_t>(k)])
                << kind_names[k];
        }
        check_values(records);
        check_links(name, records, placed);

        // The goal sibling's conversation and facing, as the running sibling holds them.
        const baby* b = world->first<baby>();
        ASSERT_NE(b, nullptr);
        // Read from the running entity and not from its record, so a value the room leaves out is
        // judged by the default it ends up with. A sibling that sets no `talk_first`, for example,
        // is checked by what it really does.
        EXPECT_EQ(paragraphs(b->dialog_text), e->sibling_paragraphs);
        EXPECT_EQ(!b->left, e->sibling_faces_right);
        EXPECT_EQ(!b->talk_first, e->hero_speaks_first);
        EXPECT_EQ(!b->alt_dialog_text.empty(), e->possum_wording);
        if (e->possum_wording) {
            // The alternative wording replaces the main one paragraph for paragraph in number:
            // Level4 needs 8 in both.
            EXPECT_EQ(paragraphs(b->alt_dialog_text), e->sibling_paragraphs);
        }
    }
}
