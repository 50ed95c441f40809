// The vulture of the third game: it follows the hero outside a dead zone; a cactus thrust by an explosion
// rises 256 px, or stops under the boss it meets, which costs a hit only while the boss is not hurt; at
// its last point it patrols and drops a bomb every 48 steps; the defeating hit removes the bombs, the key
// goes down to y 1536 and the cacti sink 120 steps after the burst; a bomb off the view explodes silently.
#include "frame_fixture.h"

#include "bosses/boss12.h"
#include "bosses/boss_boundaries.h"
#include "enemies/enemy_toolkit.h"
#include "level/key.h"
#include "player/hero.h"
#include "shared/speed_units.h"

namespace {

using namespace boss_test;

class K3Boss12Test : public BossTest {
  protected:
    boss12* boss = nullptr;
    rt::Entity* hero = nullptr;
    double floor_top = 50 * 32;
    void arena(double hero_x = 448) {
        load("Level120", test::floor_rows(30, 52, 2),
             placed("boss_boundary_left", 64, 0) + "," + placed("boss_boundary_right", 768, 0));
        hero = as_entity(hero_at(hero_x, floor_top));
        boss = w->create_on_layer<boss12>(384, 1280, "Instances");
        boss->go = true;
    }
    boss12_cactus* cactus_at(double x, double y) {
        return w->create_on_layer<boss12_cactus>(x, y, "Instances");
    }
};

TEST_F(K3Boss12Test, ItFollowsTheHeroOutsideItsDeadZone) {
    arena(448); // boss x + 64: inside the dead zone
    frames(20);
    EXPECT_EQ(boss->x, 384);
    hero->x = 700;
    frames(10);
    EXPECT_GT(boss->x, 384) << "follows to the right";
    EXPECT_NEAR(boss->hspeed, 12 * speed_unit, 1e-9);
}

TEST_F(K3Boss12Test, ARisingCactusStopsUnderTheBossAndCostsAHitOnlyWhenNotHurt) {
    arena();
    frames(1);
    auto* c = cactus_at(boss->x + 32, floor_top - 96);
    c->user_event(boss12_cactus::ev_thrust_cactus);
    const int n = frames_until([&] { return boss->boss_health < 4; }, 120);
    ASSERT_LT(n, 120);
    EXPECT_TRUE(boss->hurt);
    EXPECT_FALSE(c->fall);
    frames(19);
    EXPECT_NEAR(c->y, c->origin_y, 1e-6) << "back at its place";
    frames(2);
    EXPECT_FALSE(c->go) << "re-armed 19.2 steps after the return began";
    c->user_event(boss12_cactus::ev_thrust_cactus);
    frames_until([&] { return !c->fall; }, 120);
    EXPECT_EQ(boss->boss_health, 3) << "a second cactus within the 60 hurt steps costs nothing";
}

TEST_F(K3Boss12Test, ACactusBesideTheBossRises256AndComesBack) {
    arena();
    auto* c = cactus_at(700, floor_top - 96);
    c->user_event(boss12_cactus::ev_thrust_cactus);
    frames_until([&] { return !c->fall; }, 200);
    EXPECT_EQ(c->y, c->origin_y - 256);
    frames(12 + 19);
    EXPECT_NEAR(c->y, c->origin_y, 1e-6);
    EXPECT_EQ(boss->boss_health, 4);
}

TEST_F(K3Boss12Test, AtItsLastPointItNeverStopsAndDropsEvery48Steps) {
    arena();
    boss->boss_health = 1;
    boss->alarm[boss12::al_drop] = 1;
    frames(1);
    EXPECT_EQ(count<boss12_bomb>(), 1);
    frames(48);
    EXPECT_EQ(count<boss12_bomb>(), 2);
    EXPECT_FALSE(boss->stopped);
    EXPECT_NE(boss->hspeed, 0);
}

TEST_F(K3Boss12Test, TheDefeatRemovesTheBombsMovesTheKeyTo1536AndSinksTheCacti) {
    arena();
    auto* c = cactus_at(700, floor_top - 96);
    w->create_on_layer<boss12_bomb>(100, 1300, "Instances");
    boss->boss_health = 1;
    boss->take_hit();
    EXPECT_EQ(count<boss12_bomb>(), 0);
    EXPECT_EQ(count<boss12>(), 0);
    ASSERT_EQ(count<boss12_dead>(), 1);
    frames(61);
    ASSERT_EQ(count<key>(), 1);
    frames(20);
    EXPECT_NEAR(w->first<key>()->y, 1536, 9) << "down to its line, hovering";
    EXPECT_TRUE(c->hide);
    frames(120 + 18);
    EXPECT_NEAR(c->y, c->origin_y + 64, 1e-6);
}

TEST_F(K3Boss12Test, ABombOffTheViewExplodesWithoutSoundAndStillThrustsACactus) {
    arena();
    auto* c = cactus_at(300, 1000);
    auto* b = w->create_on_layer<boss12_bomb>(316, 900, "Instances");
    b->vspeed = 16 * speed_unit;
    w->audio().clear_calls();
    ASSERT_LT(frames_until([&] { return count<boss12_explosion>() > 0; }, 300), 300);
    EXPECT_FALSE(enemy::on_screen(*w->first<boss12_explosion>()));
    EXPECT_EQ(played("explosion"), 0);
    frames(1);
    EXPECT_TRUE(c->go);
}

} // namespace
