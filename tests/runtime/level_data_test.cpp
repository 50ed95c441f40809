// Level data: declared fields with defaults, overrides down the parent chain, records applied before any
// create handler runs, and load errors that name the room, the instance and the field.
#include "runtime/log.h"
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class mover_base : public rt::Entity {
  public:
    // The initial values here differ from the defaults registered below (-1 against 0.5 and 0.0,
    // true against false), so a test that reads the registered value knows that it was applied and
    // did not come from the constructor.
    double move_speed = -1;
    double delay = -1;
    bool touch_to_start = true;
    std::string path_string;
    rt::TypeRef object_target = nullptr;
};

class fast_mover : public mover_base {
  public:
    int button_number = -1;
    // What every placed mover saw of the others when its create handler ran.
    static inline std::vector<double> speeds_seen;
    void on_create() override {
        // Each mover notes the speeds of all fast movers, itself included, so a room with two of
        // them yields four entries. A speed whose record had not been applied yet would show up in
        // the first pair.
        for (auto* m : rt::world().all<fast_mover>())
            speeds_seen.push_back(m->move_speed);
    }
};

} // namespace

RT_TYPE(mover_base, rt::Entity) {
    t.field("move_speed", &mover_base::move_speed, 0.5);
    t.field("delay", &mover_base::delay, 0.0);
    t.field("touch_to_start", &mover_base::touch_to_start, false);
    t.field("path_string", &mover_base::path_string, std::string("empty"));
    // The default for a type reference is given as a type name; the entity ends up with a pointer
    // to that type, as the first test checks.
    t.field("object_target", &mover_base::object_target, std::string("fast_mover"));
}
RT_TYPE(fast_mover, mover_base) {
    // This is the same member that mover_base registers, not a second one; only the default
    // changes, from 0.5 to 2.0. The fields not named again, such as delay, keep the parent's
    // default.
    t.field("move_speed", &fast_mover::move_speed, 2.0); // overrides the parent's default
    t.field("button_number", &fast_mover::button_number, 0.0);
}

TEST(LevelData, DefaultsOverridesAndRecords) {
    auto w = test::make_world();
    w->rooms().add_json("R", R"({"name":"R","layers":[{"name":"Instances","type":"instances","instances":[
        {"type":"mover_base","x":1,"y":2},
        {"type":"fast_mover","x":3,"y":4,"data":{"delay":1.5,"path_string":"R2|L2","button_number":true}},
        {"type":"fast_mover","x":5,"y":6,"data":{"move_speed":7,"touch_to_start":true,"object_target":"mover_base"}}
    ]}]})");
    // The list is static and outlives any one world, and fast movers made by other tests add to it
    // as well, so it is emptied just before the room starts.
    fast_mover::speeds_seen.clear();
    ASSERT_TRUE(w->start_room("R")) << w->last_error();
    // Asking for the parent type returns the fast movers too. The checks below count on the order
    // of the records in the room: index 0 is the plain mover_base, 1 and 2 are the fast movers.
    auto movers = w->all<mover_base>().to_vector();
    // Asserted rather than expected, since the lines below index three elements and must not run
    // on a shorter list.
    ASSERT_EQ(movers.size(), 3u);
    EXPECT_EQ(movers[0]->move_speed, 0.5);
    EXPECT_EQ(movers[0]->path_string, "empty");
    EXPECT_EQ(movers[0]->object_target, &rt::type_of<fast_mover>());
    EXPECT_EQ(movers[1]->move_speed, 2.0); // child's default
    EXPECT_EQ(movers[1]->delay, 1.5);
    EXPECT_EQ(movers[1]->path_string, "R2|L2");
    // The cast is unchecked and holds only because the second record places a fast_mover.
    EXPECT_EQ(static_cast<fast_mover*>(movers[1])->button_number, 1); // a flag given to a number counts as 1
    EXPECT_EQ(movers[2]->move_speed, 7);
    EXPECT_TRUE(movers[2]->touch_to_start);
    EXPECT_EQ(movers[2]->object_target, &rt::type_of<mover_base>());
    // Both fast movers saw both records already applied when their create handlers ran.
    EXPECT_EQ(fast_mover::speeds_seen, (std::vector<double>{2.0, 7.0, 2.0, 7.0}));
}

TEST(LevelData, ObjectsMadeAtRunTimeTakeTheDefaultsToo) {
    auto w = test::make_world();
    w->rooms().add_json("E", R"({"name":"E","layers":[]})");
    ASSERT_TRUE(w->start_room("E"));
    // No record is involved here, so each value is a registered default: 2.0 from fast_mover
    // itself, 0.0 and false from its parent.
    auto* m = w->create<fast_mover>(0, 0, 0);
    EXPECT_EQ(m->move_speed, 2.0);
    EXPECT_EQ(m->delay, 0.0);
    EXPECT_FALSE(m->touch_to_start);
}

TEST(LevelData, BadRoomsFailWithAMessageNamingWhatIsWrong) {
    struct Case {
        const char* json;
        // Only a part of the message, so a case may stop before the upper limit or leave out the
        // room's name. Among the numbers, 4294967297 is 2^32 + 1: cut to 32 bits before the range
        // check it would become 1, a valid tile number, and the bad legend entry would pass.
        const char* must_mention;
    } cases[] = {
        {R"({"name":"Bad","layers":[{"name":"I","type":"instances","instances":[{"type":"nobody","x":0,"y":0}]}]})",
         "instance 0 (nobody): unknown entity type"},
        {R"({"name":"Bad","layers":[{"name":"I","type":"instances","instances":[{"type":"mover_base","x":0,"y":0},
            {"type":"fast_mover","x":0,"y":0,"data":{"colour":3}}]}]})",
         "instance 1 (fast_mover): unknown field \"colour\""},
        {R"({"name":"Bad","layers":[{"name":"I","type":"instances","instances":[
            {"type":"fast_mover","x":0,"y":0,"data":{"move_speed":"fast"}}]}]})",
         "field \"move_speed\": expected a number"},
        {R"({"name":"Bad","layers":[{"name":"I","type":"instances","instances":[
            {"type":"fast_mover","x":"left","y":0}]}]})",
         "field \"x\" has the wrong kind"},
        {R"({"name":"Bad","layers":[{"name":"C","type":"tiles","legend":{"#":1},"rows":["##","#"]}]})",
         "row 1 has 1 characters, expected 2"},
        {R"({"name":"Bad", "layers": [)", "not valid JSON"},
        // Whole numbers are checked for range before they are converted.
        {R"({"name":"Bad","width":1e10,"layers":[]})",
         "room field \"width\" must be a whole number from 1 to 65536"},
        {R"({"name":"Bad","height":-4,"layers":[]})",
         "room field \"height\" must be a whole number from 1 to"},
        {R"({"name":"Bad","width":12.5,"layers":[]})", "room field \"width\" must be a whole number"},
        {R"({"name":"Bad","layers":[{"name":"C","type":"tiles","tile_size":99999999999,"rows":[]}]})",
         "layer \"C\" field \"tile_size\" must be a whole number from 1 to 1024"},
        {R"({"name":"Bad","layers":[{"name":"C","type":"tiles","legend":{"#":4294967297},"rows":["#"]}]})",
         "legend entry \"#\" must map one character to a tile number from 0 to 65535"},
        {R"({"name":"Bad","colour":-1,"layers":[]})", "colour is not a colour"},
        // Unknown keys fail at every level, naming the key.
        {R"({"name":"Bad","widht":100,"layers":[]})", "room unknown key \"widht\""},
        {R"({"name":"Bad","layers":[{"name":"C","type":"tiles","rows":[],"tilesize":16}]})",
         "layer \"C\" unknown key \"tilesize\""},
        {R"({"name":"Bad","layers":[{"name":"B","type":"background","sprite":"x","scroll":0}]})",
         "layer \"B\" unknown key \"scroll\""},
        {R"({"name":"Bad","layers":[{"name":"I","type":"instances","instances":[
            {"type":"fast_mover","x":0,"y":0,"scale":2}]}]})",
         "instance 0 (fast_mover) unknown key \"scale\""},
    };
    for (const auto& c : cases) {
        // Each case gets its own world with a good room already running, so that the last check
        // has a room to find still in place.
        auto w = test::make_world();
        w->rooms().add_json("Good", R"({"name":"Good","layers":[]})");
        ASSERT_TRUE(w->start_room("Good"));
        // A bad room may be refused at either of two points: by an exception, or by start_room
        // returning false with the text in last_error. Both are accepted as long as the message
        // holds the expected part; a thrown one must also name the room.
        try {
            w->rooms().add_json("Bad", c.json);
            EXPECT_FALSE(w->start_room("Bad"));
            EXPECT_NE(w->last_error().find(c.must_mention), std::string::npos) << w->last_error();
        } catch (const rt::RoomError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.must_mention), std::string::npos) << msg;
            EXPECT_NE(msg.find("room Bad"), std::string::npos) << msg;
        }
        // Placed after the try block so that it is checked whichever way the room was refused.
        EXPECT_EQ(w->room_name(), "Good"); // a room that fails to load is never entered
    }
}

// A type name that no type has refers to nothing: the room loads, the field reads none, and the log says
// so once for that name however many records use it.
TEST(LevelData, AnUnknownTypeNameIsTakenAsNoneAndLoggedOnce) {
    auto w = test::make_world();
    w->rooms().add_json("Ghosts", R"({"name":"Ghosts","layers":[{"name":"I","type":"instances","instances":[
        {"type":"fast_mover","x":0,"y":0,"data":{"object_target":"ghost_of_a_type"}},
        {"type":"fast_mover","x":0,"y":0,"data":{"object_target":"ghost_of_a_type"}}]}]})");
    ASSERT_TRUE(w->start_room("Ghosts")) << w->last_error();
    for (fast_mover* m : w->all<fast_mover>())
        EXPECT_EQ(m->object_target, nullptr);
    // The count runs over the whole log. No other test here uses this type name, so the single
    // line stands for both records of this room.
    const auto& lines = rt::debug_log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "unknown entity type ghost_of_a_type: taken as none"),
              1);
}

TEST(LevelData, RoomsBeyondTheBoundsOfAnyRoomFailInsteadOfTakingAllMemory) {
    // Builds the JSON of a room with one tile layer of the given size, every tile a dot.
    auto tiles = [](int tile_size, std::size_t columns, std::size_t rows) {
        std::string j = R"({"name":"Big","layers":[{"name":"C","type":"tiles","tile_size":)" +
                        std::to_string(tile_size) + R"(,"rows":[)";
        // The comma goes in front of each row but the first, because JSON allows none after the
        // last: two rows of three columns give "...","...".
        for (std::size_t r = 0; r < rows; ++r)
            j += (r ? ",\"" : "\"") + std::string(columns, '.') + "\"";
        return j + "]}]}";
    };
    struct Case {
        // Each tile layer breaks one limit only. 65 columns of 1024 pixels are 66560 pixels, above
        // 65536, but just 65 tiles; 1025 x 1024 tiles are 1049600, above 1048576, but at one pixel
        // each the layer is far below the pixel limit. The room that must load at the end has 1024
        // x 1024 = 1048576 tiles, exactly the limit.
        std::string json, must_mention;
    } cases[] = {
        {tiles(1024, 65, 1), "layer \"C\" is larger than 65536 pixels"},
        {tiles(1, 1025, 1024), "layer \"C\" has more than 1048576 tiles"},
        {R"({"name":"Big","width":65537,"layers":[]})",
         "room field \"width\" must be a whole number from 1 to 65536"},
    };
    for (const auto& c : cases) {
        try {
            // Parsed directly, without a world: the only accepted outcome is the exception, and
            // the line after this one is reached only when none was thrown.
            rt::parse_room("Big", c.json);
            ADD_FAILURE() << c.must_mention;
        } catch (const rt::RoomError& e) {
            EXPECT_NE(std::string(e.what()).find(c.must_mention), std::string::npos) << e.what();
        }
    }
    // The largest room allowed still loads.
    EXPECT_NO_THROW(rt::parse_room("Big", tiles(1, 1024, 1024)));
}

TEST(LevelData, RoomNamesAreIdentifiersAndDigitsGiveTheLevelNumber) {
    auto w = test::make_world();
    // A name that is not an identifier raises the same error type as a well-formed name that has
    // no room.
    EXPECT_THROW(w->rooms().get("../../etc/passwd"), rt::RoomError);
    EXPECT_THROW(w->rooms().get("NoSuchRoom"), rt::RoomError);
    EXPECT_EQ(rt::digits_of("Level12"), 12);
    // The digits are joined across whatever stands between them, so this gives 11 and not 1, the
    // same number as a room called Level11. Their place in the name does not matter, and a name
    // without digits gives 0.
    EXPECT_EQ(rt::digits_of("Level1_1"), 11);
    EXPECT_EQ(rt::digits_of("K4Title"), 4);
    EXPECT_EQ(rt::digits_of("MapGarden"), 0);
}
