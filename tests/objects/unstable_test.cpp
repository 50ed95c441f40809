// Unstable ground: the falling blocks' sensor scan, drop, landing and sinking; falling spikes; collapsing
// ground; the elevator; sinking blocks and where floaters rest; hidden spikes and the hard-mode fire.
#include "hero_room_fixture.h"

#include "bosses/boss13.h"
#include "objects/falling_blocks.h"
#include "objects/float_crate.h"
#include "objects/unstable_ground.h"
#include "player/kibbet.h"
#include "shared/quicksand_area.h"
#include "shell/global_controller.h"
#include "shell/puff.h"

namespace objects_test {
namespace {

class Unstable : public HeroRoomTest {
  protected:
    // 15 rows of 40 columns, floor on the last; `extra` is a list of (column, row) tiles.
    std::vector<std::string> rows(std::initializer_list<std::pair<int, int>> extra = {}) {
        auto r = floor_rows(40, 15);
        for (auto [c, row] : extra)
            r[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = '#';
        return r;
    }
    int sensors_of(const falling_base* b) const {
        int n = 0;
        for (falling_block_sensor* s : w->all<falling_block_sensor>())
            n += s->block.get() == b;
        return n;
    }
};

struct Scan {
    const char* name;
    int width;                              // the block's width in tiles
    std::vector<std::pair<int, int>> tiles; // extra tiles (column, row); the block sits at column 10, row 2
    int sensors;
    int height;
};

class FallingBlockScan : public Unstable, public ::testing::WithParamInterface<Scan> {};

TEST_P(FallingBlockScan, SensorsFillEachColumnDownToItsGround) {
    const Scan s = GetParam();
    auto r = rows();
    for (auto [c, row] : s.tiles)
        r[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = '#';
    room("Level12", r,
         R"({"type":"falling_blocks","x":320,"y":64,"xscale":)" + std::to_string(s.width) + "}");
    falling_blocks* b = w->first<falling_blocks>();
    EXPECT_EQ(sensors_of(b), s.sensors);
    EXPECT_EQ(b->height, s.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, FallingBlockScan,
                         ::testing::Values(
                             // Ground three rows below its top: two sensors.
                             Scan{"ground_three_below", 1, {{10, 5}}, 2, 3},
                             // Down to the floor (row 14): rows 3 to 13.
                             Scan{"to_the_floor", 1, {}, 11, 12},
                             // Two columns: each ends at its own ground; the deepest sets the drop.
                             Scan{"two_columns", 2, {{10, 5}}, 2 + 11, 12},
                             // A tile under the right edge in a row ends every column there.
                             Scan{"right_edge_tile", 2, {{11, 4}}, 1 + 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unstable, BlockDropsOntoItsGroundInHeightTimesFourPointEightFrames) {
    load("Level12", rows({{10, 5}, {30, 13}}), R"({"type":"falling_blocks","x":320,"y":64})");
    kibbet* k = emerged(900, 416);
    falling_blocks* b = w->first<falling_blocks>();
    // The hero touches a sensor: 60 frames of shaking, then 14.4 frames of drop, 64 px.
    k->x = 336;
    k->y = 100 + 32;
    frames(1);
    EXPECT_TRUE(b->shake);
    EXPECT_EQ(sensors_of(b), 0);
    EXPECT_TRUE(played("break"));
    k->x = 900;
    k->y = 390;
    frames(60);
    EXPECT_TRUE(b->fall);
    EXPECT_FALSE(b->shake);
    const int n = frames_until([&] { return b->done; }, 40);
    EXPECT_NEAR(n, 15, 1);
    EXPECT_DOUBLE_EQ(b->y, 128); // on the ground at row 5
    EXPECT_TRUE(played("big_thud"));
    frames(6);
    EXPECT_FALSE(b->fall);
    // A landed block ignores further triggers.
    b->trigger_fall();
    EXPECT_FALSE(b->shake);
}

TEST_F(Unstable, FallingBlockKillsAHeroBesideItButNotOneRidingItDown) {
    for (bool beside : {false, true}) {
        SCOPED_TRACE(beside);
        w = test::make_world();
        controller = w->create<global_controller>(0, 0, 0);
        load("Level12", rows(), R"({"type":"falling_blocks","x":320,"y":320})");
        // Standing on it (its top at 320) or beside it with his top below the block's y.
        kibbet* k = emerged(beside ? 330 : 304, beside ? 448 : 320 - 48 + 8);
        falling_blocks* b = w->first<falling_blocks>();
        b->trigger_fall();
        frames(60);
        if (beside) {
            k->x = 340;
            k->y = 330 + 24;
        }
        frames_until([&] { return b->done || k->dead; }, 40);
        EXPECT_EQ(k->dead, beside);
    }
}

TEST_F(Unstable, BlockOverQuicksandSinksAndVanishesThrowingPuffs) {
    // The quicksand's top 96 px below the block's top; the strip is narrower than the block, its centre
    // under the block's second column (the test uses the block's own width).
    load("Level12", rows(), R"({"type":"quicksand_area","x":352,"y":160})");
    w->first<quicksand_area>()->sprite_index = test::add_box_sprite("test_quicksand", 32, 32);
    auto* b =
        static_cast<falling_blocks*>(w->create_on_layer(rt::type_of<falling_blocks>(), 320, 64, "Instances"));
    for (auto& sensor : b->sensor_list)
        sensor->destroy();
    b->sensor_list.clear();
    b->height = 0;
    b->image_xscale = 2;
    b->on_create(); // scanned again at its new width
    EXPECT_TRUE(b->on_quicksand);
    EXPECT_EQ(b->height, 4);
    b->trigger_fall();
    frames(60);
    frames_until([&] { return b->done; }, 40);
    EXPECT_DOUBLE_EQ(b->y, 64 + 96);
    EXPECT_TRUE(b->sink);
    const int before = w->count<puff>();
    const int n = frames_until([&] { return !w->exists(b); }, 400);
    EXPECT_NEAR(n, 192, 2);
    EXPECT_GT(w->count<puff>() + 20, before); // puffs every 18 frames (the early ones have gone)
}

TEST_F(Unstable, FallingSpikeSensorsStandSixteenPixelsApartAndIgnoreADeadHero) {
    load("Level12", rows({{11, 6}}), R"({"type":"falling_spike","x":320,"y":64,"xscale":2})");
    falling_spike* s = w->first<falling_spike>();
    std::vector<double> xs;
    for (falling_block_sensor* sensor : w->all<falling_block_sensor>())
        if (sensor->y == 96) xs.push_back(sensor->x);
    EXPECT_EQ(xs, (std::vector<double>{320, 336})); // 16 px apart, though the columns are 32
    EXPECT_EQ(sensors_of(s), 11 + 3);
    global.gameover = true;
    s->trigger_fall();
    EXPECT_FALSE(s->shake);
    global.gameover = false;
    s->trigger_fall();
    frames(60);
    EXPECT_TRUE(s->fall);
    const int n = frames_until([&] { return !w->exists(s); }, 100);
    EXPECT_NEAR(n, (12 + 1) * 4.8, 1.5);
    EXPECT_TRUE(played("spike_break"));
}

TEST_F(Unstable, CollapsingGroundCrumbles48FramesAfterTheFirstStep) {
    for (bool riding : {false, true}) {
        SCOPED_TRACE(riding);
        w = test::make_world();
        controller = w->create<global_controller>(0, 0, 0);
        load("Level12", rows(), R"({"type":"collapsing_ground","x":320,"y":416})");
        kibbet* k = emerged(100, 448);
        collapsing_ground* g = w->first<collapsing_ground>();
        k->riding = riding;
        // Hovering 8 px above its top: only a rider's reach (10 px) finds it.
        k->x = 336;
        k->y = 416 - 24 - 8;
        k->vspeed = 0;
        frames(1);
        EXPECT_EQ(g->shake, riding);
        if (!riding) continue;
        k->x = 100; // stepping off changes nothing
        k->riding = false;
        frames(41);
        EXPECT_FALSE(g->flash_white);
        frames(1);
        EXPECT_TRUE(g->flash_white);
        frames(6);
        EXPECT_FALSE(w->exists(g));
        EXPECT_TRUE(played("crumble"));
    }
}

TEST_F(Unstable, ElevatorSinksTheLoadedSideAndCreepsBackWhenLeft) {
    load("Level12", rows(), R"({"type":"elevator","x":400,"y":64})");
    elevator* e = w->first<elevator>();
    elevator_platform* l = e->left_platform.get();
    elevator_platform* r = e->right_platform.get();
    ASSERT_TRUE(l && r);
    EXPECT_DOUBLE_EQ(l->y, 64 + 36 + 70);
    EXPECT_DOUBLE_EQ(r->x, 400 + 160 - 56);
    frames(30); // no hero yet: it waits
    EXPECT_DOUBLE_EQ(l->y, e->start_y);
    kibbet* k = emerged(100, 448);
    EXPECT_DOUBLE_EQ(e->depth, k->depth + 1);
    // On the left platform.
    auto stand_on = [&](elevator_platform* p) {
        k->current_platform.reset();
        k->on_platform = false;
        k->x = p->x + 48;
        k->y = p->y - 24 + 2;
        k->vspeed = 0;
    };
    stand_on(l);
    frames(2);
    EXPECT_TRUE(e->left_is_active);
    double last = 0;
    for (int t = 0; t < 6; ++t) {
        frames_until([&] { return l->vspeed != last; }, 4);
        EXPECT_NEAR(l->vspeed - last, 0.6 * sa, 1e-9);
        EXPECT_DOUBLE_EQ(r->vspeed, -l->vspeed);
        last = l->vspeed;
    }
    // Straight across to the right platform: the right side loads now.
    stand_on(r);
    frames(4);
    EXPECT_FALSE(e->left_is_active);
    EXPECT_TRUE(e->right_is_active);
    const double v = r->vspeed;
    frames(3);
    EXPECT_NEAR(r->vspeed - v, 0.6 * sa, 1e-9); // now the right side gathers downward speed
    // Off: both stop at the next tick (a frame after the platforms notice) and creep back 1 px per 30
    // frames.
    k->current_platform.reset();
    k->on_platform = false;
    k->x = 100;
    k->y = 420;
    frames(5);
    EXPECT_DOUBLE_EQ(l->vspeed, 0);
    EXPECT_DOUBLE_EQ(r->vspeed, 0);
    const double ly = l->y;
    frames(60);
    EXPECT_NEAR(std::abs(l->y - ly), 2, 1e-9);
}

TEST_F(Unstable, SinkingBlockSinks25PxASecondAndRisesBack60) {
    load("Level12", rows(), R"({"type":"sinking_block","x":320,"y":300})");
    sinking_block* b = w->first<sinking_block>();
    b->offset.reset(); // without its bob, so that its heights are exact
    kibbet* k = emerged(100, 448);
    frames(3);
    auto stand = [&] {
        k->current_platform.reset();
        k->on_platform = false;
        k->x = 352;
        k->y = b->y - 24 + 2;
        k->vspeed = 0;
    };
    for (int i = 0; i < 60; ++i) {
        stand();
        frames(1);
    }
    EXPECT_NEAR(b->y, 300 + 25, 1);
    for (int i = 0; i < 120; ++i) {
        stand();
        frames(1);
    }
    EXPECT_DOUBLE_EQ(b->y, 300 + 32); // no deeper
    k->current_platform.reset();
    k->on_platform = false;
    k->x = 100;
    k->y = 420;
    frames(16);
    EXPECT_DOUBLE_EQ(b->y, 300 + 16);
    frames(20);
    EXPECT_DOUBLE_EQ(b->y, 300);
}

// Both floaters rest on their bob (0 to 4 px below the rest line); in the water arena the rest line is
// 14 px above the water's surface, and without water there it stays at the floater's start.
struct Rest {
    const char* floater;
    const char* room;
    bool water; // a water surface at y 400
    double rest;
};

class FloaterRest : public Unstable, public ::testing::WithParamInterface<Rest> {};

TEST_P(FloaterRest, BobsBelowItsRestLine) {
    const Rest r = GetParam();
    std::string placed = std::string(R"({"type":")") + r.floater + R"(","x":320,"y":300})";
    if (r.water) placed += R"(,{"type":"boss13_water","x":0,"y":400})";
    room(r.room, rows(), placed);
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        const rt::Entity* f = w->first<sinking_block>();
        if (!f) f = w->first<float_crate>();
        if (i < 100) continue; // settled on its line
        low = std::min(low, f->y.value());
        high = std::max(high, f->y.value());
    }
    EXPECT_NEAR(low, r.rest, 1);
    EXPECT_NEAR(high, r.rest + 4, 1);
}

INSTANTIATE_TEST_SUITE_P(Floaters, FloaterRest,
                         ::testing::Values(Rest{"sinking_block", "Level12", false, 300},
                                           Rest{"float_crate", "Level12", false, 300},
                                           Rest{"sinking_block", "Level130", true, 386},
                                           Rest{"float_crate", "Level130", true, 386},
                                           Rest{"sinking_block", "Level130", false, 300},
                                           Rest{"sinking_block", "Level12", true, 300}),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

TEST_F(Unstable, HiddenSpikesComeOutInAWave) {
    room(
        "Level12", rows(),
        R"({"type":"hidden_spike","x":320,"y":416},{"type":"hidden_spike","x":352,"y":416,"data":{"delay":0.3}},
            {"type":"hidden_spike","x":384,"y":416,"data":{"delay":0.6}})");
    std::vector<int> first_out(3, -1);
    for (int f = 1; f <= 300; ++f) {
        frames(1);
        int i = 0;
        for (hidden_spike* s : w->all<hidden_spike>()) {
            if (first_out[i] < 0 && s->hurt) first_out[i] = f;
            ++i;
        }
    }
    ASSERT_GT(first_out[0], 0);
    EXPECT_EQ(first_out[1] - first_out[0], 18);
    EXPECT_EQ(first_out[2] - first_out[1], 18);
    EXPECT_GT(w->count<hidden_spike_hurt>(), 0);
}

TEST_F(Unstable, FireStandsOnlyInHardMode) {
    for (bool hard : {false, true}) {
        global.hard_mode = hard;
        room(hard ? "Level13" : "Level12", rows(), R"({"type":"fire","x":320,"y":416})");
        EXPECT_EQ(w->count<fire>(), hard ? 1 : 0);
    }
}

} // namespace
} // namespace objects_test
