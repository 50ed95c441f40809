// The ice-cream charger of the first game: its first dash goes left and a crash turns it; a hit late in a
// wind-up never leaves it frozen (the dash waits for the ground, and a wind-up ends when it cannot dash);
// a hit while it is hurt costs nothing; the last hit sends it spinning to the height 778 whatever its
// floor, where its corpse grows a shroom; the ghost image fades and goes.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss2.h"
#include "bosses/boss4.h"
#include "bosses/boss5.h"
#include "bosses/boss_spikes.h"
#include "shared/hazards.h"

namespace {

using namespace boss_test;

class K1Boss5Test : public BossTest {
  protected:
    boss5* boss = nullptr;
    double floor_top = 8 * 32;
    void arena(int floor_rows = 10) {
        load("ArenaBoss5", test::floor_rows(30, floor_rows, 2),
             placed("boss_boundary_left", 32, 0) + "," + placed("boss_boundary_right", 32 + 800, 0));
        floor_top = (floor_rows - 2) * 32;
        boss = w->create_on_layer<boss5>(400, floor_top - 85, "Instances");
        boss->go = true;
    }
    // A hazard on the boss for a step, its x at dx from the boss's (negative: on its left).
    void hit_from(double dx) {
        auto* s = w->create_on_layer<frame_fixture_spikes>(boss->x + dx, boss->y + 30, "Instances");
        frames(1);
        s->destroy();
    }
};

TEST_F(K1Boss5Test, TheFirstDashGoesLeftAndTheCrashTurnsItForTheNext) {
    arena();
    frames(1);
    EXPECT_TRUE(boss->charging);
    frames(60);
    EXPECT_TRUE(boss->go_left);
    EXPECT_EQ(played("woosh"), 1);
    const int n = frames_until([&] { return boss->stunned; }, 200);
    ASSERT_LT(n, 200) << "it crashes into the left side";
    EXPECT_NEAR(boss->x, boss->boundary_left, 4) << "put on the boundary, then hopping back";
    EXPECT_FALSE(boss->go_left);
    frames(61);
    EXPECT_FALSE(boss->face_left) << "60 steps after the crash it faces the other side";
    frames_until([&] { return boss->go_right; }, 200);
    EXPECT_TRUE(boss->go_right);
}

// The mended freeze: a hit in the last steps of a wind-up throws it up, and the dash does not start in the
// air; it winds up again once it is back on the ground, unstunned and no longer hurt.
TEST_F(K1Boss5Test, AHitLateInAWindUpNeverLeavesItFrozen) {
    arena();
    frames(1);
    ASSERT_TRUE(boss->charging);
    frames(56);
    hit_from(70); // the spikes to its right: knocked to the left
    EXPECT_EQ(boss->boss_health, 2);
    EXPECT_TRUE(boss->stunned);
    frames(5);
    EXPECT_FALSE(boss->go_left || boss->go_right) << "no dash from the air";
    EXPECT_FALSE(boss->charging) << "the wind-up ended";
    const int n = frames_until([&] { return boss->go_left || boss->go_right; }, 400);
    EXPECT_LT(n, 400) << "it dashes again";
}

TEST_F(K1Boss5Test, AHitWhileHurtCostsNothingAndHealthGoesByMode) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        frames(1);
        EXPECT_EQ(boss->boss_health, hard ? 5 : 3);
        hit_from(-20);
        EXPECT_EQ(boss->boss_health, hard ? 4 : 2);
        frames(30);
        hit_from(-20);
        EXPECT_EQ(boss->boss_health, hard ? 4 : 2) << "within the 120 hurt steps";
    }
}

// The spin lands at 778 on any floor; there the corpse splats and a grow shroom rises beside it.
TEST_F(K1Boss5Test, TheLastHitSendsItSpinningToTheHeight778WhereItsCorpseGrowsAShroom) {
    arena(30); // a floor far below the landing line
    boss->boss_health = 1;
    frames(1);
    const double x0 = boss->x;
    hit_from(-20);
    EXPECT_EQ(count<boss5>(), 0);
    ASSERT_EQ(count<boss5_dead_spin>(), 1);
    EXPECT_GT(w->first<boss5_dead_spin>()->hspeed, 0) << "away from the spikes";
    const int n = frames_until([&] { return count<boss5_dead>() > 0; }, 300);
    ASSERT_LT(n, 300);
    const boss5_dead* corpse = w->first<boss5_dead>();
    EXPECT_EQ(corpse->y, 778);
    EXPECT_GT(corpse->x, x0);
    EXPECT_EQ(count<boss5_dead_spin>(), 0);
    const int m = frames_until([&] { return count<grow_shroom>() > 0; }, 300);
    EXPECT_LT(m, 300) << "a grow shroom rises beside the corpse";
}

TEST_F(K1Boss5Test, TheGhostFadesAndGoes) {
    arena();
    auto* g = w->create_on_layer<boss5_ghost_left>(100, 100, "Instances");
    EXPECT_NEAR(g->image_alpha, 0.7, 1e-9);
    frames(31);
    EXPECT_NEAR(g->image_alpha, 0, 1e-6);
    EXPECT_EQ(count<boss5_ghost_left>(), 1);
    frames(6);
    EXPECT_EQ(count<boss5_ghost_left>(), 0);
}

} // namespace

namespace {

// The first game's thrown pieces and corpses are no `hazards` members, so a boss among its own pieces is
// never hit by them; the crusher's crushing face is the one that is.
TEST(K1BossPieces, OnlyTheCrushersFaceAmongThePiecesIsAHazard) {
    test::ensure_hero_box();
    rt::types().finalize();
    const rt::TypeInfo& hazard = rt::type_of<hazards>();
    for (const char* name : {"boss1_glasses", "boss1_hat", "boss1_shoe", "boss1_dead", "boss2_dead",
                             "boss3_fry", "boss3_dead", "boss3_crusher", "boss3_pole", "boss4_drop",
                             "boss4_shard", "boss5_dead_spin", "boss5_dead", "boss5_ghost_left"}) {
        const rt::TypeInfo* t = rt::types().find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->is_a(hazard)) << name;
    }
    EXPECT_TRUE(rt::types().find("boss3_crusher_hurt")->is_a(hazard));
}

// An arena without side markers: the bosses that read them keep their defaults and carry on.
TEST_F(K1Boss5Test, WithoutMarkersTheBossesKeepTheirDefaultBoundaries) {
    load("ArenaBoss5", test::floor_rows(30, 10, 2));
    auto* b2 = w->create_on_layer<boss2>(100, 8 * 32 - 95, "Instances");
    auto* b4 = w->create_on_layer<boss4>(300, 8 * 32 - 95, "Instances");
    auto* b5 = w->create_on_layer<boss5>(500, 8 * 32 - 85, "Instances");
    frames(3);
    EXPECT_EQ(b2->boundary_left, 0);
    EXPECT_EQ(b2->boundary_right, 0);
    EXPECT_EQ(b4->boundary_left, 0);
    EXPECT_EQ(b5->boundary_right, 0);
}

} // namespace
