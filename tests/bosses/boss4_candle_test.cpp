// The sky boss's candle: it rises, homes on the hero from step 84 at 1.5 degrees a step, bursts on a tile,
// on the hero or on the armed boss, and explodes 6 steps later where it burst.
#include "boss4_fixture.h"
#include "player/kibbet.h"

namespace boss_test {
namespace {

// Steps one candle at a time through its rise, arming and burst, and reads its fields at known
// frames. candle_at sends it up as a launch does; step 84 turns on chase and can_hit_boss
// together, and a burst sets dead, stops the candle and leaves one explosion in its place. Where
// the wait for step 84 doesn't matter, the state is set by hand before the first frame runs.
TEST_F(Boss4Test, TheCandleRisesThenHomesTurningAtMost1Point5DegreesAStep) {
    arena();
    kibbet* k = hero_at(800, sky_floor);
    k4_boss4_candle* c = candle_at(300, 300);
    frames(29);
    EXPECT_EQ(c->sprite_index, rt::sprites().find("k4_boss4_candle_unlit"));
    frames(1);
    EXPECT_EQ(c->sprite_index, rt::sprites().find("k4_boss4_candle"));
    frames(53);
    EXPECT_FALSE(c->chase);
    EXPECT_FALSE(c->can_hit_boss);
    EXPECT_NEAR(c->y, 300 - 83 * 2.5, 1e-6) << "straight up at 2.5 px a step";
    frames(1);
    EXPECT_TRUE(c->chase && c->can_hit_boss);
    double dir = c->direction();
    for (int i = 0; i < 40; ++i) {
        w->frame();
        ASSERT_TRUE(w->exists(c));
        // remainder gives the shortest signed turn, so going from 359 to 1 degree counts as 2 and
        // not 358.
        const double turn = std::fabs(std::remainder(c->direction() - dir, 360.0));
        EXPECT_LE(turn, 1.5 + 1e-9);
        EXPECT_NEAR(c->speed(), 1.5, 1e-9);
        EXPECT_NEAR(c->image_angle, c->direction() - 90, 1e-9);
        dir = c->direction();
    }
    EXPECT_LT(dir, 90) << "turned toward the hero on its right";
    (void)k;
}

TEST_F(Boss4Test, TheCandleBurstsOnATileTheHeroOrTheArmedBossAndExplodesSixStepsLater) {
    struct Case {
        const char* what;
    } cases[] = {{"tile"}, {"hero"}, {"boss"}};
    for (const Case& c : cases) {
        fresh();
        arena();
        kibbet* k = hero_at(800, sky_floor);
        k4_boss4_candle* candle = nullptr;
        const std::string what = c.what;
        if (what == "tile") {
            candle = candle_at(200, sky_floor - 40);
            // At 1.5 px a step the 40 px down to the floor take at most 27 steps, inside the limit
            // of 40 below.
            candle->motion_set(270, 1.5);
        } else if (what == "hero") {
            k->hurt = true; // the candle bursts on him without killing him: a death would freeze the scene
            candle = candle_at(k->x, k->y - 40);
            candle->motion_set(270, 1.5);
        } else {
            k4_boss4* b = boss_at(200, 100);
            candle = candle_at(b->x + 76, b->y + 32);
            candle->chase = false;
            candle->can_hit_boss = true;
            candle->motion_set(0, 0);
        }
        // With the arming alarm off, the state set above holds: only the boss case has
        // can_hit_boss on.
        candle->alarm[k4_boss4_candle::al_arm] = -1;
        frames_until([&] { return candle->dead; }, 40);
        ASSERT_TRUE(candle->dead) << what;
        EXPECT_TRUE(candle->flash_white);
        frames(1);
        const double bx = candle->x, by = candle->y;
        EXPECT_EQ(candle->speed(), 0) << what;
        frames(4);
        EXPECT_EQ(count<explosion>(), 0) << what;
        frames(1);
        EXPECT_FALSE(w->exists(candle)) << what;
        ASSERT_EQ(count<explosion>(), 1) << what;
        const explosion* e = w->first<explosion>();
        // The explosion's position lies 80 px left of and above the burst point, hence the 80
        // added on both axes.
        EXPECT_NEAR(e->x + 80, bx, 8) << what;
        EXPECT_NEAR(e->y + 80, by, 24) << what;
        EXPECT_EQ(played("explosion"), 1) << what;
    }
}

// No hero is placed, so the boss hangs still around the motionless candle. Arming shows after step
// 84 and the burst one step later, in step 85.
TEST_F(Boss4Test, ACandleInsideTheBossDoesNotBurstOnItBeforeStep84) {
    arena();
    k4_boss4* b = boss_at(300, 200);
    k4_boss4_candle* c = candle_at(b->x + 76, b->y + 120);
    c->motion_set(0, 0);
    frames(83);
    EXPECT_FALSE(c->dead);
    frames(1);
    EXPECT_TRUE(c->can_hit_boss);
    frames(1);
    EXPECT_TRUE(c->dead);
}

TEST_F(Boss4Test, ADeathRestartSetsNoCandleOff) {
    arena();
    hero_at(800, sky_floor);
    k4_boss4_candle* c = candle_at(300, 300);
    // Starting the burst by hand puts the restart inside its 6 steps; the 10 frames that follow
    // would show a leftover explosion.
    c->user_event(k4_boss4_candle::ev_burst);
    w->restart_room();
    frames(10);
    EXPECT_EQ(count<explosion>(), 0);
    EXPECT_EQ(count<k4_boss4_candle>(), 0);
}

} // namespace
} // namespace boss_test
