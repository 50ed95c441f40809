// The Factory's boss: swoops to the far perch at the start and after every hit, fires cannon balls from
// its perch faster with every hit, is hurt only by explosions and not again before the top of its next
// arc, takes 5 hits in either mode and leaves a corpse that bursts into plates and cogs with the key. In
// its arena the boss button drops the cranes' barrels, switches the fans, the conveyors and its own side,
// and a defeat leaves it down for good.
#include "boss3_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss_boundaries.h"
#include "bosses/boss_button.h"
#include "level/key.h"
#include "objects/conveyors.h"
#include "objects/fan_area.h"
#include "shared/speed_units.h"

namespace boss_test {
namespace {

TEST_F(Boss3Test, TheFirstSwoopTakesItToTheRightPerchOverTheArcIn66Frames) {
    arena();
    const long start = w->frame_number();
    double top = 1e9;
    frames_until([&] {
        top = std::min(top, double(boss->y));
        return !boss->left && w->frame_number() - start > 6 + 66;
    });
    until_perched();
    EXPECT_TRUE(boss->left) << "perched on the right, facing left";
    EXPECT_EQ(boss->x, perch_right);
    EXPECT_EQ(boss->y, perch_y);
    EXPECT_EQ(top, arc_top);
    EXPECT_EQ(boss->sprite_index, rt::sprites().find("k4_boss3_idle_left"));
}

// Its perches are links to the arena's markers: a marker gone before the swoop leaves the boss where it
// is, never gliding toward a removed entity.
TEST_F(Boss3Test, WithItsPerchMarkersGoneTheSwoopStaysPut) {
    arena(false);
    w->first<boss_boundary_left>()->destroy();
    w->first<boss_boundary_right>()->destroy();
    frames(1);
    boss->user_event(boss_frame::ev_start_boss_fight);
    frames(12 + 80);
    EXPECT_TRUE(boss->go);
    EXPECT_EQ(boss->x, 400);
    EXPECT_EQ(boss->y, perch_y);
}

TEST_F(Boss3Test, FromItsPerchItFiresBallsAcrossTheArenaWithSmoke) {
    arena();
    until_perched();
    const int shots = played("cannon");
    frames_until([&] { return played("cannon") > shots; }, 200);
    cannon_ball* ball = w->first<cannon_ball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->sprite_index, rt::sprites().find("cannon_ball_left"));
    EXPECT_LT(ball->hspeed, 0);
    EXPECT_NEAR(ball->x, boss->x + 62 - 20 * speed_unit, 1e-9);
    EXPECT_EQ(ball->depth, boss->depth - 1);
}

TEST_F(Boss3Test, OnlyAnExplosionHurtsIt) {
    arena();
    until_perched();
    // Its own balls, a hanging barrel and a plain hazard pass without effect.
    auto* ball = w->create<cannon_ball>(boss->x + 80, boss->y + 80, 0);
    ball->hspeed = 0;
    w->create<boss6_barrel>(boss->x + 60, boss->y + 20, 0);
    w->create<frame_fixture_spikes>(boss->x + 60, boss->y + 60, 0);
    w->run_frames(3);
    EXPECT_EQ(boss->boss_health, 5);
    blast_on_boss();
    w->frame();
    EXPECT_EQ(boss->boss_health, 4);
    EXPECT_TRUE(boss->flash_white);
    EXPECT_EQ(played("boss_hurt"), 1);
}

TEST_F(Boss3Test, AfterAHitItWaits60FramesSwoopsToTheOtherSideAndIsSafeUntilTheTopOfTheArc) {
    arena();
    until_perched();
    blast_on_boss();
    w->frame();
    ASSERT_TRUE(boss->hurt);
    EXPECT_EQ(boss->sprite_index, rt::sprites().find("k4_boss3_hurt_left"));
    const long hit = w->frame_number();
    w->run_frames(40);
    blast_on_boss();
    w->frame();
    EXPECT_EQ(boss->boss_health, 4) << "no second hit while hurt";
    frames_until([&] { return !boss->hurt; }, 200);
    EXPECT_EQ(w->frame_number() - hit, 60 + 36) << "safe until the top of its arc";
    until_perched();
    EXPECT_EQ(w->frame_number() - hit, 60 + 66);
    EXPECT_FALSE(boss->left);
    EXPECT_EQ(boss->x, perch_left);
    EXPECT_EQ(boss->y, perch_y);
}

TEST_F(Boss3Test, EveryHitQuickensItsFireAndHardModeChangesNothing) {
    for (const bool hard : {false, true}) {
        fresh();
        global.hard_mode = hard;
        arena();
        EXPECT_EQ(boss->boss_health, 5);
        until_perched();
        // 2.2, 1.75, 1.3, 0.85 and 0.4 seconds between shots.
        for (const long expected : {132L, 105L, 78L, 51L, 24L}) {
            EXPECT_EQ(shot_interval(), expected)
                << (hard ? "hard" : "normal") << " at health " << boss->boss_health;
            if (boss->boss_health == 1) break;
            blast_on_boss();
            w->frame();
            until_perched();
        }
    }
}

TEST_F(Boss3Test, TheFifthHitLeavesACorpseThatBurstsIntoTenPiecesAndTheKey) {
    arena();
    until_perched();
    for (int i = 0; i < 4; ++i) {
        blast_on_boss();
        w->frame();
        until_perched();
    }
    frames_until([&] { return count<cannon_ball>() > 0; }, 200);
    ASSERT_GT(count<cannon_ball>(), 0);
    blast_on_boss();
    w->frame();
    EXPECT_FALSE(w->exists(boss));
    EXPECT_EQ(count<cannon_ball>(), 0) << "its shots in the air burst with it";
    k4_boss3_dead* c = w->first<k4_boss3_dead>();
    ASSERT_NE(c, nullptr);
    const double cx = c->x, cy = c->y;
    EXPECT_TRUE(w->first<boss_button>()->hide) << "the boss button sank";
    w->run_frames(60);
    key* k = w->first<key>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->x, cx + 96 - 16);
    EXPECT_EQ(k->y, cy + 96 - 16);
    EXPECT_EQ(count<k4_boss3_gibs>(), 10);
    EXPECT_EQ(count<k4_boss3_dead>(), 0);
}

TEST_F(Boss3Test, TheButtonDropsTheBarrelsSwitchesTheFansConveyorsAndItsSideAndComesBackArmed) {
    arena(false, placed("fan", 300, boss3_floor - 32, R"({"boss":true})") + "," +
                     placed("conveyor_left_area", 500, boss3_floor - 32));
    global.boss_dialog_read[3] = true; // no talk
    auto* button = w->first<boss_button>();
    ASSERT_TRUE(press_button());
    int falling = 0;
    for (boss6_barrel* b : w->all<boss6_barrel>())
        falling += b->can_fall;
    EXPECT_EQ(falling, 2) << "both cranes let go";
    for (boss6_barrel* b : w->all<boss6_barrel>().to_vector())
        b->destroy(); // before they reach the hero
    EXPECT_FALSE(w->first<fan>()->fan_on);
    w->run_frames(24);
    EXPECT_TRUE(button->left);
    EXPECT_EQ(button->x, 160);
    EXPECT_EQ(count<conveyor_left_area>(), 0);
    EXPECT_EQ(count<conveyor_right_area>(), 1);
    w->run_frames(60);
    EXPECT_FALSE(button->hide) << "armed again 84 frames after the press";
}

TEST_F(Boss3Test, APressWhileTheCraneLoadsDropsNothing) {
    arena(false);
    global.boss_dialog_read[3] = true;
    auto* button = w->first<boss_button>();
    hero_at(button->x - 40, boss3_floor);
    // The hero's emergence takes longer than the load: reload the cranes now.
    for (k4_boss3_crane* c : w->all<k4_boss3_crane>().to_vector())
        c->user_event(k4_boss3_crane::ev_load_crane_barrel);
    ASSERT_TRUE(walk_onto_button());
    EXPECT_TRUE(button->hide);
    for (boss6_barrel* b : w->all<boss6_barrel>())
        EXPECT_FALSE(b->can_fall);
}

TEST_F(Boss3Test, ADefeatJustAfterAPressLeavesTheButtonDownOnItsSide) {
    arena();
    // Empty cranes, so that no blast reaches the hero on the button.
    for (boss6_barrel* b : w->all<boss6_barrel>().to_vector())
        b->destroy();
    auto* button = w->first<boss_button>();
    ASSERT_TRUE(press_button());
    boss->boss_health = 1;
    boss->hurt = false;
    blast_on_boss();
    w->frame();
    ASSERT_FALSE(w->exists(boss));
    const double y_down = button->y;
    w->run_frames(200);
    EXPECT_FALSE(button->left) << "no side switch after the defeat";
    EXPECT_TRUE(button->hide) << "no raise after the defeat";
    EXPECT_GE(button->y, y_down) << "stays down";
    EXPECT_EQ(button->y, button->up_y + 32) << "sunk once, by the press, not again by the defeat";
}

} // namespace
} // namespace boss_test

namespace boss_test {
namespace {

TEST_F(Boss3Test, ItTalksInSevenParagraphsAndTheFatherNamesHimselfInTheFirst) {
    std::string rest_for_the_son;
    for (const bool possum : {false, true}) {
        fresh();
        global.possum_mode = possum;
        arena(false);
        hero_at(600, boss3_floor);
        frames_until([&] { return global.dialog_box_open; }, 100);
        dialog_box* box = w->first<dialog_box>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->character_1, possum ? "kibbet" : "kj");
        EXPECT_EQ(box->character_2, "k4_boss3");
        EXPECT_EQ(std::count(box->dialog_text.begin(), box->dialog_text.end(), '|'), 7);
        const std::string first = box->dialog_text.substr(0, box->dialog_text.find('|'));
        EXPECT_NE(first.find(possum ? "Kibbet" : "KJ"), std::string::npos) << first;
        const std::string rest = box->dialog_text.substr(box->dialog_text.find('|'));
        if (possum)
            EXPECT_EQ(rest, rest_for_the_son) << "the rest is the same";
        else
            rest_for_the_son = rest;
    }
}

} // namespace
} // namespace boss_test
