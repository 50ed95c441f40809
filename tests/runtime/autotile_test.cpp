// Ground tiles chosen by their neighbours: the tile of an autotile group for every case of open sides and
// inner corners, the opt-in in a room's legend, the tile set's declaration, and the drawn room (the tile
// numbers, and so the collisions, stay as the rows say; old rooms draw as before).
#include "runtime/canvas.h"
#include "runtime/painter.h"
#include "runtime/room.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include "runtime/data_dir.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// The tile drawn at the centre of a 3 x 3 map written as rows ('#' filled).
int centre_of(const std::vector<std::string>& rows, int first = 100) {
    std::vector<int> tiles;
    for (const auto& r : rows)
        for (char c : r)
            tiles.push_back(c == '#' ? 1 : 0);
    return rt::autotile_cell(tiles, 3, 3, 1, 1, first);
}

TEST(Autotile, OpenSidesAndInnerCornersPickTheTile) {
    struct Case {
        std::vector<std::string> rows;
        int offset; // from the group's first tile
    };
    const Case cases[] = {
        {{"###", "###", "###"}, 0},  // closed all round
        {{"#.#", "###", "###"}, 1},  // open up: a grass top
        {{"###", "##.", "###"}, 2},  // right
        {{"###", "###", "#.#"}, 4},  // down
        {{"###", ".##", "###"}, 8},  // left
        {{"#..", "##.", "###"}, 3},  // up and right: an outer corner
        {{"...", ".#.", "..."}, 15}, // a lone block
        {{"#.#", ".#.", "#.#"}, 15}, // open on all four sides, whatever the corners
        {{"...", "###", "..."}, 5},  // a one-tile ledge: up and down
        {{".##", "###", "###"}, 16}, // inner corners: up-left,
        {{"##.", "###", "###"}, 17}, // up-right,
        {{"###", "###", "##."}, 18}, // down-right,
        {{"###", "###", ".##"}, 19}, // down-left
        {{".#.", "###", "###"}, 16}, // two open corners: the upper left one is drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(centre_of(c.rows), 100 + c.offset) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    // All sixteen side cases are told apart.
    std::set<int> seen;
    for (int m = 0; m < 16; ++m) {
        std::vector<std::string> rows = {"###", "###", "###"};
        if (m & 1) rows[0][1] = '.';
        if (m & 2) rows[1][2] = '.';
        if (m & 4) rows[2][1] = '.';
        if (m & 8) rows[1][0] = '.';
        seen.insert(centre_of(rows));
    }
    EXPECT_EQ(seen.size(), 16u);
}

TEST(Autotile, BeyondTheMapCountsAsFilled) {
    const std::vector<int> tiles = {1, 0, 1, 1}; // 2 x 2: the top right is empty
    EXPECT_EQ(rt::autotile_cell(tiles, 2, 2, 0, 0, 1), 1 + 2) << "open only to its right";
    EXPECT_EQ(rt::autotile_cell(tiles, 2, 2, 0, 1, 1), 1 + 17) << "the room's edges are no opening";
}

TEST(Autotile, TheLegendOptsInATileAndRefusesMalformedEntries) {
    const rt::RoomData room = rt::parse_room(
        "A",
        R"({"name":"A","layers":[{"name":"C","type":"tiles","legend":{"#":{"tile":1,"auto":"ground"},"s":3},
            "rows":["#s","##"]}]})");
    const rt::LayerData& l = room.layers[0];
    EXPECT_EQ(l.tiles, (std::vector<int>{1, 3, 1, 1}));
    ASSERT_EQ(l.autotile.size(), 1u);
    EXPECT_EQ(l.autotile.at(1), "ground");
    for (const char* legend : {R"({"#":{"tile":1}})", R"({"#":{"auto":"ground"}})",
                               R"({"#":{"tile":0,"auto":"g"}})", R"({"#":{"tile":1,"auto":""}})",
                               R"({"#":{"tile":1,"auto":"g","x":2}})", R"({"#":{"tile":1,"auto":4}})"}) {
        const std::string text =
            std::string(R"({"name":"B","layers":[{"name":"C","type":"tiles","legend":)") + legend +
            R"(,"rows":["#"]}]})";
        EXPECT_THROW(rt::parse_room("B", text), rt::RoomError) << legend;
    }
}

TEST(Autotile, TheTileSetDeclaresItsGroupsWithTheirTwentyTiles) {
    std::string list;
    for (int i = 0; i < 21; ++i)
        list += std::string(i ? "," : "") + R"([{"rect":[0,0,4,4],"fill":"#102030"}])";
    rt::load_sprites_text(
        rt::sprites(),
        R"({"sprites": {"test_autotiles": {"tiles": {"size": [4, 4], "columns": 7, "autotile": {"ground": 2},
                           "list": [)" +
            list + "]}}}}",
        "test.json");
    EXPECT_EQ(rt::sprites().get(rt::sprites().find("test_autotiles")).autotile.at("ground"), 2);
    EXPECT_THROW(
        rt::load_sprites_text(
            rt::sprites(),
            R"({"sprites": {"test_autotiles_short": {"tiles": {"size": [4, 4], "autotile": {"ground": 3},
                                        "list": [)" +
                list + "]}}}}",
            "test.json"),
        std::runtime_error)
        << "tiles 3 to 22 do not fit in a list of 21";
}

// A tile set of 1-px-coloured 4 x 4 tiles: tile n is filled with the colour n.
rt::SpriteId numbered_tiles(const std::string& name, int count, int autotile_first) {
    rt::Sprite s;
    s.name = name;
    s.width = count * 4;
    s.height = 4;
    rt::Image sheet(count * 4, 4);
    for (int n = 1; n <= count; ++n)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                sheet.at((n - 1) * 4 + x, y) = rt::rgba(n, 0, 0);
    s.images = {sheet};
    if (autotile_first > 0) s.autotile["ground"] = autotile_first;
    return rt::sprites().add(std::move(s));
}

TEST(Autotile, ARoomDrawsItsGroundByTheNeighboursAndKeepsItsTileNumbers) {
    numbered_tiles("test_ground_set", 24, 4);
    auto w = test::make_world(1, true);
    auto room = [](const std::string& name, const std::string& legend) {
        return R"({"name":")" + name + R"(","width":16,"height":12,"colour":16777215,"layers":[
            {"name":"Collisions","type":"tiles","tileset":"test_ground_set","tile_size":4,"legend":)" +
               legend + R"(,"rows":["....","##..","####"]}]})";
    };
    w->rooms().add_json("Auto", room("Auto", R"({"#":{"tile":1,"auto":"ground"}})"));
    w->rooms().add_json("Plain", room("Plain", R"({"#":1})"));
    w->view().width = 16;
    w->view().height = 12;

    ASSERT_TRUE(w->start_room("Auto"));
    w->frame();
    auto drawn = [&](int column, int row) { return rt::red_of(w->screen().at(column * 4 + 1, row * 4 + 1)); };
    EXPECT_EQ(drawn(0, 1), 4 + 1) << "open up";
    EXPECT_EQ(drawn(1, 1), 4 + 3) << "open up and right";
    EXPECT_EQ(drawn(2, 2), 4 + 1) << "open up";
    EXPECT_EQ(drawn(1, 2), 4 + 17) << "an inner corner under the step";
    EXPECT_EQ(w->layer("Collisions")->tile_at(1, 2), 1) << "the tile number stays";
    // A tile taken away at run time reshapes its neighbours in the next frame.
    w->layer("Collisions")->set_tile(1, 1, 0);
    w->frame();
    EXPECT_EQ(drawn(0, 1), 4 + 3);
    EXPECT_EQ(drawn(1, 2), 4 + 1);

    ASSERT_TRUE(w->start_room("Plain"));
    w->frame();
    EXPECT_EQ(drawn(0, 1), 1) << "a room that does not opt in draws its tile numbers";
    EXPECT_EQ(drawn(2, 2), 1);
}

} // namespace

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(rt::data_path(path));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Autotile, TheGardenGroundIsAnAutotileGroupAndLevel1DrawsByIt) {
    rt::load_sprite_assets();
    const rt::Sprite& set = rt::sprites().get(rt::sprites().find("tiles_garden"));
    ASSERT_EQ(set.autotile.count("ground"), 1u);
    const rt::RoomData room = rt::parse_room("Level1", read_text("data/rooms/Level1.json"));
    for (const rt::LayerData& l : room.layers)
        if (l.kind == rt::LayerKind::Tiles) {
            EXPECT_EQ(l.tileset, "tiles_garden");
            for (const auto& [tile, group] : l.autotile)
                EXPECT_EQ(group, "ground") << "tile " << tile;
            EXPECT_EQ(l.autotile.size(), 2u) << "grass and soil";
        }
}

} // namespace
