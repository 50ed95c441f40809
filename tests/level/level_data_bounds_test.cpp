// The bounds of the level data: a room that gives a number field a value outside its bound is refused
// at load by the field's name, before any entity is made; every number field of every type has a
// bound that holds its type's default.
#include "runtime/types.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Starts a 960 x 540 room "Level12" holding one placed instance; the error, or "" when it started.
std::string start_with(rt::World& w, const std::string& type, const std::string& data, int width = 960) {
    test::Room("Level12", width, 540)
        .layer("Instances", 0, R"({"type":")" + type + R"(","x":100,"y":100,"data":)" + data + "}")
        .add_to(w);
    return w.start_room("Level12") ? "" : w.last_error();
}

TEST(LevelDataBounds, AValueOutsideItsFieldsBoundIsRefusedByName) {
    struct Case {
        const char* type;
        const char* field;
        const char* value;
        const char* bound; // the range the message gives
    };
    const Case cases[] = {
        // Lengths: no longer than the room (960 px: 60 chain steps, 30 tiles, 960 px of elevator).
        {"swing", "chain_length", "1e5", "from 0 to 60"},
        {"swing", "chain_length", "1e308", "from 0 to 60"},
        {"rotator", "chain_length", "61", "from 0 to 60"},
        {"rotator", "chain_length", "-1", "from 0 to 60"},
        {"cupcake_snake", "length", "31", "a whole number from 0 to 30"},
        {"cupcake_snake", "length", "2.5", "a whole number from 0 to 30"},
        {"flamethrower", "length", "-4", "a whole number from 0 to 30"},
        {"flamethrower", "length", "200", "a whole number from 0 to 30"},
        {"elevator", "length", "1e9", "a number from 0 to 960"},
        // Speeds, times and angles.
        {"burger_bully", "walk_speed", "1e9", "from 0 to 32"},
        {"ud_platform", "move_speed", "-1e9", "from 0 to 10"},
        {"swing", "rotate_speed", "1e308", "from -400 to 400"},
        {"corn", "delay", "1e308", "from 0 to 120"},
        {"corn", "frequency", "-2", "from 0 to 32"},
        {"fan", "toggle_time", "1e9", "from 0 to 16"},
        {"barrel_cannon", "starting_angle", "1e308", "from -720 to 720"},
        {"camera_look_up", "amount", "-1e9", "from -600 to 600"},
        // Counts and numbers: whole, from 0 to 999.
        {"key", "key_number", "1e9", "a whole number from 0 to 999"},
        {"locked_block", "lock_number", "-1", "a whole number from 0 to 999"},
        {"locked_block", "lock_number", "1.5", "a whole number from 0 to 999"},
        {"camera_look_down", "camera_number", "1e308", "a whole number from 0 to 999"},
        {"button", "button_number", "-1e9", "a whole number from 0 to 999"},
        {"boss_button", "boss", "1e308", "a whole number from 0 to 999"},
        {"cutscene_baby", "colour", "1e308", "a whole number from 0 to 999"},
        {"light_frame", "starting_level", "1000", "a whole number from 0 to 999"},
        {"light_frame", "starting_level", "1e308", "a number that an int holds"}, // checked as it is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field + " = " + c.value);
        auto w = test::make_world();
        const std::string error =
            start_with(*w, c.type, std::string(R"({")") + c.field + R"(":)" + c.value + "}");
        EXPECT_NE(
            error.find(std::string("room Level12: instance 0 (") + c.type + "): field \"" + c.field + "\""),
            std::string::npos)
            << error;
        EXPECT_NE(error.find(c.bound), std::string::npos) << error;
        EXPECT_EQ(w->room_name(), "") << "nothing of the room was entered";
    }
}

TEST(LevelDataBounds, TheEdgesOfABoundAndAFlagForANumberAreTaken) {
    struct Case {
        const char* type;
        const char* data;
        int width;
    };
    const Case cases[] = {
        {"swing", R"({"chain_length":60})", 960},
        {"swing", R"({"chain_length":100})", 1600}, // a wider room allows a longer chain
        {"rotator", R"({"chain_length":0,"rotate_speed":-400})", 960},
        {"boss_button", R"({"boss":true})", 960}, // a flag given to a number counts as 1
        {"locked_block", R"({"lock_number":999})", 960},
        {"corn", R"({"delay":120,"frequency":0})", 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data);
        auto w = test::make_world();
        EXPECT_EQ(start_with(*w, c.type, c.data, c.width), "");
    }
}

// Every number field a room can set has a bound, and every type's default lies inside it (in a room of
// the usual screen size).
TEST(LevelDataBounds, EveryNumberFieldHasABoundHoldingItsDefault) {
    auto w = test::make_world();
    rt::types().finalize();
    std::string unbounded, outside;
    for (int i = 0; i < rt::types().count(); ++i) {
        const rt::TypeInfo& t = rt::types().at(i);
        for (const rt::FieldDecl* f : t.fields) {
            if (f->kind != rt::FieldKind::Number) continue;
            const rt::FieldBound* b = rt::field_bounds().find(t, f->name);
            if (!b) {
                unbounded += t.name + "." + f->name + "\n";
                continue;
            }
            const double* d = std::get_if<double>(&f->fallback);
            const double v = d ? *d : 0;
            const double hi = b->room_unit > 0 ? 960 / b->room_unit : b->hi;
            if (v < b->lo || v > hi || (b->whole && v != static_cast<long long>(v)))
                outside += t.name + "." + f->name + "\n";
        }
    }
    EXPECT_EQ(unbounded, "") << "number fields without a bound";
    EXPECT_EQ(outside, "") << "defaults outside their bound";
}

} // namespace
