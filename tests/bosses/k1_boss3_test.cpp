// The fries carton of the first game: before the fight its turns toward the hero change only its facing
// (it never slides off its place), in the fight it turns to face the hero every 84 steps; its crusher stops
// 128 px above it and goes back at once, or rests 120 steps on the floor after a miss; a landing while it is
// hurt costs nothing; the defeat throws twelve fries in all and leaves the corpse with its spring and key.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss3.h"
#include "level/key.h"
#include "objects/springs.h"
#include "player/hero.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 8 * 32;

class K1Boss3Test : public BossTest {
  protected:
    boss3* boss = nullptr;
    void arena(double boss_x = 400) {
        load("ArenaBoss3", test::floor_rows(30, 10, 2));
        boss = w->create_on_layer<boss3>(boss_x, floor_top - 95, "Instances");
    }
    boss3_crusher* crusher_over_boss() {
        return w->create_on_layer<boss3_crusher>(boss->x - 24, floor_top - 144 - 224, "Instances");
    }
};

// The mended slide: a turn toward the hero before the fight sets no speed, so the boss stays put.
TEST_F(K1Boss3Test, BeforeTheFightATurnTowardTheHeroLeavesItWhereItStands) {
    global.boss_dialog_read[3] = false;
    arena();
    hero_at(700, floor_top); // more than 64 px behind it, as it faces left
    const double x0 = boss->x;
    const int n = frames_until([&] { return !boss->face_left; }, 90);
    ASSERT_LT(n, 90) << "it turns within its 84-step round";
    frames(20);
    EXPECT_FALSE(boss->go);
    EXPECT_EQ(boss->hspeed, 0);
    EXPECT_EQ(boss->x, x0) << "before the fight it stays in its place";
    EXPECT_EQ(boss->sprite_index, boss->pics.stand_right) << "it shows the new side";
}

TEST_F(K1Boss3Test, InTheFightItWalksAndTurnsToFaceTheHeroBehindIt) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        global.boss_dialog_read[3] = true;
        arena();
        EXPECT_EQ(boss->boss_health, hard ? 6 : 5);
        EXPECT_NEAR(boss->walk_speed, hard ? 14.4 : 12, 1e-9);
        hero_at(100, floor_top); // ahead of it, to its left
        frames_until([&] { return boss->go; }, 200);
        frames(1);
        EXPECT_LT(boss->hspeed, 0) << "it walks left at the start";
        world_hero(*w)->x = 800; // now behind it
        const int n = frames_until([&] { return !boss->face_left; }, 90);
        EXPECT_LT(n, 90);
        frames(7);
        EXPECT_GT(boss->hspeed, 0) << "6 steps after the turn it walks the other way";
    }
}

TEST_F(K1Boss3Test, TheCrusherStopsAboveTheBossOrRestsOnTheFloorAfterAMiss) {
    global.boss_dialog_read[3] = true;
    arena();
    boss->go = true;
    boss->hspeed = 0;
    boss3_crusher* c = crusher_over_boss();
    frames(1);
    c->user_event(boss3_crusher::ev_drop_crusher);
    EXPECT_EQ(played("break"), 1);
    const int n = frames_until([&] { return !c->fall; }, 120);
    ASSERT_LT(n, 120);
    EXPECT_EQ(c->y, boss->y - 128) << "it stops 128 px above the boss";
    frames(1);
    EXPECT_EQ(boss->boss_health, 4) << "the landing costs a hit";
    EXPECT_EQ(count<boss3_fry>(), 2);
    frames(20);
    EXPECT_NEAR(c->y, c->origin_y, 1e-6) << "back at once";
    frames(1);
    EXPECT_FALSE(c->go);
    c->user_event(boss3_crusher::ev_drop_crusher);
    frames_until([&] { return !c->fall; }, 120);
    EXPECT_EQ(boss->boss_health, 4) << "while it is hurt a landing costs nothing";
    // A miss: the crusher rests on the floor 120 steps.
    fresh();
    arena(700);
    boss3_crusher* miss = w->create_on_layer<boss3_crusher>(100, floor_top - 144 - 224, "Instances");
    frames(1);
    miss->user_event(boss3_crusher::ev_drop_crusher);
    frames_until([&] { return !miss->fall; }, 120);
    EXPECT_EQ(miss->y, miss->target_y);
    frames(119);
    EXPECT_EQ(miss->y, miss->target_y) << "it rests 120 steps";
    frames(20);
    EXPECT_NEAR(miss->y, miss->origin_y, 1e-6);
}

TEST_F(K1Boss3Test, TheDefeatThrowsTwelveFriesAndLeavesTheCorpseItsSpringAndTheKey) {
    global.boss_dialog_read[3] = true;
    arena();
    boss->go = true;
    boss->boss_health = 1;
    auto* s = w->create_on_layer<frame_fixture_spikes>(boss->x + 20, boss->y + 40, "Instances");
    frames(1);
    s->destroy();
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(count<boss3_fry>(), 12);
    frames(12);
    EXPECT_EQ(count<boss3>(), 0);
    ASSERT_EQ(count<boss3_dead>(), 1);
    EXPECT_EQ(count<boss3_dead_back>(), 1);
    EXPECT_EQ(count<spring>(), 1);
    frames(41);
    EXPECT_EQ(count<key>(), 0);
    frames(1);
    EXPECT_EQ(count<key>(), 1) << "the key 42 steps after the corpse";
}

} // namespace
