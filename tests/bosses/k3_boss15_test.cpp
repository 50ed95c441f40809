// The walking submarine of the third game: health, pace and shot period by mode, and no shot before the
// fight; the shot inside its boundaries only, its wind-up, launch and stand; the torpedo passing through
// the boss until it is armed, then costing a hit with its explosion; one hit for two blasts within 60 steps,
// a blast before the fight too; the turn 32 px short of a wall and the hop above the floor line; hearts
// behind it every 90 steps; smoke below four health; the mine; the corpse that takes every torpedo out,
// shakes with eight blasts and bursts at 150 steps into 18 pieces and the key; and its arena, which holds
// no hole blocks and which a hero who stands still never wins.
#include "arena_replay.h"
#include "frame_fixture.h"

#include "bosses/boss15.h"
#include "bosses/boss8_heart.h"
#include "level/key.h"
#include "objects/explosions.h"
#include "shared/button_block.h"
#include "shared/speed_units.h"
#include "shell/bubble.h"
#include "shell/puff.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 14 * 32;

class K3Boss15Test : public BossTest {
  protected:
    boss15* boss = nullptr;
    // A floor with walls at both ends and the shoot boundaries at 320 and 1000.
    void arena(bool hard = false, double boss_x = 640) {
        global.hard_mode = hard;
        std::vector<std::string> rows = test::floor_rows(44, 17, 3);
        for (std::string& r : rows)
            r[0] = r[1] = r[42] = r[43] = '#';
        load("Level150", rows,
             placed("boss_boundary_left", 320, 416) + "," + placed("boss_boundary_right", 1000, 416));
        boss = w->create_on_layer<boss15>(boss_x, floor_top - 127, "Instances");
    }
    void start_fight() {
        boss->user_event(boss_frame::ev_start_boss_fight);
        frames(12);
        ASSERT_TRUE(boss->go);
    }
    // The steps until the next torpedo leaves the tube.
    int until_launch(int limit = 800) {
        return frames_until([&] { return count<boss15_torpedo>() > 0; }, limit);
    }
    explosion* blast_on_boss() {
        return w->create_on_layer<explosion>(boss->x + 72 - 80, boss->y + 64 - 80, "Instances");
    }
};

TEST_F(K3Boss15Test, HealthPaceAndShotPeriodByModeAndNoShotBeforeTheFight) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        arena(hard);
        EXPECT_EQ(boss->boss_health, hard ? 8 : 6);
        frames(400);
        EXPECT_EQ(count<boss15_torpedo>(), 0) << "its first picture is no walking one";
        EXPECT_FALSE(boss->shooting);
        EXPECT_DOUBLE_EQ(boss->walk_speed, hard ? 4 : 6);
        start_fight();
        const double x0 = boss->x;
        frames(10);
        EXPECT_NEAR(x0 - boss->x, 10 * (hard ? 4 : 6) * speed_unit, 1e-6) << "walking left";
        EXPECT_EQ(looped("k3_boss_theme"), 1);
        // The check re-armed at 300 steps runs again every 0.1 + health x 60 steps.
        EXPECT_NEAR(boss->alarm[boss15::al_shot_check], 300 + (hard ? 480.1 : 360.1) - 422, 1.0);
        boss->boss_health = 1;
        frames(1);
        EXPECT_DOUBLE_EQ(boss->walk_speed, 11) << "recomputed every step";
    }
}

TEST_F(K3Boss15Test, TheShotWindsUpLaunchesAndStandsAndNeedsTheBossInsideItsBoundaries) {
    arena();
    start_fight();
    boss->alarm[boss15::al_shot_check] = 1;
    frames(1);
    EXPECT_TRUE(boss->shooting);
    EXPECT_EQ(boss->sprite_index, boss->pics.idle_left);
    EXPECT_EQ(boss->hspeed, 0);
    EXPECT_NEAR(boss->alarm[boss15::al_shot_check], 360.1, 1.0);
    ASSERT_EQ(until_launch(), 36) << "36 steps of wind-up";
    frames(1);
    const boss15_torpedo* t = w->first<boss15_torpedo>();
    EXPECT_EQ(played("cannon"), 1);
    EXPECT_EQ(boss->sprite_index, boss->pics.shoot_left);
    EXPECT_EQ(t->depth, boss->depth - 1);
    EXPECT_EQ(boss->mask->depth, boss->depth - 2);
    EXPECT_NEAR(t->hspeed, -2.5, 1e-9);
    EXPECT_NEAR(t->image_angle, 90, 1e-9);
    const double stood = boss->x;
    frames(130);
    EXPECT_TRUE(boss->shooting);
    frames(2);
    EXPECT_FALSE(boss->shooting) << "132 steps after the launch";
    frames(2);
    EXPECT_LT(boss->x, stood);
    // Outside its boundaries (x not above 320) a check fails and waits a full period.
    boss->x = 320;
    boss->alarm[boss15::al_shot_check] = 1;
    frames(1);
    EXPECT_FALSE(boss->shooting);
}

TEST_F(K3Boss15Test, ATorpedoPassesThroughUntilArmedThenItsBlastCostsAHit) {
    arena();
    hero_at(1200, floor_top);
    start_fight();
    auto* t = w->create_on_layer<boss15_torpedo>(boss->x + 40, boss->y + 86, "Instances");
    t->motion_set(0, 0);
    frames(83);
    EXPECT_FALSE(t->dead) << "it passes through the boss for 84 steps";
    EXPECT_EQ(boss->boss_health, 6);
    t->x = boss->x + 72;
    t->y = boss->y + 86;
    frames(2);
    EXPECT_TRUE(t->can_hit_boss);
    EXPECT_TRUE(t->dead);
    frames_until([&] { return boss->hurt; }, 12);
    EXPECT_EQ(boss->boss_health, 5);
    EXPECT_EQ(played("explosion"), 1);
    EXPECT_EQ(played("boss_hurt"), 1);
    EXPECT_EQ(boss->sprite_index, boss->pics.hurt_left);
    EXPECT_NEAR(boss->vspeed, -50 * speed_unit, 1e-9) << "a hop";
}

TEST_F(K3Boss15Test, TwoBlastsWithinSixtyStepsCostOneHitAndABlastBeforeTheFightCounts) {
    arena();
    frames(1);
    blast_on_boss();
    frames(1);
    EXPECT_EQ(boss->boss_health, 5) << "the hit does not ask for the fight";
    EXPECT_TRUE(boss->invincible);
    const int landed = frames_until([&] { return !boss->hurt; }, 60);
    ASSERT_LT(landed, 58) << "the hop lands first";
    EXPECT_NEAR(boss->y, boss->starting_y, 0.5) << "back on its floor line";
    EXPECT_EQ(played("big_thud"), 1);
    blast_on_boss();
    frames(1);
    EXPECT_EQ(boss->boss_health, 5) << "still invincible";
    frames(60);
    EXPECT_FALSE(boss->invincible);
    blast_on_boss();
    frames(1);
    EXPECT_EQ(boss->boss_health, 4);
}

TEST_F(K3Boss15Test, ItTurnsThirtyTwoPixelsShortOfAWallWithItsTurnAnimation) {
    arena(false, 2 * 32 + 40);
    start_fight();
    const int n = frames_until([&] { return !boss->face_left; }, 200);
    ASSERT_LT(n, 200);
    EXPECT_EQ(boss->box().left - 32, 63) << "the wall's last column, 32 px ahead of its box";
    EXPECT_EQ(boss->sprite_index, boss->pics.turn_to_right);
    frames(1);
    EXPECT_EQ(boss->hspeed, 0) << "still while the turn shows";
    frames_until([&] { return boss->walking(); }, 60);
    EXPECT_EQ(boss->sprite_index, boss->walker_pics.walk_right);
    frames(1);
    EXPECT_GT(boss->hspeed, 0);
}

TEST_F(K3Boss15Test, AHeartRisesBehindItEveryNinetyStepsWhileItFightsUnhurt) {
    arena();
    frames(120);
    EXPECT_EQ(count<boss8_heart>() + count<bubble>(), 0) << "nothing before the fight";
    start_fight();
    const int n = frames_until([&] { return count<boss8_heart>() + count<bubble>() > 0; }, 100);
    ASSERT_LT(n, 100);
    rt::Entity* h = w->first<boss8_heart>();
    if (!h) h = w->first<bubble>();
    EXPECT_NEAR(h->x, boss->x + 72 - 19 + 80, 3) << "behind a boss that faces left";
    EXPECT_LE(h->vspeed, -10 * speed_unit);
    EXPECT_GE(h->vspeed, -20 * speed_unit);
    if (auto* heart = h->as<boss8_heart>()) {
        EXPECT_TRUE(heart->released);
    }
    // Hurt and hopping, the release that falls due lets nothing out.
    const int before = count<boss8_heart>() + count<bubble>();
    blast_on_boss();
    frames(1);
    ASSERT_TRUE(boss->hurt);
    boss->alarm[boss15::al_release] = 1;
    frames(2);
    EXPECT_EQ(count<boss8_heart>() + count<bubble>(), before) << "none while hurt";
    EXPECT_NEAR(boss->alarm[boss15::al_release], 89, 1) << "the next one 90 steps on";
}

TEST_F(K3Boss15Test, BelowFourHealthItSmokes) {
    arena();
    start_fight();
    frames(30);
    EXPECT_EQ(count<puff>(), 0);
    boss->boss_health = 3;
    frames(13);
    EXPECT_EQ(count<puff>(), 6);
}

TEST_F(K3Boss15Test, AMineSpringsUnderACeilingAndExplodesSixStepsLater) {
    std::vector<std::string> rows = test::floor_rows(20, 12, 2);
    rows[2] = std::string(20, '#');
    load("Level150", rows, placed("boss15_mine", 320, 4 * 32, R"({"path_string":"U3","move_speed":0.1})"));
    boss15_mine* m = w->first<boss15_mine>();
    EXPECT_DOUBLE_EQ(m->move_speed, 0.1) << "no hard-mode factor";
    const int n = frames_until([&] { return m->springing; }, 120);
    ASSERT_LT(n, 120);
    EXPECT_TRUE(m->dead);
    EXPECT_EQ(played("balloon_pop"), 1);
    frames(5);
    EXPECT_EQ(count<explosion>(), 0);
    frames(1);
    EXPECT_EQ(count<boss15_mine>(), 0);
    EXPECT_EQ(count<explosion>(), 1);
}

TEST_F(K3Boss15Test, TheCorpseTakesEveryTorpedoOutBlastsEightTimesAndBurstsAtOneHundredAndFifty) {
    arena();
    start_fight();
    boss->boss_health = 1;
    blast_on_boss();
    frames(1);
    EXPECT_TRUE(boss->dead);
    EXPECT_NEAR(boss->gravity_speed, 24 * speed_unit, 1e-9);
    EXPECT_GE(played("boss_hurt"), 1);
    // Just before it lands: one torpedo in flight, and one counting down to its blast.
    frames_until([&] { return boss->vspeed > 0 && boss->y > boss->starting_y - 12; }, 200);
    w->create_on_layer<boss15_torpedo>(900, 200, "Instances");
    w->create_on_layer<boss15_torpedo>(1000, 200, "Instances")->user_event(homing_shot::ev_burst);
    const int n = frames_until([&] { return count<boss15>() == 0; }, 20);
    ASSERT_LT(n, 6) << "it lands as its corpse";
    EXPECT_EQ(count<boss15_torpedo>(), 0) << "no torpedo outlives the defeat";
    EXPECT_EQ(count<boss15_mask>(), 0);
    ASSERT_EQ(count<boss15_dead>(), 1);
    boss15_dead* c = w->first<boss15_dead>();
    w->audio().clear_calls();
    frames(12);
    EXPECT_EQ(count<boss15_dead_explosion>(), 1);
    EXPECT_EQ(played("explosion"), 1);
    frames(138 - 12);
    EXPECT_EQ(c->blasts, 8);
    EXPECT_TRUE(c->flash_white);
    EXPECT_EQ(count<explosion>(), 0)
        << "no torpedo went off after the defeat, and the corpse's blasts are pictures";
    frames(11);
    EXPECT_EQ(count<boss15_dead>(), 1);
    frames(1);
    EXPECT_EQ(count<boss15_dead>(), 0);
    EXPECT_EQ(count<boss15_gibs>(), 18);
    ASSERT_EQ(count<key>(), 1);
    for (boss15_gibs* g : w->all<boss15_gibs>()) {
        EXPECT_GE(g->gravity_speed, 14);
        EXPECT_LE(g->gravity_speed, 24);
        EXPECT_GE(g->alarm[boss_gib::al_times_up], 60);
        EXPECT_LE(g->alarm[boss_gib::al_times_up], 150);
    }
}

// The boss stops for good over an open hole: its arena has none.
TEST(K3Boss15Arena, TheArenaHoldsNoHoleBlocks) {
    const std::string room = read_text("data/rooms/Level150.json");
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(room.find("button_block"), std::string::npos);
    EXPECT_EQ(room.find("boss_hole_sensor"), std::string::npos);
}

// A hero who pages through the talk and then stays in the foxhole never beats the boss.
TEST(K3Boss15Arena, StandingStillNeverWins) {
    std::string script = "30 press space\n34 release space\n";
    for (int f = 150; f < 2000; f += 12)
        script += std::to_string(f) + " press space\n" + std::to_string(f + 3) + " release space\n";
    const ArenaRun a{"Level150", "boss15", "boss15_dead", false, 0, 0, 0, 0, ""};
    Watch seen;
    test::ReplayResult r = test::run_replay(arena_replay(a, script, 20000, seen));
    ASSERT_TRUE(r.entered);
    EXPECT_TRUE(seen.fought);
    EXPECT_EQ(seen.hits, 0);
    EXPECT_FALSE(seen.corpse_seen);
    EXPECT_EQ(r.world->room_name(), "Level150");
}

} // namespace
