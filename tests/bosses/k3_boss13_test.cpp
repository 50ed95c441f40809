// The melon of the third game: only the lead slice feels the water, and one rise of it costs at most one
// point; a raise while the water is up does nothing; the slices hop two ways and turn together; at the
// defeat all three become corpses that burst on one step, 132 steps later, and only the lead's leaves a key.
#include "frame_fixture.h"

#include "bosses/boss13.h"
#include "level/key.h"

namespace {

using namespace boss_test;

class K3Boss13Test : public BossTest {
  protected:
    boss13* lead = nullptr;
    boss13_water* water = nullptr;
    void arena() {
        load("Level130", test::floor_rows(40, 17, 3));
        lead = w->create_on_layer<boss13>(640, 14 * 32 - 128, "Instances");
        water = w->create_on_layer<boss13_water>(128, 14 * 32 + 16, "Instances");
    }
    void raise() {
        water->alarm[boss13_water::al_raise] = 1;
        frames(1);
    }
};

TEST_F(K3Boss13Test, OnlyTheLeadFeelsTheWaterAndOneRiseCostsOnePoint) {
    arena();
    frames(1);
    lead->go = true; // fighting, with no hop under way
    lead->x = 20;    // the lead away from the water, the followers over it
    lead->slice2->x = 300;
    lead->slice3->x = 400;
    raise();
    frames(110);
    EXPECT_TRUE(water->up);
    EXPECT_EQ(lead->boss_health, 4) << "the followers in the water cost nothing";
    lead->x = 300;
    frames(2);
    EXPECT_EQ(lead->boss_health, 3);
    EXPECT_TRUE(lead->invincible);
    EXPECT_TRUE(lead->slice2->hurt_jump && lead->slice3->hurt_jump);
    frames(60);
    EXPECT_EQ(lead->boss_health, 3) << "still the same rise";
    raise();
    EXPECT_EQ(water->y, water->start_y - 80) << "a raise while up does nothing";
    frames_until([&] { return !water->up; }, 400);
    frames(1);
    EXPECT_FALSE(lead->invincible) << "vulnerable again once the water is down";
    EXPECT_FALSE(lead->hurt);
}

TEST_F(K3Boss13Test, TheSlicesHopInTurnTwiceAndTurnTogether) {
    arena();
    frames(1);
    lead->user_event(boss_frame::ev_start_boss_fight);
    frames(12 + 42);
    EXPECT_TRUE(lead->hopping);
    EXPECT_FALSE(lead->slice2->hopping);
    frames(36);
    EXPECT_TRUE(lead->slice2->hopping) << "36 steps apart";
    const int n = frames_until([&] { return !lead->left; }, 1200);
    ASSERT_LT(n, 1200);
    EXPECT_EQ(lead->hops, 2);
    frames(1);
    EXPECT_FALSE(lead->slice2->left);
    EXPECT_FALSE(lead->slice3->left);
}

TEST_F(K3Boss13Test, TheThreeCorpsesBurstOnOneStepAndOnlyTheLeadsLeavesTheKey) {
    arena();
    frames(1);
    lead->boss_health = 1;
    lead->take_hit();
    EXPECT_EQ(count<boss13>(), 0);
    EXPECT_EQ(count<boss13_slice2>() + count<boss13_slice3>(), 0);
    EXPECT_EQ(count<boss13_outline>(), 0);
    ASSERT_EQ(count<boss13_dead>(), 3) << "the lead's and the two slices'";
    ASSERT_EQ(count<boss13_dead_slice>(), 2);
    frames(131);
    EXPECT_EQ(count<boss13_dead>(), 3);
    frames(1);
    EXPECT_EQ(count<boss13_dead>(), 0) << "all on one step";
    EXPECT_EQ(count<key>(), 1);
    EXPECT_EQ(count<boss13_gibs>(), 21);
}

} // namespace
