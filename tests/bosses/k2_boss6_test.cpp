// The charger of the second game and its crane: health by mode; the first charge goes left and a crash
// hops it back and turns it 60 steps later; a hit stops the run and a second hit within its 60 steps costs
// nothing; the crane loads at the fight's start, travels between the boundaries, drops only when loaded,
// and retracts at the defeat; the corpse bursts 60 steps later into ten pieces and the key.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss6.h"
#include "bosses/boss_boundaries.h"
#include "bosses/k4_boss3_crane.h"
#include "level/key.h"
#include "shared/speed_units.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 14 * 32;

class K2Boss6Test : public BossTest {
  protected:
    boss6* boss = nullptr;
    boss6_crane* crane = nullptr;
    void arena() {
        load("Level60", test::floor_rows(30, 16, 2),
             placed("boss_boundary_left", 32, floor_top - 32) + "," +
                 placed("boss_boundary_right", 32 + 800, floor_top - 32) + "," +
                 placed("boss6_crane", 300, 100));
        crane = w->first<boss6_crane>();
        boss = w->create_on_layer<boss6>(400, floor_top - 55, "Instances");
    }
    void start_fight() {
        boss->user_event(boss_frame::ev_start_boss_fight);
        frames(13);
        ASSERT_TRUE(boss->go);
    }
    void explode_on_boss() {
        w->create_on_layer<frame_fixture_spikes>(boss->x + 16, boss->y + 16, "Instances");
        frames(1);
        for (frame_fixture_spikes* s : w->all<frame_fixture_spikes>().to_vector())
            s->destroy();
    }
};

TEST_F(K2Boss6Test, TheFirstChargeGoesLeftAndACrashHopsItBackAndTurnsIt) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        EXPECT_EQ(boss->boss_health, hard ? 5 : 3);
        start_fight();
        EXPECT_TRUE(boss->charging);
        EXPECT_EQ(played("burnout"), 1);
        frames(60);
        EXPECT_TRUE(boss->go_left);
        EXPECT_NEAR(boss->hspeed, -26 * speed_unit, 1e-9) << "the same pace in both modes";
        const int n = frames_until([&] { return boss->stunned; }, 200);
        ASSERT_LT(n, 200);
        EXPECT_NEAR(boss->x, boss->boundary_left + 20 * speed_unit, 1e-6) << "put on the side, then hopping";
        EXPECT_GT(boss->hspeed, 0) << "it hops back";
        EXPECT_EQ(played("big_thud"), 1);
        frames(60);
        EXPECT_FALSE(boss->stunned);
        EXPECT_FALSE(boss->face_left) << "the next charge goes right";
    }
}

TEST_F(K2Boss6Test, AHitStopsTheRunAndASecondOneWithinItsSixtyStepsCostsNothing) {
    arena();
    start_fight();
    frames(61);
    ASSERT_TRUE(boss->go_left);
    explode_on_boss();
    EXPECT_EQ(boss->boss_health, 2);
    EXPECT_FALSE(boss->go_left);
    EXPECT_LT(boss->vspeed, 0);
    frames(20);
    explode_on_boss();
    EXPECT_EQ(boss->boss_health, 2) << "still hurt";
    frames(41);
    EXPECT_FALSE(boss->hurt);
    EXPECT_TRUE(boss->face_left) << "a hit does not turn it";
}

TEST_F(K2Boss6Test, TheCraneDropsOnlyWhenLoadedAndRetractsAtTheDefeat) {
    arena();
    frames(5);
    EXPECT_EQ(count<boss6_barrel>(), 0) << "no barrel before the fight";
    EXPECT_EQ(crane->hspeed, 0);
    start_fight();
    ASSERT_EQ(count<boss6_barrel>(), 1);
    crane->user_event(barrel_crane::ev_drop_crane_barrel);
    EXPECT_FALSE(w->first<boss6_barrel>()->can_fall) << "still loading";
    frames(24);
    EXPECT_NEAR(crane->hspeed, -9 * speed_unit, 1e-9) << "it travels once loaded";
    crane->user_event(barrel_crane::ev_drop_crane_barrel);
    EXPECT_TRUE(w->first<boss6_barrel>()->can_fall);
    EXPECT_EQ(crane->hspeed, 0);
    // The defeat: the crane leaves, the corpse bursts 60 steps later.
    boss->boss_health = 1;
    explode_on_boss();
    EXPECT_EQ(count<boss6>(), 0);
    ASSERT_EQ(count<boss6_dead>(), 1);
    EXPECT_TRUE(crane->stop);
    frames(60);
    EXPECT_EQ(count<boss6_crane>(), 0);
    EXPECT_EQ(count<boss6_dead>(), 0);
    EXPECT_EQ(count<boss6_gibs>(), 10);
    ASSERT_EQ(count<key>(), 1);
    EXPECT_EQ(w->first<key>()->key_number, 0);
}

} // namespace
