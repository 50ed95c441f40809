// Level data: every field a level room may set is declared, with its default, by each type that reads it;
// a room's record is in place before the create event and a restart brings every preset back. Types that
// are not built yet are skipped until they exist.
#include "level/conversations.h"
#include "shared/baby.h"
#include "shell/global.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

struct Expected {
    rt::FieldKind kind;
    rt::FieldValue value;
    bool any_value = false; // the default is not fixed (a type reference every record sets)
};

Expected num(double v) {
    return {rt::FieldKind::Number, v};
}
Expected flag(bool v) {
    return {rt::FieldKind::Flag, v};
}
Expected text(const char* v) {
    return {rt::FieldKind::Text, std::string(v)};
}
Expected any_type_ref() {
    return {rt::FieldKind::Type, std::string(), true};
}

struct Declared {
    std::string type;
    std::string field;
    Expected expected;
};

std::string describe(const rt::FieldValue& v) {
    std::ostringstream o;
    if (const double* d = std::get_if<double>(&v)) o << *d;
    if (const bool* b = std::get_if<bool>(&v)) o << (*b ? "true" : "false");
    if (const std::string* s = std::get_if<std::string>(&v)) o << '"' << *s << '"';
    return o.str();
}

void add(std::vector<Declared>& v, std::initializer_list<const char*> types, const char* field, Expected e) {
    for (const char* t : types)
        v.push_back({t, field, e});
}

// The vocabulary of the level rooms: which types declare which field, and its default.
std::vector<Declared> vocabulary() {
    std::vector<Declared> v;
    // Movers: the path fields of every path mover.
    const std::initializer_list<const char*> movers = {"ud_platform",
                                                       "lr_platform",
                                                       "saw",
                                                       "spiked_ball",
                                                       "medium_spiky_block",
                                                       "tall_spiky_block",
                                                       "wide_spiky_block",
                                                       "side_fire",
                                                       "rising_water",
                                                       "the_dolphin",
                                                       "balloon",
                                                       "big_bubble",
                                                       "bouncy_cloud",
                                                       "hatch_balloon",
                                                       "barrel_cannon",
                                                       "big_fire",
                                                       "hook",
                                                       "vine_hook",
                                                       "lava_geyser",
                                                       "cupcake_snake",
                                                       "tunnelborer_left",
                                                       "tunnelborer_right",
                                                       "daikon_right"};
    for (const char* t : movers) {
        const std::string name = t;
        const bool snake = name == "cupcake_snake";
        v.push_back({name, "path_string", text(snake ? "U5|D5" : name == "spiked_ball" ? "0" : "empty")});
        // The snake moves at half a second a tile unless its room says otherwise; at 0 it would never move.
        v.push_back({name, "move_speed", num(snake ? 0.5 : 0)});
        v.push_back({name, "delay", num(0)});
        v.push_back({name, "ease", flag(snake || name == "barrel_cannon")});
        v.push_back({name, "touch_to_start", flag(name == "the_dolphin")});
    }
    add(v, {"ud_platform", "lr_platform"}, "set_path", flag(true));
    add(v, {"saw", "spiked_ball"}, "set_path", flag(false));
    add(v, {"saw", "spiked_ball"}, "rotator_object", flag(true));
    add(v, {"saw", "spiked_ball"}, "reverse", flag(false));
    add(v, {"saw", "spiked_ball"}, "button_number", num(0));

    // Rotators and swings.
    add(v, {"rotator", "swing"}, "object_to_rotate", any_type_ref());
    add(v, {"rotator", "swing"}, "alternate_spikes", flag(false));
    add(v, {"rotator"}, "chain_length", num(0));
    add(v, {"rotator"}, "rotate_speed", num(0));
    add(v, {"rotator"}, "half", flag(false));
    add(v, {"swing"}, "chain_length", num(8));
    add(v, {"swing"}, "rotate_speed", num(100));
    add(v, {"swing"}, "vine", flag(false));
    add(v, {"swing"}, "delay", num(0));

    // Camera zones.
    add(v, {"camera_swap", "camera_look_down", "camera_look_up"}, "camera_number", num(2));
    add(v, {"camera_look_up"}, "amount", num(-100));

    // Talkers.
    add(v, {"baby"}, "dialog_text", text("DEFAULT"));
    add(v, {"momato"}, "dialog_text", text("hello|hello"));
    add(v, {"the_dolphin"}, "dialog_text", text("hello my friend|hello my buddy"));
    add(v, {"k4_fly_burgurgular"}, "dialog_text", text("")); // empty: its own greeting, checked below
    add(v, {"baby", "momato", "k4_fly_burgurgular"}, "alt_dialog_text", text(""));
    add(v, {"baby", "momato", "k4_fly_burgurgular"}, "talk_first", flag(true));
    add(v, {"momato"}, "talk", flag(true));
    add(v, {"momato"}, "start_left", flag(true));
    add(v, {"baby"}, "left", flag(true));

    // Enemies.
    const std::initializer_list<const char*> walkers = {"bad_bucket", "burger_bully", "musty_mustard",
                                                        "suspicious_soda"};
    add(v, walkers, "face_left", flag(false));
    add(v, {"sick_sundae", "cheese", "chase_maureen"}, "face_left", flag(false));
    add(v, {"dodgy_donut"}, "face_left", flag(true));
    add(v, walkers, "walk_speed", num(8));
    add(v, walkers, "has_spring", flag(false));
    add(v, {"corn", "horrid_hotdog", "floss", "iceblock", "cupcake_snake"}, "left", flag(true));
    add(v, {"flying_pizza_punk", "freaky_fries"}, "left", flag(false));
    add(v, {"freaky_fries"}, "sleeping", flag(false));
    add(v, {"freaky_fries"}, "conveyor", flag(false));
    add(v, {"flying_pizza_punk", "iceblock"}, "no_swoop", flag(false));
    add(v, {"cupcake_snake"}, "length", num(5));
    add(v, {"corn", "horrid_hotdog"}, "frequency", num(4));
    add(v, {"corn", "pizza_punk"}, "delay", num(0));

    // Links.
    add(v,
        {"button", "timer_button", "boss_button", "button_block", "danger_door", "upside_danger_door",
         "timer_block", "balloon_hatch", "rocket_hatch", "fan", "fan2", "boss_spikes"},
        "button_number", num(0));
    add(v, {"button"}, "explode", flag(false));
    add(v, {"key", "collectable_star"}, "key_number", num(0));
    add(v, {"locked_block"}, "lock_number", num(0));
    add(v, {"boss_button"}, "boss", num(1));
    add(v, {"fan", "fan2"}, "boss", flag(false));
    // A type's name kept as text and looked up when the trigger fires, so a name no type has yet (a chase
    // machine still to be built) does not stop the room from loading.
    add(v, {"movement_trigger"}, "object_target", text("daikon_right"));
    add(v, {"change_speed"}, "object_target", text("daikon_right"));

    // Fans.
    add(v, {"fan", "fan2"}, "fan_on", flag(true));
    add(v, {"fan", "fan2"}, "toggle", flag(false));
    add(v, {"fan", "fan2"}, "toggle_time", num(2));
    add(v, {"fan", "fan2"}, "delay", num(0));
    add(v, {"fan", "fan_area"}, "silent", flag(false));

    // Flamethrower.
    add(v, {"flamethrower"}, "facing", text("left"));
    add(v, {"flamethrower"}, "length", num(5));
    add(v, {"flamethrower"}, "can_turn", flag(true));
    add(v, {"flamethrower"}, "move_speed", num(0.2));
    add(v, {"flamethrower"}, "toggle_time", num(0));
    add(v, {"flamethrower"}, "delay", num(0));
    add(v, {"flamethrower"}, "ease", flag(true));

    // Barrel cannon.
    add(v, {"barrel_cannon"}, "starting_angle", num(0));
    add(v, {"barrel_cannon"}, "flip_on_enter", flag(false));
    add(v, {"barrel_cannon"}, "flip_distance", num(180));
    add(v, {"barrel_cannon"}, "p_rotate", flag(false));

    // Other objects.
    const std::initializer_list<const char*> crate_kinds = {"crate", "big_crate", "huge_crate",
                                                            "exploding_crate"};
    add(v, crate_kinds, "dont_restore", flag(false));
    add(v, crate_kinds, "has_spring", flag(false));
    const std::initializer_list<const char*> cannons = {"cannon_down", "cannon_left", "cannon_right",
                                                        "cannon_up"};
    add(v, cannons, "frequency", num(2));
    add(v, cannons, "delay", num(0));
    add(v, {"hidden_spike"}, "delay", num(0));
    add(v, {"boulder_generator"}, "frequency", num(6));
    add(v, {"boulder_generator"}, "ground_go_left", flag(false));
    add(v, {"boulder_generator"}, "middle_bottom", flag(false));
    add(v, {"danger_door", "upside_danger_door"}, "move_speed", num(4));
    add(v, {"elevator"}, "length", num(140));
    add(v, {"boulder_stop"}, "left", flag(false));
    return v;
}

} // namespace

TEST(StageLevelData, EveryBuiltTypeDeclaresTheFieldsRoomsSetWithTheirDefaults) {
    auto w = test::make_world();
    for (const Declared& d : vocabulary()) {
        const rt::TypeInfo* t = rt::types().find(d.type);
        if (!t) continue; // not built yet
        SCOPED_TRACE(d.type + "." + d.field);
        const rt::FieldDecl* f = t->field(d.field);
        if (!f) {
            ADD_FAILURE() << "not declared";
            continue;
        }
        EXPECT_EQ(f->kind, d.expected.kind);
        if (!d.expected.any_value) {
            EXPECT_EQ(describe(f->fallback), describe(d.expected.value));
        }
    }
    // The flying burglar's own greeting, his conversation file, has eleven paragraphs and, as the room
    // that repeats it word for word must, fits the length of every room's conversation.
    const std::string greeting = read_conversation("k4_fly_burgurgular").text;
    EXPECT_EQ(std::count(greeting.begin(), greeting.end(), '|') + 1, 11);
    EXPECT_GE(greeting.size(), 39u);
    EXPECT_LE(greeting.size(), 417u);
}

TEST(StageLevelData, TheRecordIsInPlaceAtCreateAndARestartBringsThePresetBack) {
    auto w = test::make_world();
    global.possum_mode = true; // the sibling rewords its conversation in its create event
    test::Room("Level3", 640, 480)
        .layer("Instances", 0,
               R"({"type":"baby","x":100,"y":100,"data":{"dialog_text":"Hi Dad","left":false}},
            {"type":"baby","x":300,"y":100})")
        .layer("FrontTop", -6)
        .add_to(*w);
    ASSERT_TRUE(w->start_room("Level3"));
    std::vector<baby*> b = w->all<baby>().to_vector();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->dialog_text, "Hi KJ");
    EXPECT_FALSE(b[0]->left);
    EXPECT_TRUE(b[0]->talk_first); // not in the record: the type's default
    EXPECT_EQ(b[1]->dialog_text, "DEFAULT");
    EXPECT_TRUE(b[1]->left);

    b[0]->dialog_text = "changed";
    b[0]->left = true;
    w->restart_room();
    w->frame();
    baby* again = w->first<baby>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->dialog_text, "Hi KJ");
    EXPECT_FALSE(again->left);
}
