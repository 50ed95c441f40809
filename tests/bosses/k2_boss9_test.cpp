// The leg bucket of the second game: health by mode and a silent first landing, the first decision 42
// steps into the fight; the hop, its flight and its thudding landing; the throw of two big legs, one to
// each side, and the hop 96 steps after the command; a marker reached in mid-air stops the flight and the
// landing slides it onto the marker; only boulders hurt it, once until it lands; the corpse that rolls to
// the sink and leaves a resting key, and the key that comes even when there is no sink to meet.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss9.h"
#include "bosses/boss9_turn.h"
#include "bosses/boss_button.h"
#include "hazards/boulders.h"
#include "level/key.h"
#include "player/camera.h"
#include "shared/speed_units.h"
#include "shell/global_controller.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 28 * 32;
constexpr double boss_y = floor_top - 112;

class K2Boss9Test : public BossTest {
  protected:
    boss9* boss = nullptr;
    // A wide floor; the markers far apart unless a case places its own; a sink at x 1200 unless told.
    void arena(const std::string& extra = "", bool sink = true, double boss_x = 600) {
        std::string objects = placed("boss_button", 64, floor_top - 32, R"({"button_number":1,"boss":9})");
        if (sink) objects += "," + placed("boulder_kill", 1200, floor_top + 64);
        if (!extra.empty()) objects += "," + extra;
        load("Level90", test::floor_rows(60, 30, 2), objects);
        boss = w->create_on_layer<boss9>(boss_x, boss_y, "Instances");
        test::make_hero(*w, 100, 100); // left of it and high, still in the ground: no talk
    }
    void start_fight() {
        boss->user_event(boss_frame::ev_start_boss_fight);
        frames(13);
        ASSERT_TRUE(boss->go);
    }
    void drop_boulder_on_boss() {
        w->create<boulder>(boss->x + 56, boss->y + 56, 0);
        frames(1);
        for (boulder* b : w->all<boulder>().to_vector())
            b->destroy();
    }
    double shake() const { return w->first<camera>() ? w->first<camera>()->shakeValue : 0; }
};

TEST_F(K2Boss9Test, HealthByModeAndTheFightStartsWithASilentLandingAndDecides42StepsLater) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        EXPECT_EQ(boss->boss_health, hard ? 6 : 4);
        frames(100);
        EXPECT_EQ(boss->y, boss_y) << "still before the fight";
        start_fight();
        EXPECT_TRUE(boss->on_ground);
        EXPECT_FALSE(boss->no_thud);
        EXPECT_EQ(boss->sprite_index, boss->pics.stand_left);
        EXPECT_EQ(played("big_thud"), 0) << "the first landing is silent";
        EXPECT_EQ(looped("k2_boss_theme"), 1);
        // 42 steps after the landing (made on the fight's first step) a hop or a throw.
        const int n = frames_until(
            [&] {
                return boss->sprite_index == boss->pics.jump_left ||
                       boss->sprite_index == boss->pics.throw_left;
            },
            100);
        EXPECT_EQ(n, 41);
    }
}

TEST_F(K2Boss9Test, AHopTakesOffAfterSixStepsAndItsLandingThuds) {
    arena();
    start_fight();
    boss->user_event(boss9::ev_hop);
    EXPECT_EQ(boss->sprite_index, boss->pics.jump_left);
    frames(5);
    EXPECT_EQ(boss->hspeed, 0);
    frames(1);
    EXPECT_NEAR(boss->hspeed, -23.5 * speed_unit, 1e-9);
    EXPECT_NEAR(boss->vspeed, -70 * speed_unit, 1e-9);
    const double x0 = boss->x;
    const int flight =
        frames_until([&] { return boss->on_ground && boss->y == boss_y && boss->hspeed == 0; });
    EXPECT_GT(flight, 50);
    EXPECT_LT(flight, 70);
    EXPECT_LT(boss->x, x0 - 200);
    EXPECT_EQ(boss->sprite_index, boss->pics.land_left);
    EXPECT_EQ(played("big_thud"), 1);
    EXPECT_NEAR(shake(), 0.8, 0.11);
    EXPECT_EQ(controller->rumble_name, "Big Thud Right") << "the hero is not right of it";
    EXPECT_EQ(boss->alarm[boss9::al_decide], 42);
    // A hop command in the air does nothing.
    boss->on_ground = false;
    boss->user_event(boss9::ev_hop);
    EXPECT_EQ(boss->alarm[boss9::al_take_off], -1);
}

TEST_F(K2Boss9Test, AThrowSendsABigLegToEachSideAndHopsNinetySixStepsAfterTheCommand) {
    arena();
    start_fight();
    boss->face_left = false;
    boss->user_event(boss9::ev_throw);
    EXPECT_TRUE(boss->shoot);
    EXPECT_EQ(boss->sprite_index, boss->pics.throw_right);
    boss->user_event(boss9::ev_throw); // refused while one is under way
    frames(6);
    ASSERT_EQ(count<big_chicken_leg>(), 2);
    EXPECT_EQ(played("sausage_shot"), 1);
    auto legs = w->all<big_chicken_leg>().to_vector();
    std::sort(legs.begin(), legs.end(), [](auto* a, auto* b) { return a->x < b->x; });
    // Made last step at their places, then moved across at 8 from their first step.
    EXPECT_NEAR(legs[0]->x, boss->x + 56 - 56, 2);
    EXPECT_NEAR(legs[1]->x, boss->x + 56 - 12, 2);
    EXPECT_EQ(legs[0]->depth, boss->depth + 1);
    const double y0 = legs[0]->y;
    frames(30);
    EXPECT_LT(legs[0]->y, y0) << "they arc up";
    const int n = frames_until([&] { return count<big_chicken_leg>() == 0; }, 200);
    EXPECT_LT(n, 200) << "and splat where they come down";
    frames_until([&] { return !boss->shoot; }, 200);
    EXPECT_EQ(boss->sprite_index, boss->pics.jump_right) << "the hop right after the throw";
}

TEST_F(K2Boss9Test, BigLegsFallTheSameInSpace) {
    arena();
    global.stage_type = "Space";
    auto* leg = w->create<big_chicken_leg>(100, 100, 0);
    leg->sprite_index = rt::sprites().find("big_chicken_leg_left");
    leg->vspeed = 0;
    frames(1);
    EXPECT_NEAR(leg->vspeed, 2 * speed_unit * step_unit, 1e-9);
    EXPECT_NEAR(leg->hspeed, -8 * speed_unit, 1e-9);
}

TEST_F(K2Boss9Test, AMarkerReachedInMidAirStopsTheFlightAndTheLandingSlidesOntoIt) {
    arena(placed("boss9_turn_right", 400, floor_top - 320));
    start_fight();
    boss->user_event(boss9::ev_hop);
    const int n = frames_until([&] { return !boss->face_left; }, 100);
    ASSERT_LT(n, 100);
    EXPECT_EQ(boss->sprite_index, boss->pics.turn);
    EXPECT_EQ(boss->hspeed, 0);
    EXPECT_TRUE(boss->adjust_position);
    EXPECT_NEAR(boss->adjust_x, 400 + 16 - 56, 1e-9);
    frames(12);
    EXPECT_EQ(boss->sprite_index, boss->pics.stand_right);
    frames_until([&] { return boss->on_ground; }, 100);
    frames(18);
    EXPECT_NEAR(boss->x, 400 + 16 - 56, 1e-6) << "centred on the marker";
    EXPECT_FALSE(boss->adjust_position);
}

TEST_F(K2Boss9Test, OnlyABoulderHurtsItAndOnceUntilItLands) {
    arena();
    start_fight();
    // A member of the hazards is no hit.
    w->create_on_layer<frame_fixture_spikes>(boss->x + 40, boss->y + 40, "Instances");
    frames(1);
    EXPECT_EQ(boss->boss_health, 4);
    for (frame_fixture_spikes* s : w->all<frame_fixture_spikes>().to_vector())
        s->destroy();
    drop_boulder_on_boss();
    EXPECT_EQ(boss->boss_health, 3);
    EXPECT_TRUE(boss->hurt);
    EXPECT_EQ(count<boulder_possums>(), 5);
    EXPECT_EQ(played("boss_hurt"), 1);
    EXPECT_NEAR(shake(), 1.2, 0.11);
    EXPECT_EQ(boss->sprite_index, boss->pics.hurt_left);
    EXPECT_EQ(boss->alarm[boss9::al_decide], 24) << "24 steps after a hit taken standing";
    drop_boulder_on_boss();
    EXPECT_EQ(boss->boss_health, 3) << "no second hit before it lands";
    boss->user_event(boss9::ev_hop);
    frames_until([&] { return !boss->hurt; }, 200);
    drop_boulder_on_boss();
    EXPECT_EQ(boss->boss_health, 2);
}

TEST_F(K2Boss9Test, ABoulderBeforeTheFightCostsAHitAndNothingIsThrown) {
    arena();
    drop_boulder_on_boss();
    EXPECT_EQ(boss->boss_health, 3);
    frames(400);
    EXPECT_EQ(count<big_chicken_leg>(), 0);
    EXPECT_EQ(boss->y, boss_y);
}

TEST_F(K2Boss9Test, TheCorpseRollsToTheSinkAndLeavesAKeyThatRestsAtY832) {
    arena();
    start_fight();
    boss->boss_health = 1;
    const double bx = boss->x, by = boss->y;
    drop_boulder_on_boss();
    EXPECT_EQ(count<boss9>(), 0);
    ASSERT_EQ(count<boss9_dead>(), 1);
    boss9_dead* corpse = w->first<boss9_dead>();
    EXPECT_NEAR(corpse->x, bx + 56, 2) << "made at the boss's middle";
    EXPECT_NEAR(corpse->starting_y, by, 1e-9);
    EXPECT_NEAR(corpse->x_target, 1216, 1e-9);
    EXPECT_TRUE(w->first<boss_button>()->hide) << "the buttons sink";
    EXPECT_TRUE(std::any_of(w->audio().calls().begin(), w->audio().calls().end(),
                            [](const auto& c) { return c.op == "stop" && c.name == "k2_boss_theme"; }));
    const double x0 = corpse->x;
    frames(10);
    EXPECT_NEAR(corpse->x - x0, 10 * 10 * speed_unit, 1e-6) << "1.75 px a step toward the sink";
    EXPECT_NEAR(corpse->y, corpse->starting_y, 1) << "on the floor line";
    const int n = frames_until([&] { return count<key>() > 0; }, 1000);
    ASSERT_LT(n, 1000);
    EXPECT_EQ(count<boss9_dead>(), 0);
    key* k = w->first<key>();
    EXPECT_EQ(k->x, 1216);
    EXPECT_FALSE(k->hover_movement);
    EXPECT_EQ(k->key_number, 0);
    EXPECT_EQ(played("explosion"), 1);
    frames(60);
    EXPECT_NEAR(k->y, 832, 1e-6) << "at rest, never bobbing";
}

TEST_F(K2Boss9Test, ItsPiecesShowTheLeftLegRisingAndTheRightLegFalling) {
    arena();
    auto* g = w->create<boss9_gibs>(300, 300, 0);
    g->vspeed = -5;
    frames(1);
    EXPECT_EQ(g->sprite_index, rt::sprites().find("chicken_leg_left"));
    frames_until([&] { return g->vspeed > 0; }, 100);
    frames(1);
    EXPECT_EQ(g->sprite_index, rt::sprites().find("chicken_leg_right"));
}

// The key always comes: a room with no sink, or a sink the corpse falls past.
TEST_F(K2Boss9Test, WithNoSinkToMeetTheCorpseLeavesTheKeyAllTheSame) {
    for (const bool sink_aside : {false, true}) {
        SCOPED_TRACE(sink_aside ? "a sink it falls past" : "no sink");
        fresh();
        // The sink lies 300 px under the floor line and off the corpse's drop.
        arena(sink_aside ? placed("boulder_kill", 1200, floor_top + 300) : "", false);
        start_fight();
        boss->boss_health = 1;
        drop_boulder_on_boss();
        ASSERT_EQ(count<boss9_dead>(), 1);
        boss9_dead* corpse = w->first<boss9_dead>();
        if (sink_aside) corpse->x_target = 900; // drops far from the sink
        const int n = frames_until([&] { return count<key>() > 0; }, 1500);
        ASSERT_LT(n, 1500);
        EXPECT_EQ(count<boss9_dead>(), 0);
        frames(30);
        EXPECT_NEAR(w->first<key>()->y, 832, 1e-6);
    }
}

} // namespace
