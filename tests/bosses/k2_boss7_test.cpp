// The foreman boss of the second game: health and pace by mode; no shot before the fight, even on a
// walking image; a shot every 300 steps from a walking image only, its ball 36 steps after the pause;
// the hive that a button lowers once at a time and that a ball turns into three bees; the first bee that
// reaches him costs a hit and takes every bee; bees with no boss, and bees out of the room, go; the
// defeat's key and springy corpse that squirts at each bounce and makes the settled foreman hop.
#include "frame_fixture.h"

#include "bosses/boss7.h"
#include "enemies/ledge_walkers.h"
#include "level/key.h"
#include "player/hero.h"
#include "shared/speed_units.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 14 * 32;

class K2Boss7Test : public BossTest {
  protected:
    boss7* boss = nullptr;
    boss7_hive* hive = nullptr;
    // A floor between two walls, a tree with the hive at its left, the boss right of it.
    void arena(double boss_x = 600) {
        std::vector<std::string> rows = test::floor_rows(40, 16, 2);
        for (std::string& r : rows)
            r[0] = r[39] = '#';
        load("Level70", rows,
             placed("meadow_tree", 96, floor_top - 320) + "," + placed("boss7_hive", 120, floor_top - 192));
        hive = w->first<boss7_hive>();
        boss = w->create_on_layer<boss7>(boss_x, floor_top - 96, "Instances");
    }
    void start_fight() {
        boss->user_event(boss_frame::ev_start_boss_fight);
        frames(13);
        ASSERT_TRUE(boss->go);
    }
    void release_bees() {
        auto* ball = w->create<mustard_ball>(hive->x + 8, hive->y + 20, 0);
        ball->hspeed = 0;
        frames(1);
    }
};

TEST_F(K2Boss7Test, HealthAndPaceByModeAndNoShotBeforeTheFight) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        EXPECT_EQ(boss->boss_health, hard ? 5 : 3);
        EXPECT_NEAR(boss->walk_speed, hard ? 14.4 : 12, 1e-9);
        boss->sprite_index = boss->walker_pics.walk_left;
        frames(340);
        EXPECT_FALSE(boss->shooting);
        EXPECT_EQ(count<mustard_ball>(), 0) << "nothing is shot before the fight";
        start_fight();
        const double x0 = boss->x;
        frames(10);
        EXPECT_NEAR(x0 - boss->x, 10 * (hard ? 14.4 : 12) * speed_unit, 1e-6) << "walking left";
        EXPECT_EQ(looped("k2_boss_theme"), 1);
    }
}

TEST_F(K2Boss7Test, AShotEveryThreeHundredStepsFromAWalkingImageItsBallThirtySixStepsLater) {
    arena(1000);
    start_fight();
    const int due = frames_until([&] { return boss->shooting; }, 400);
    ASSERT_LT(due, 400);
    EXPECT_EQ(boss->sprite_index, boss->pics.idle_left);
    const double x0 = boss->x;
    frames(35);
    EXPECT_EQ(boss->x, x0) << "it stands still while shooting";
    EXPECT_EQ(count<mustard_ball>(), 0);
    frames(1);
    ASSERT_EQ(count<mustard_ball>(), 1);
    mustard_ball* ball = w->first<mustard_ball>();
    EXPECT_NEAR(ball->x - ball->hspeed, boss->x, 1e-6) << "made at its x, one step ago";
    EXPECT_NEAR(ball->hspeed, -20 * speed_unit, 1e-9);
    EXPECT_EQ(played("squirt"), 1);
    frames(36);
    EXPECT_FALSE(boss->shooting);
    // While hurt, the next shot is skipped.
    boss->hurt = true;
    frames(300 - 72 - 1);
    frames(2);
    EXPECT_FALSE(boss->shooting);
}

TEST_F(K2Boss7Test, TheHiveLowersOnceAtATimeAndABallLetsOutThreeBeesThatCostOneHit) {
    arena();
    start_fight();
    const double y0 = hive->y;
    hive->user_event(boss7_hive::ev_drop_hive);
    frames(20);
    EXPECT_NEAR(hive->y, y0 + 96, 1e-6);
    hive->user_event(boss7_hive::ev_drop_hive); // refused while down
    frames(120 + 18);
    EXPECT_NEAR(hive->y, y0, 1e-6) << "back up";
    release_bees();
    EXPECT_EQ(count<boss7_bee>(), 3);
    EXPECT_EQ(count<mustard_ball>(), 0) << "the ball is taken by the hive";
    release_bees(); // within 18 steps of the hit: the ball flies on
    EXPECT_EQ(count<boss7_bee>(), 3);
    for (mustard_ball* b : w->all<mustard_ball>().to_vector())
        b->destroy();
    const int n = frames_until([&] { return count<boss7_bee>() == 0; }, 400);
    ASSERT_LT(n, 400) << "the bees reach the boss";
    EXPECT_EQ(boss->boss_health, 2);
    EXPECT_TRUE(boss->hurt);
    EXPECT_EQ(played("boss_hurt"), 2); // the hive's and the boss's
}

TEST_F(K2Boss7Test, BeesWithNoBossToChaseAreRemoved) {
    arena();
    boss->destroy();
    release_bees();
    EXPECT_EQ(count<boss7_bee>(), 3);
    frames(40);
    EXPECT_EQ(count<boss7_bee>(), 0);
}

TEST_F(K2Boss7Test, TheDefeatLeavesTheKeyAndTheCorpseThatSquirtsAtEachBounce) {
    arena();
    start_fight();
    boss->boss_health = 1;
    release_bees();
    const int n = frames_until([&] { return count<boss7>() == 0; }, 600);
    ASSERT_LT(n, 600);
    EXPECT_EQ(count<key>(), 1);
    ASSERT_EQ(count<boss7_dead>(), 1);
    ASSERT_EQ(count<boss7_gibs>(), 1);
    boss7_dead* corpse = w->first<boss7_dead>();
    frames(18);
    EXPECT_NEAR(corpse->y, floor_top + 6, 1) << "at his feet, back on his start line";
    boss7_gibs* foreman = w->first<boss7_gibs>();
    frames_until([&] { return foreman->dead; }, 400);
    ASSERT_TRUE(foreman->dead) << "the foreman settles";
    for (mustard_ball* b : w->all<mustard_ball>().to_vector())
        b->destroy();
    rt::Entity* k = as_entity(hero_at(corpse->x, corpse->y - 60, false));
    k->y = corpse->y - 50;
    k->vspeed = 4;
    frames(1);
    EXPECT_LT(k->vspeed, 0) << "thrown up";
    EXPECT_EQ(count<mustard_ball>(), 1);
    EXPECT_FALSE(foreman->dead) << "the foreman hops";
}

} // namespace
