// The last boss's vehicle: it waits for the hero to come within 650 px, skids off, mirrors his sideways
// speed, launches a bomb every 180 steps on the ground, is thrown by springs and ends the fight in lava.
#include "boss5_fixture.h"
#include "objects/springs.h"
#include "player/kibbet.h"
#include "shared/speed_units.h"
#include "shared/walls.h"

namespace boss_test {

RT_TYPE(boss5_fixture_wall, walls) {
    t.sprite("boss5_fixture_wall");
}
namespace {

// The distances put the ride's centre 96 px right of its x: 40 + 96 = 136 and 900 - 136 = 764, out
// of reach, while from 200 it is 604. At -400 the centre is 504 px from the hero, so only being
// off screen holds it back.
TEST_F(Boss5Test, TheRideWaitsUntilTheHeroIsWithin650PxOfItsCentreOnScreen) {
    struct Case {
        double ride_x, hero_x;
        bool starts;
    } cases[] = {
        {40, 900, false},   // 764 px from its centre
        {200, 900, true},   // 604 px
        {-400, 200, false}, // within reach but off screen
    };
    for (const Case& c : cases) {
        fresh();
        arena();
        kibbet* k = hero_at(c.hero_x, floor_top);
        k4_boss5_ride* r = ride_at(c.ride_x);
        frames(60);
        EXPECT_EQ(r->charging, c.starts) << c.ride_x << " " << c.hero_x;
        EXPECT_EQ(r->hspeed, 0) << "stands still until the chase";
        if (c.starts) {
            EXPECT_EQ(played("skid"), 1);
            EXPECT_EQ(looped("k4_boss5_engine"), 1);
        }
        (void)k;
    }
}

TEST_F(Boss5Test, TheSkidLasts60StepsAndThrowsDirt) {
    arena();
    hero_at(600, floor_top);
    k4_boss5_ride* r = ride_at(100);
    frames_until([&] { return r->charging; }, 30);
    ASSERT_TRUE(r->charging);
    EXPECT_TRUE(r->skid);
    // The split into 59 and 1 pins the length: a skid one step shorter fails the check before the
    // last frame, one step longer fails the check after it.
    frames(59);
    EXPECT_TRUE(r->skid);
    frames(1);
    EXPECT_FALSE(r->skid);
    EXPECT_TRUE(r->charging) << "the chase never ends";
}

TEST_F(Boss5Test, TheChasingRideMovesSidewaysExactlyAsFastAsTheHero) {
    arena();
    kibbet* k = hero_at(500, floor_top);
    k4_boss5_ride* r = chasing_ride_at(40);
    hold(rt::Key::Right);
    frames(30);
    EXPECT_GT(k->hspeed, 0);
    EXPECT_DOUBLE_EQ(r->hspeed, k->hspeed);
    // Measured with both already under way, so equal speeds must leave the gap as it is over the
    // next 20 frames, within 3 px.
    const double gap = k->x - r->x;
    frames(20);
    EXPECT_NEAR(k->x - r->x, gap, 3) << "keeps its distance";
    let_go(rt::Key::Right);
    hold(rt::Key::Left);
    frames(30);
    EXPECT_LT(r->hspeed, 0) << "reverses when the hero does";
    EXPECT_DOUBLE_EQ(r->hspeed, k->hspeed);
    let_go(rt::Key::Left);
    frames(30);
    EXPECT_EQ(k->hspeed, 0);
    EXPECT_EQ(r->hspeed, 0) << "stops when he stops";
    // While the hero is dead it keeps its last speed.
    r->hspeed = 2;
    // The ride has come to rest, so it is given 2 by hand and the dead hero -5: mirroring him
    // would give -5, stopping would give 0, and only a kept speed leaves 2.
    k->dead = true;
    k->hspeed = -5;
    frames(1);
    EXPECT_EQ(r->hspeed, 2);
}

TEST_F(Boss5Test, ABombEvery180StepsWhileOnTheGround) {
    arena();
    hero_at(100, floor_top);
    k4_boss5_ride* r = chasing_ride_at(700);
    r->alarm[k4_boss5_ride::al_check] = -1;
    // The timer's first check comes 120 steps after creation; the bomb leaves 42 steps later.
    frames(119);
    EXPECT_NE(r->sprite_index, rt::sprites().find("k4_boss5_ride_shoot"));
    frames(1);
    EXPECT_EQ(r->sprite_index, rt::sprites().find("k4_boss5_ride_shoot"));
    frames(41);
    EXPECT_EQ(count<k4_boss5_bomb>(), 0);
    frames(1);
    ASSERT_EQ(count<k4_boss5_bomb>(), 1);
    const k4_boss5_bomb* b = w->first<k4_boss5_bomb>();
    EXPECT_EQ(b->depth, r->depth - 1);
    EXPECT_EQ(played("pop"), 1);
    // Counted from creation, the first bomb left at step 162 (120 + 42). The next check falls at
    // 300 and its bomb at 342, which is 162 + 180.
    frames(180);
    EXPECT_EQ(played("pop"), 2);
    // In the air no check winds up; a launch already wound up still fires.
    frames(136); // the next check is 2 steps away: the ride leaves the ground in the step between
    // Negative is up. The count stands at 478 here, so the ride is off the ground before the check
    // at 480.
    r->vspeed = -100 * speed_unit;
    frames(2);
    EXPECT_FALSE(r->on_ground);
    EXPECT_NE(r->sprite_index, rt::sprites().find("k4_boss5_ride_shoot"));
    // A wind-up at 480 would have launched at 522. These frames run to 540, so an unchanged count
    // means the check was passed over and not merely late.
    frames(60);
    EXPECT_EQ(played("pop"), 2);
}

TEST_F(Boss5Test, ALaunchWoundUpBeforeTheLavaStillFiresButNoCheckWindsUpThere) {
    arena();
    hero_at(100, floor_top);
    k4_boss5_ride* r = chasing_ride_at(700);
    r->alarm[k4_boss5_ride::al_check] = -1;
    frames(120);
    ASSERT_EQ(r->sprite_index, rt::sprites().find("k4_boss5_ride_shoot"));
    r->in_quicksand = true;
    frames(42);
    EXPECT_EQ(played("pop"), 1) << "the wound-up launch fires";
    // Runs to step 562, past the checks at 300 and 480 and the launches they would bring at 342
    // and 522.
    frames(400);
    EXPECT_EQ(played("pop"), 1) << "no check winds up in lava";
}

TEST_F(Boss5Test, SpringsThrowTheRideTheBossSpringHigher) {
    struct Case {
        const char* spring;
        double launch;
    } cases[] = {{"spring", -100}, {"k4_boss5_spring", -110}};
    for (const Case& c : cases) {
        fresh();
        arena();
        k4_boss5_ride* r = ride_at(200);
        frames(2);
        ASSERT_TRUE(r->on_ground);
        rt::Entity* s =
            w->create_on_layer(*rt::types().find(c.spring), r->x + 60, floor_top - 32, "Instances");
        // Up is negative, so the minimum over three frames catches the launch whichever of them it
        // falls in. The tolerance below is one step of gravity, which may already have slowed the
        // ride when its speed is read.
        double lowest = 0;
        for (int i = 0; i < 3; ++i) {
            w->frame();
            lowest = std::min(lowest, r->vspeed);
        }
        EXPECT_NEAR(lowest, c.launch * speed_unit, 2 * speed_unit * step_unit) << c.spring;
        EXPECT_TRUE(s->as<launcher>()->springing);
    }
}

TEST_F(Boss5Test, TheBossSpringLetsTheHeroPass) {
    arena(placed("k4_boss5_spring", 400, floor_top - 32));
    kibbet* k = hero_at(300, floor_top);
    hold(rt::Key::Right);
    frames(60);
    EXPECT_GT(k->x, 450);
    EXPECT_TRUE(k->on_ground) << "not thrown";
    EXPECT_FALSE(w->first<k4_boss5_spring>()->springing);
}

TEST_F(Boss5Test, LavaEndsTheFightTheRideSizzlesSmokesAndSinks) {
    // Lava two tiles deep across the middle of the floor.
    std::vector<std::string> rows = test::floor_rows(30, 14, 3);
    // Rows 11 to 13 start solid. Clearing columns 10 to 19 of the upper two leaves a pool from x =
    // 320 to 640 and y = 352 to 416, with row 13 as the bed that holds the ride at the end.
    for (int c = 10; c < 20; ++c)
        rows[11][c] = rows[12][c] = '.';
    load("Level50", rows, placed("quicksand_area", 320, 352));
    kibbet* k = hero_at(800, floor_top);
    k4_boss5_ride* r = chasing_ride_at(340);
    r->y = 100; // falls into the lava
    // Started by hand, as no talking boss is created here to do it; without it the silence checked
    // below would prove nothing.
    w->audio().loop("k4_boss_theme");
    frames_until([&] { return r->in_quicksand; }, 120);
    ASSERT_TRUE(r->in_quicksand);
    EXPECT_FALSE(w->audio().is_playing("k4_boss_theme"));
    EXPECT_FALSE(w->audio().is_playing("k4_boss5_engine"));
    EXPECT_EQ(played("boss_hurt"), 1);
    EXPECT_EQ(played("k4_boss5_sizzle"), 1);
    EXPECT_EQ(r->sprite_index, rt::sprites().find("k4_boss5_ride_defeated"));
    const double y0 = r->y;
    hold(rt::Key::Right);
    // Twelve frames hold eleven steps of sinking, hence 11 * 3. The hero is made to run meanwhile,
    // so a ride still mirroring him would show a sideways speed.
    frames(12);
    EXPECT_NEAR(r->y - y0, 11 * 3 * speed_unit, 1) << "sinks at 3 speed units a step";
    EXPECT_EQ(r->hspeed, 0) << "no longer mirrors the hero";
    let_go(rt::Key::Right);
    frames(200);
    EXPECT_TRUE(r->in_quicksand) << "never leaves the lava";
    EXPECT_TRUE(r->on_ground) << "ground under the lava holds it";
    EXPECT_FALSE(w->audio().is_playing("k4_boss_theme")) << "the theme does not resume";
    EXPECT_GT(count<puff>(), 0) << "smoking";
    EXPECT_TRUE(w->exists(r));
    (void)k;
}

TEST_F(Boss5Test, TheRideIsDeadlyUntilItHasSunk) {
    for (const bool sunk : {false, true}) {
        fresh();
        arena();
        kibbet* k = hero_at(300, floor_top);
        k4_boss5_ride* r = ride_at(260);
        // Both passes place hero and ride alike, so this flag alone decides whether the touch
        // kills.
        r->in_quicksand = sunk;
        frames(3);
        EXPECT_EQ(k->dead, !sunk);
    }
}

} // namespace
} // namespace boss_test
