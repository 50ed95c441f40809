// The room checker: every level room in data/rooms loads, holds what a level needs, and its level-data
// records match the catalogue: how many records of each kind, and the goal sibling's conversation.
// Later levels add themselves by existing; the catalogue below already lists all of them.
#include "level/baby.h"
#include "level/stage_logic.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>

namespace {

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
// skipped for that room until it gets them (Level2's vine swing comes with the swings).
const std::map<std::string, std::set<Kind>> not_yet_built = {{"Level2", {Vines}}};

const Entry* entry_of(const std::string& room) {
    for (const Entry& e : catalogue)
        if (room == e.room) return &e;
    return nullptr;
}

bool is_level_room(const std::string& name) {
    return std::regex_match(name, std::regex("Level[0-9]+(_[0-9]+)?"));
}

using Record = std::vector<std::pair<std::string, rt::FieldValue>>;

bool sets(const Record& r, const char* field) {
    return std::any_of(r.begin(), r.end(), [&](const auto& f) { return f.first == field; });
}
bool flag_true(const Record& r, const char* field) {
    for (const auto& [name, v] : r)
        if (name == field) {
            if (const bool* b = std::get_if<bool>(&v)) return *b;
            if (const double* d = std::get_if<double>(&v)) return *d != 0;
        }
    return false;
}
bool only(const Record& r, std::initializer_list<const char*> fields) {
    return std::all_of(r.begin(), r.end(), [&](const auto& f) {
        return std::any_of(fields.begin(), fields.end(), [&](const char* n) { return f.first == n; });
    });
}

// The kind of a record, by the fields it sets.
Kind kind_of(const Record& r) {
    if (sets(r, "dialog_text")) return Talkers;
    if (sets(r, "starting_angle") || sets(r, "flip_on_enter") || sets(r, "flip_distance") ||
        sets(r, "p_rotate"))
        return Barrels;
    if (sets(r, "object_to_rotate")) return flag_true(r, "vine") ? Vines : Arms;
    if (sets(r, "facing") || sets(r, "can_turn")) return Flames;
    if (sets(r, "path_string")) return Movers;
    if (sets(r, "camera_number") || sets(r, "amount")) return Zones;
    // A fan's `boss` is a flag; a boss button's is a code.
    bool boss_flag = false, boss_code = false;
    for (const auto& [name, v] : r)
        if (name == "boss") (std::holds_alternative<bool>(v) ? boss_flag : boss_code) = true;
    if (sets(r, "fan_on") || sets(r, "toggle") || sets(r, "silent") || boss_flag) return Fans;
    if (sets(r, "button_number") || sets(r, "key_number") || sets(r, "lock_number") ||
        sets(r, "object_target") || boss_code)
        return Links;
    if (sets(r, "walk_speed") || sets(r, "face_left") || sets(r, "no_swoop") || sets(r, "sleeping") ||
        sets(r, "conveyor") || (sets(r, "left") && only(r, {"left", "length", "delay"})))
        return Enemies;
    if (only(r, {"delay", "frequency", "toggle_time"})) return Timed;
    return Other;
}

int paragraphs(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '|')) + 1;
}

} // namespace

TEST(RoomCheck, TheCatalogueHolds675RecordsWithOneSiblingPerRoom) {
    int records = 0;
    for (const Entry& e : catalogue) {
        int talkers = e.kinds[Talkers];
        EXPECT_GE(talkers, 1) << e.room;
        for (int n : e.kinds)
            records += n;
    }
    EXPECT_EQ(std::size(catalogue), 51u);
    EXPECT_EQ(records, 675);
}

TEST(RoomCheck, EveryLevelRoomLoadsAndMatchesTheCatalogue) {
    auto w = test::make_world();
    std::vector<std::string> rooms;
    for (const std::string& n : w->rooms().names_on_disk())
        if (is_level_room(n)) rooms.push_back(n);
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
        std::array<int, KindCount> kinds{};
        const rt::InstanceData* sibling = nullptr;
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
                if (i.type == "baby") sibling = &i;
                if (!i.fields.empty()) ++kinds[kind_of(i.fields)];
            }
        }
        for (const char* l : {"Collisions", "Instances", "BackInstances", "CameraBounds", "FrontTop"})
            EXPECT_TRUE(layers.count(l)) << "layer " << l;
        EXPECT_EQ(placed["stage_logic"], 1);
        EXPECT_EQ(placed["start_point"], 1);
        EXPECT_GE(placed["camera1_boundary"], 1);
        EXPECT_EQ(placed["transitions"], 1);
        EXPECT_EQ(placed["baby"], 1);
        EXPECT_LE(placed["checkpoint"], 1);

        // Parallax layers by world (the room's number decides the world).
        const std::string world_name = stage::world_of(stage::level_number_of(name));
        if (std::string(e->world).size()) {
            EXPECT_EQ(world_name, e->world);
        }
        std::vector<const char*> backgrounds;
        if (world_name == "Garden") backgrounds = {"bg1", "bg2", "bg3", "bg4", "bg5"};
        if (world_name == "Yard" || world_name == "Sky") backgrounds = {"bg1", "bg2", "bg3", "bg4"};
        if (world_name == "Factory") backgrounds = {"bg1", "bg2", "bg3"};
        if (world_name == "Pit") backgrounds = {"bg1", "bg2", "bg3"};
        for (const char* b : backgrounds)
            EXPECT_TRUE(layers.count(b)) << "background " << b;

        // Records by kind.
        const auto pending = not_yet_built.find(name);
        for (int k = 0; k < KindCount; ++k) {
            if (pending != not_yet_built.end() && pending->second.count(static_cast<Kind>(k))) continue;
            EXPECT_EQ(kinds[static_cast<std::size_t>(k)], e->kinds[static_cast<std::size_t>(k)])
                << kind_names[k];
        }

        // The goal sibling's conversation and facing.
        ASSERT_NE(sibling, nullptr);
        const baby* b = world->first<baby>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(paragraphs(b->dialog_text), e->sibling_paragraphs);
        EXPECT_EQ(!b->left, e->sibling_faces_right);
        EXPECT_EQ(!b->talk_first, e->hero_speaks_first);
        EXPECT_EQ(!b->alt_dialog_text.empty(), e->possum_wording);
        if (e->possum_wording) {
            EXPECT_EQ(paragraphs(b->alt_dialog_text), e->sibling_paragraphs);
        }
        // Every word fits the narrowest dialog line (17 characters).
        for (const std::string& text : {b->dialog_text, b->alt_dialog_text}) {
            std::size_t word = 0;
            for (char ch : text) {
                word = (ch == ' ' || ch == '|') ? 0 : word + 1;
                EXPECT_LE(word, 17u) << text;
            }
        }
    }
}
