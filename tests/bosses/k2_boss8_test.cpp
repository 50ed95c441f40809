// The heart boss of the second game: health and pace by mode; nothing released before its fight, even
// on a walking image; a heart every 30 steps while it walks, only small ones once the key is taken; the
// first key at its fixed place; the open hole it hangs over and drops through onto the pit's hazards,
// the hole closing under its throw and the new key at its landing; the defeat's corpse, its pieces and
// the key numbered 0.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss8.h"
#include "bosses/boss8_heart.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "shared/speed_units.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 14 * 32;
constexpr double hole_x = 320;

class K2Boss8Test : public BossTest {
  protected:
    boss8* boss = nullptr;
    // The key-hole room: a floor with a pit of four columns under four locked blocks (the first a hole
    // sensor), hazards at the pit's bottom, walls at both ends.
    void arena(double boss_x = 600) {
        std::vector<std::string> rows = test::floor_rows(30, 16, 2);
        for (std::string& r : rows) {
            r[0] = r[29] = '#';
        }
        for (int row = 14; row < 16; ++row)
            rows[row].replace(10, 4, "....");
        std::string placed;
        for (int i = 0; i < 4; ++i) {
            const std::string data =
                std::string(R"({"lock_number":1,"boss_hole_sensor":)") + (i == 0 ? "true" : "false") + "}";
            placed += boss_test::placed("locked_block", hole_x + 32 * i, floor_top, data) + ",";
        }
        placed += boss_test::placed("frame_fixture_spikes", hole_x + 16, floor_top + 32);
        load("Level80", rows, placed);
        boss = w->create_on_layer<boss8>(boss_x, floor_top - 47, "Instances");
    }
    void start_fight() {
        boss->user_event(boss_frame::ev_start_boss_fight);
        frames(13);
        ASSERT_TRUE(boss->go);
    }
    int hearts() const { return w->count<boss8_heart>(); }
    int small_hearts() const { return w->count<boss8_small_heart>(); }
};

TEST_F(K2Boss8Test, HealthAndPaceByModeAndNothingIsReleasedBeforeTheFight) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        EXPECT_EQ(boss->boss_health, hard ? 5 : 3);
        EXPECT_NEAR(boss->walk_speed, hard ? 14.4 : 12, 1e-9);
        // A walking image before the fight releases nothing.
        boss->sprite_index = boss->walker_pics.walk_left;
        frames(95);
        EXPECT_EQ(hearts() + small_hearts(), 0);
        start_fight();
        ASSERT_EQ(count<key>(), 1);
        EXPECT_EQ(w->first<key>()->x, 496);
        EXPECT_EQ(w->first<key>()->y, 672);
        EXPECT_EQ(w->first<key>()->key_number, 1);
        const double x0 = boss->x;
        frames(10);
        EXPECT_NEAR(x0 - boss->x, 10 * (hard ? 14.4 : 12) * speed_unit, 1e-6) << "walking left";
        EXPECT_EQ(looped("k2_boss_theme"), 1);
    }
}

TEST_F(K2Boss8Test, AHeartEveryThirtyStepsWhileWalkingAndOnlySmallOnesOnceTheKeyIsTaken) {
    arena();
    start_fight();
    frames(95); // released at 30, 60 and 90 steps; none has reached the ceiling yet
    EXPECT_EQ(hearts() + small_hearts(), 3);
    for (boss8_heart* h : w->all<boss8_heart>()) {
        EXPECT_TRUE(h->released);
        EXPECT_EQ(h->hspeed, 0);
        EXPECT_LE(h->vspeed, -10 * speed_unit);
        EXPECT_GE(h->vspeed, -20 * speed_unit);
    }
    // The key: the hole opens, every heart pops, and only small hearts follow.
    w->first<key>()->user_event(0);
    EXPECT_TRUE(boss->no_shoot);
    EXPECT_EQ(hearts(), 0);
    frames(300);
    EXPECT_EQ(hearts(), 0);
    EXPECT_GE(small_hearts(), 1);
}

TEST_F(K2Boss8Test, OverTheOpenHoleItHangsDropsOntoTheHazardsAndLandsOnTheClosedHole) {
    arena(hole_x + 200);
    start_fight();
    w->first<key>()->user_event(0); // the hole opens
    const int n = frames_until([&] { return boss->fall; }, 200);
    ASSERT_LT(n, 200) << "caught by the hole";
    EXPECT_EQ(boss->x, hole_x);
    EXPECT_EQ(played("boss_voice_e_high"), 1);
    const double hang_y = boss->y;
    frames(29);
    EXPECT_EQ(boss->y, hang_y) << "it hangs 30 steps";
    const int hit = frames_until([&] { return boss->hurt; }, 120);
    ASSERT_LT(hit, 120);
    EXPECT_EQ(boss->boss_health, 2);
    EXPECT_LT(boss->vspeed, 0) << "thrown up";
    EXPECT_EQ(played("boss_hurt"), 1);
    frames_until([&] { return boss->y < boss->starting_y; }, 120);
    frames(2);
    for (locked_block* b : w->all<locked_block>())
        EXPECT_NE(b->sprite_index, rt::sprites().find("button_block_open")) << "the hole closes under it";
    const int landed = frames_until([&] { return !boss->hurt; }, 400);
    ASSERT_LT(landed, 400);
    EXPECT_EQ(boss->y, boss->starting_y);
    EXPECT_FALSE(boss->no_shoot);
    EXPECT_EQ(played("big_thud"), 1);
    ASSERT_EQ(count<key>(), 1) << "a new key at the landing";
    const key* k = w->first<key>();
    EXPECT_EQ(k->y, 672);
    EXPECT_GE(k->x, 496 - 220);
    EXPECT_LE(k->x, 496 + 220);
}

TEST_F(K2Boss8Test, TheLastLandingLeavesTheCorpseWhichBurstsIntoTenPiecesAndTheExitKey) {
    arena(hole_x);
    start_fight();
    for (key* k : w->all<key>().to_vector())
        k->destroy();
    boss->boss_health = 1;
    boss->fall = true; // in the pit, where its gravity holds
    w->create_on_layer<frame_fixture_spikes>(boss->x + 8, boss->y + 16, "Instances");
    frames(1);
    for (frame_fixture_spikes* s : w->all<frame_fixture_spikes>().to_vector())
        if (s->y < floor_top) s->destroy();
    EXPECT_TRUE(boss->dead);
    EXPECT_NEAR(boss->gravity_speed, 24 * speed_unit, 1e-9);
    const int n = frames_until([&] { return count<boss8>() == 0; }, 900);
    ASSERT_LT(n, 900) << "it comes back down";
    EXPECT_EQ(count<key>(), 0) << "no new key at the last landing";
    ASSERT_EQ(count<boss8_dead>(), 1);
    boss8_dead* corpse = w->first<boss8_dead>();
    EXPECT_TRUE(corpse->flash_white);
    frames(60);
    EXPECT_EQ(count<boss8_dead>(), 0);
    EXPECT_EQ(count<boss8_gibs>(), 10);
    EXPECT_EQ(played("explosion"), 1);
    ASSERT_EQ(count<key>(), 1);
    EXPECT_EQ(w->first<key>()->key_number, 0);
}

} // namespace
