// Collision: landing snaps on tiles, side walls, one-way platforms and their release, crates, solids and
// being carried by a moving platform.
#include "core_fixture.h"

#include "shared/crate_kinds.h"
#include "shared/moving_platform.h"
#include "shared/platforms.h"
#include "shared/walls.h"

namespace core {
namespace {

using rt::Key;

class Collision : public HeroTest {
  protected:
    // An emerged hero (spawned at the left end of the floor whose top is at floor_top) placed in the air
    // at (x, y), falling at speed v.
    kibbet* falling_at(double x, double y, double v, double floor_top = 21 * tile) {
        kibbet* k = emerged(32, floor_top - 32);
        k->x = x;
        k->y = y;
        k->vspeed = v;
        k->on_ground = false;
        k->jump_hang = 0;
        return k;
    }
};

// One tile at column 10 of row 14 (x 320..351, top 448), nothing else below but the room's floor far down.
std::vector<std::string> single_tile_rows() {
    std::vector<std::string> rows = floor_rows(24, 22);
    rows[14][10] = '#';
    return rows;
}

struct EdgeCase {
    double x; // hero x over the single tile
    bool lands;
};
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << "x " << c.x << (c.lands ? " lands" : " misses");
}
class LandingEdges : public Collision, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LandingEdges, FallingOntoATileAtItsEdgePixels) {
    const EdgeCase c = GetParam();
    load(single_tile_rows());
    kibbet* k = falling_at(c.x, 448 - 60, fall_cap);
    for (int i = 0; i < 20 && !k->on_ground; ++i)
        frames(1);
    EXPECT_EQ(k->on_ground, c.lands) << "x " << c.x;
    if (c.lands) {
        EXPECT_EQ(k->bbox_bottom(), 447); // one pixel above the tile's top
    }
}

// The box spans x - 16 .. x + 15: its right edge on the tile's first pixel still lands, one pixel further
// left does not; its left edge on the tile's last pixel lands while falling.
INSTANTIATE_TEST_SUITE_P(Tile, LandingEdges,
                         ::testing::Values(EdgeCase{320 - 15, true}, EdgeCase{320 - 16, false},
                                           EdgeCase{351 + 16, true}, EdgeCase{351 + 17, false},
                                           EdgeCase{336, true}),
                         [](const auto& info) {
                             return "x" + std::to_string(static_cast<int>(info.param.x)) +
                                    (info.param.lands ? "_lands" : "_misses");
                         });

TEST_F(Collision, FallingSnapPutsTheBoxOnePixelAboveTheTileWhereverTheHitIsFound) {
    // The hit comes when the box bottom plus the rounded-up speed reaches the tile; whatever the height
    // of the origin above the tile's top (17 to 32 px at the full fall speed), the snap stands the hero on
    // it.
    for (double above : {17.0, 20.0, 24.5, 28.0, 31.9}) {
        fresh();
        load(single_tile_rows());
        kibbet* k = falling_at(336, 448 - above - fall_cap, fall_cap);
        frames(1);
        frames(1);
        EXPECT_TRUE(k->on_ground) << above;
        EXPECT_EQ(k->bbox_bottom(), 447) << above;
    }
}

TEST_F(Collision, WalkingIntoAWallStopsFlushAndOnlyTheLower16PxMeetIt) {
    std::vector<std::string> rows = floor_rows(24, 22);
    rows[20][12] = '#'; // a wall one tile high at column 12 (x 384..415), resting on the floor
    rows[10][4] = '#';  // a lone tile at column 4 (x 128..159), top 320
    load(rows);
    kibbet* k = emerged(224, 608);
    hold(Key::Right);
    frames(60);
    EXPECT_EQ(k->bbox_right(), 383); // flush against the wall
    EXPECT_EQ(k->hspeed, 0);
    let_go(Key::Right);
    // In the air, moving left with the lone tile beside the upper part of the box only: no stop.
    k->x = 160 + 16 + 2;
    k->y = 320 + 24 + 2; // box top 322, bottom 369: the tile's rows end at 351, above bottom - 16
    k->vspeed = 0;
    k->jump_hang = 3; // hanging at a jump's top
    k->hspeed = -air;
    hold(Key::Left);
    frames(1);
    EXPECT_NEAR(k->hspeed, -air, 1e-9);
    let_go(Key::Left);
}

TEST_F(Collision, JumpingIntoASolidEntityStopsTheRiseAndRestoresTheDoubleJump) {
    load(floor_rows(20, 14));
    kibbet* k = emerged(288, 352);
    walls* ceiling = place<walls>(288, 384 - 24 - 24 - 80); // 80 px above the hero's head
    hold(Key::Space);
    frames(12);
    let_go(Key::Space);
    frames(1);
    hold(Key::Space); // the double jump, straight into the block
    for (int i = 0; i < 20 && k->vspeed < 0; ++i)
        frames(1);
    let_go(Key::Space);
    EXPECT_GE(k->bbox_top(), ceiling->bbox_bottom() + 1); // never inside it
    EXPECT_TRUE(k->can_double_jump);
}

class Platforms : public Collision {
  protected:
    // A one-way slab whose top lies at y 320, 64 px wide, over an empty room.
    platforms* slab() { return place<platforms>(304, 320, "test_slab"); }
};

TEST_F(Platforms, LandingToleranceIsEightPixelsAndThirteenOnceOnAPlatform) {
    struct Case {
        int threshold; // 0 normally, 5 on a platform or after a direct jump from one
        int depth;     // how far the box bottom already lies below the platform's top
        bool lands;
    };
    for (Case c : {Case{0, 8, true}, Case{0, 9, false}, Case{5, 13, true}, Case{5, 14, false}}) {
        fresh();
        load(floor_rows(24, 22));
        platforms* p = slab();
        kibbet* k = falling_at(336, 320 + c.depth - 23, 1);
        k->platform_threshold = c.threshold;
        frames(1);
        EXPECT_EQ(k->current_platform.get() == p, c.lands) << c.threshold << " " << c.depth;
        EXPECT_EQ(k->vspeed == 0, c.lands) << c.threshold << " " << c.depth;
    }
}

TEST_F(Platforms, ADirectJumpKeepsTheWiderToleranceAndLeavingTheEdgeTakesSixFrames) {
    load(floor_rows(24, 22));
    platforms* p = slab();
    kibbet* k = falling_at(336, 250, 0);
    for (int i = 0; i < 60 && !k->on_platform; ++i)
        frames(1);
    ASSERT_TRUE(k->on_platform);
    EXPECT_EQ(k->platform_threshold, 5);
    // Standing on it: 2 px into its top, so every frame finds it.
    frames(10);
    EXPECT_EQ(k->bbox_bottom(), p->bbox_top() + 1);
    hold(Key::Space);
    frames(1);
    let_go(Key::Space);
    EXPECT_FALSE(k->on_platform);
    EXPECT_EQ(k->platform_threshold, 5);
    for (int i = 0; i < 80 && !k->on_platform; ++i)
        frames(1);
    ASSERT_TRUE(k->on_platform);

    // Walk off the right edge: on_platform ends on the sixth frame without contact, and during the five
    // frames before, the hero is still held at the platform's height before the frame's motion.
    hold(Key::Right);
    const double held_y = p->y - k->sprite_height() / 2 + 2;
    int since_contact = -1;
    for (int i = 0; i < 100 && k->on_platform; ++i) {
        const bool contact = k->bbox_left() <= p->bbox_right();
        frames(1);
        if (contact)
            since_contact = 0;
        else if (since_contact >= 0)
            ++since_contact;
        if (since_contact > 0 && k->on_platform) {
            EXPECT_NEAR(k->y - k->vspeed, held_y, 1e-9) << since_contact;
        }
    }
    EXPECT_EQ(since_contact, 6);
    let_go(Key::Right);
}

TEST_F(Platforms, StandingOnAMovingPlatformKeepsTheSpotAndWalkingAddsItsSpeed) {
    load(floor_rows(40, 22));
    lr_platform* p = place<lr_platform>(304, 320, "test_slab");
    kibbet* k = falling_at(336, 250, 0);
    for (int i = 0; i < 60 && !k->on_platform; ++i)
        frames(1);
    ASSERT_TRUE(k->on_platform);
    // A stand-in path: 2 px per frame to the right, its tracker reporting the speed.
    p->hspeed = 2;
    p->tracker_x_speed = 2;
    const double spot = k->x - p->x;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_NEAR(k->x - p->x, spot, 2.0 + 1e-9); // at most one frame behind
    }
    frames(1);
    const double settled = k->x - p->x;
    frames(10);
    EXPECT_NEAR(k->x - p->x, settled, 1e-9);
    EXPECT_TRUE(k->on_platform);
    // Walking right on it: the platform's speed plus the running speed.
    hold(Key::Right);
    frames(2);
    EXPECT_NEAR(k->hspeed, 2 + run, 1e-9);
    let_go(Key::Right);
}

TEST_F(Platforms, StandingOnAWaitingSideToSidePlatformStartsIt) {
    load(floor_rows(40, 22));
    lr_platform* p = place<lr_platform>(304, 320, "test_slab");
    p->touch_to_start = true;
    p->delay = 0.5;
    kibbet* k = falling_at(336, 250, 0);
    for (int i = 0; i < 60 && !k->on_platform; ++i)
        frames(1);
    EXPECT_FALSE(p->touch_to_start);
    EXPECT_GT(p->alarm[0], 0);
    EXPECT_LE(p->alarm[0], 30);
}

class Crates : public Collision {
  protected:
    crate* box_at(double x, double y) { return place<crate>(x, y); }
};

TEST_F(Crates, PushingAtSixTenthsOfTheRunSpeedUntilTheCrateIsBlocked) {
    load(floor_rows(40, 14));
    kibbet* k = emerged(64, 352);
    crate* c = box_at(256, 384);
    c->on_ground = true;
    hold(Key::Right);
    bool first_contact_checked = false;
    for (int i = 0; i < 120 && !k->pushing_crate; ++i) {
        frames(1);
        if (k->pushing_crate && !first_contact_checked) {
            // The first frame of contact clamps the speed.
            EXPECT_NEAR(k->hspeed, 0.6 * run, 1e-9);
            first_contact_checked = true;
        }
    }
    ASSERT_TRUE(k->pushing_crate);
    frames(5);
    EXPECT_NEAR(k->hspeed, 0.6 * run, 1e-9);
    EXPECT_NEAR(c->hspeed, k->hspeed - sa, 1e-9);        // the hero's speed, less the crate's friction
    EXPECT_NEAR(k->bbox_right(), c->bbox_left() - 1, 1); // pushed out of it, flush
    // Blocked on its far side: the hero stops, and so does the crate.
    c->blocked_right = true;
    frames(1);
    EXPECT_EQ(k->hspeed, 0);
    EXPECT_EQ(c->hspeed, 0);
    // Letting go: pushing ends on the sixth frame without contact and the run speed returns.
    let_go(Key::Right);
    c->blocked_right = false;
    hold(Key::Left);
    int n = 0;
    while (k->pushing_crate && n < 20) {
        frames(1);
        ++n;
    }
    EXPECT_LE(n, 7);
    EXPECT_NEAR(k->run_speed, run, 1e-9);
    let_go(Key::Left);
}

TEST_F(Crates, AnAirbornePushableCrateCannotBeStoodOnButAFloaterCan) {
    struct Case {
        bool on_ground, floater, no_push, non_stick;
        bool stands;
    };
    for (Case c : {Case{false, false, false, false, false}, Case{true, false, false, false, true},
                   Case{true, false, false, true, false}, Case{false, true, false, false, true},
                   Case{false, false, true, false, true}}) {
        fresh();
        load(floor_rows(24, 22));
        // On the ground (the floor's top is y = 672; the crate's box is 30 px tall), or in the air; placed
        // once the hero has emerged, so that it is still where it was put.
        const double top = c.on_ground ? 642 : 320;
        kibbet* k = falling_at(336, top + 4 - 23, 1);
        crate* b = box_at(320, top);
        b->on_ground = c.on_ground;
        b->floater = c.floater;
        b->no_push = c.no_push;
        b->non_stick = c.non_stick;
        frames(1);
        EXPECT_EQ(k->current_platform.get() == b, c.stands)
            << c.on_ground << c.floater << c.no_push << c.non_stick;
    }
}

TEST_F(Crates, PushingStopsThePlayersPadVibration) {
    // The player's pad is the one at playing_index, not always pad 0.
    load(floor_rows(40, 14));
    global.playing_index = 2;
    w->input().pad_connect(2);
    w->input().pad_connect(0);
    kibbet* k = emerged(64, 352);
    crate* c = box_at(256, 384);
    c->on_ground = true;
    w->input().pad_set_axis(2, rt::PadAxis::LeftH, 1.0); // the player's stick steers
    for (int i = 0; i < 120 && !k->pushing_crate; ++i)
        frames(1);
    ASSERT_TRUE(k->pushing_crate);
    w->input().set_vibration(2, 0.5, 0.5);
    w->input().set_vibration(0, 0.3, 0.3);
    w->input().pad_set_axis(2, rt::PadAxis::LeftH, 0);
    for (int i = 0; i < 20 && k->pushing_crate; ++i)
        frames(1);
    EXPECT_FALSE(k->pushing_crate);
    EXPECT_EQ(w->input().pad(2).vibration_left, 0);
    EXPECT_EQ(w->input().pad(0).vibration_left, 0.3); // another pad is left alone
}

} // namespace
} // namespace core
