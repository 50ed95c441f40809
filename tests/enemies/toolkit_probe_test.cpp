// The enemies' shared toolkit: tile probes at box corners (a fast fall never skips a floor), stepping to
// contact, the falling piece's bounce, the sided rumble, the splat, the quicksand sink and the removal of
// what has left the room.
#include "enemies_fixture.h"

#include "enemies/enemy_toolkit.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "shell/puff.h"

namespace enemies_test {
namespace {

class Toolkit : public EnemiesTest {
  protected:
    // A 10 x 10 room: a one-tile floor in row 5 (y 160 to 191), a wall tile at column 7 of row 4.
    void SetUp() override {
        EnemiesTest::SetUp();
        std::vector<std::string> rows(10, empty_row(10));
        rows[5] = "##########";
        rows[4][7] = '#';
        load("ToolkitRoom", rows);
        tiles = enemy::collision_layer();
        ASSERT_NE(tiles, nullptr);
    }
    rt::Layer* tiles = nullptr;
};

TEST_F(Toolkit, FloorBelowFindsAThinFloorHoweverFarTheFallReaches) {
    struct Case {
        int bottom;   // the box's bottom edge
        double reach; // px below it
        bool floor;
    };
    const Case cases[] = {
        {150, 10, true},  // reaches the floor's top row
        {150, 9, false},  // one pixel short of it
        {100, 100, true}, // the floor lies 60 to 91 px below; a lone probe at 100 would pass under it
        {60, 140, true},  // several tiles on the way
        {60, 90, false},  // the fall ends above the floor
        {200, 300, true}, // below the floor: out of the map reads as solid
        {100, 59, false}, // exactly above the floor's top
        {100, 60, true},  // exactly on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bottom " + std::to_string(c.bottom) + " reach " + std::to_string(c.reach));
        const rt::Box b{40, c.bottom - 20, 60, c.bottom};
        EXPECT_EQ(enemy::floor_below(tiles, b, c.reach), c.floor);
    }
}

TEST_F(Toolkit, TileAheadProbesTheLeadingEdgeAtTopAndBottom) {
    struct Case {
        rt::Box box;
        double dx;
        bool hit;
    };
    // The wall tile covers x 224 to 255, y 128 to 159.
    const Case cases[] = {
        {{200, 130, 220, 150}, 4, true},  // right edge moved into it
        {{200, 130, 220, 150}, 3, false}, // one short
        {{200, 100, 220, 130}, 4, true},  // only the bottom corner reaches it
        {{200, 100, 220, 127}, 4, false}, // passes over it
        {{260, 130, 280, 150}, -5, true}, // moving left, the left edge leads
        {{260, 130, 280, 150}, 5, false}, // moving away from it
    };
    for (const Case& c : cases)
        EXPECT_EQ(enemy::tile_ahead(tiles, c.box, c.dx), c.hit)
            << c.box.left << "," << c.box.top << " dx " << c.dx;
}

TEST_F(Toolkit, StepToContactStopsOnThePixelBeforeTheObstacle) {
    auto* e = place<puff>(100, 100);
    const int moved = enemy::step_to_contact(*e, 0, 1, 200, [&] { return enemy::solid(tiles, e->x, e->y); });
    EXPECT_EQ(moved, 59);
    EXPECT_EQ(e->y, 159); // the floor's top is y 160
    // A limit ends the walk early.
    e->y = 100;
    EXPECT_EQ(enemy::step_to_contact(*e, 0, 1, 10, [&] { return enemy::solid(tiles, e->x, e->y); }), 10);
    EXPECT_EQ(e->y, 110);
}

TEST_F(Toolkit, AFallingPieceBouncesOnlyOntoAFloorAndOnlyWhileFalling) {
    auto* e = place<puff>(100, 100);
    e->sprite_index = rt::sprites().require("puff_small");
    const rt::Box b = e->box();
    e->y += 160 - 4 - b.bottom - 1; // its bottom 4 px above the floor
    e->vspeed = -3;
    EXPECT_FALSE(enemy::tile_bounce(*e, tiles, -60)) << "rising";
    e->vspeed = 3;
    EXPECT_FALSE(enemy::tile_bounce(*e, tiles, -60)) << "not reaching it";
    e->vspeed = 3.5;
    EXPECT_TRUE(enemy::tile_bounce(*e, tiles, -60));
    EXPECT_DOUBLE_EQ(e->vspeed, -60 * speed_unit);
    // Gravity caps the fall.
    e->vspeed = 0;
    for (int i = 0; i < 100; ++i)
        enemy::fall(*e, 2, 48);
    EXPECT_DOUBLE_EQ(e->vspeed, 48 * speed_unit);
}

TEST_F(Toolkit, TheSidedRumbleFollowsTheHerosSide) {
    rt::Entity* k = as_entity(hero_at(100, 160));
    auto* source = place<puff>(200, 100);
    enemy::sided_rumble("Small Thud", *source);
    EXPECT_EQ(controller->rumble_name, "Small Thud Right");
    k->x = 300;
    enemy::sided_rumble("Small Thud", *source);
    EXPECT_EQ(controller->rumble_name, "Small Thud Left");
}

TEST_F(Toolkit, ASplatLeavesFourPuffsAndSoundsOnlyOnScreen) {
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "on screen" : "off screen");
        fresh();
        SetUp();
        auto* e = place<puff>(100, 100);
        e->sprite_index = rt::sprites().require("puff_small");
        global.camerax = seen ? 0 : 1000;
        const int before = count<puff>();
        w->audio().clear_calls();
        enemy::splat(*e, "splat");
        EXPECT_FALSE(w->exists(e));
        EXPECT_EQ(count<puff>(), before - 1 + 4);
        EXPECT_EQ(played("splat"), seen ? 1 : 0);
    }
}

TEST_F(Toolkit, PiecesThatLeaveTheRoomAreRemovedButNotThoseAboveIt) {
    struct Case {
        double x, y;
        bool removed;
    };
    const Case cases[] = {
        {100, 100, false},     {100, -500, false},                        // thrown up, it comes down again
        {100, 320 + 80, true},                                            // below the room (320 px high)
        {-200, 100, true},     {320 + 100, 100, true}, {-40, 100, false}, // inside the margin
    };
    for (const Case& c : cases) {
        auto* e = place<puff>(c.x, c.y);
        e->sprite_index = rt::sprites().require("puff_small");
        EXPECT_EQ(enemy::remove_if_out_of_room(*e), c.removed) << c.x << "," << c.y;
        EXPECT_EQ(e->alive(), !c.removed);
        if (e->alive()) e->destroy();
    }
}

TEST_F(Toolkit, TheQuicksandSinkLastsAsLongAsTheTouches) {
    auto* e = place<puff>(10, 77);
    enemy::QuicksandSink s;
    EXPECT_FALSE(s.settle());
    s.touch(*e);
    EXPECT_EQ(s.y, 77);
    EXPECT_TRUE(s.settle()) << "the sink begins";
    EXPECT_TRUE(s.in);
    s.touch(*e);
    EXPECT_FALSE(s.settle()) << "it begins only once";
    EXPECT_TRUE(s.in);
    EXPECT_FALSE(s.settle());
    EXPECT_FALSE(s.in) << "no touch: out of it";
}

} // namespace
} // namespace enemies_test
