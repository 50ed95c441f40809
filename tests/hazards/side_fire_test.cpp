// Side fires: the fire loop's gain by distance, heard whatever the order of creation, and the smoke's pulse.
#include "path_fixture.h"

#include "hazards/side_fires.h"
#include "level/stage_logic.h"
#include "player/hero.h"

namespace path_test {
namespace {

class SideFire : public PathTest {};

TEST(SideFireGain, FallsWithDistance) {
    EXPECT_DOUBLE_EQ(fire_gain(0), 1);
    EXPECT_DOUBLE_EQ(fire_gain(100), 0.8);
    EXPECT_DOUBLE_EQ(fire_gain(250), 0.5);
    EXPECT_DOUBLE_EQ(fire_gain(500), 0);
    EXPECT_DOUBLE_EQ(fire_gain(600), 0);
}

// The gain follows the hero's distance at every 12-frame update; with sound off no loop starts but the
// updates run.
TEST_F(SideFire, GainUpdatesEveryTwelveFrames) {
    for (bool sound_off : {false, true}) {
        SCOPED_TRACE(sound_off);
        w = test::make_world();
        SetUp();
        global.sound_disabled = sound_off;
        load(placed("side_fire", 800, 384));
        side_fire* f = w->first<side_fire>();
        EXPECT_EQ(w->audio().is_playing("fire"), !sound_off);
        rt::Entity* k = as_entity(hero_at(200));
        frames(12);
        const double d = rt::box_distance(f->box(), k->box());
        EXPECT_NEAR(w->audio().gain("fire"), fire_gain(d), 0.05);
        k->x = 700; // closing in: the next update raises the gain at once
        frames(12);
        const double near = rt::box_distance(f->box(), k->box());
        EXPECT_LT(near, d);
        EXPECT_NEAR(w->audio().gain("fire"), fire_gain(near), 0.02);
    }
}

// A fire placed before the stage controller is silenced by its stop-all and starts its loop again.
TEST_F(SideFire, TheLoopIsHeardWhateverTheOrderOfCreation) {
    load(placed("side_fire", 800, 384) + "," + placed("stage_logic", 0, 0) + "," +
         placed("start_point", 128, 480));
    w->frame();
    EXPECT_TRUE(w->audio().is_playing("fire"));
}

// Smoke: held at scale 1, then narrowing to 0.8 and back once a second.
TEST_F(SideFire, SmokeBreathes) {
    load(placed("side_fire_smoke", 800, 300));
    rt::Entity* s = w->all(rt::types().get("side_fire_smoke")).first();
    EXPECT_DOUBLE_EQ(s->image_alpha, 0.8);
    frames(30 + 27);
    EXPECT_NEAR(s->image_xscale, 0.8, 1e-9);
    frames(30);
    EXPECT_NEAR(s->image_xscale, 1, 1e-9);
    EXPECT_DOUBLE_EQ(s->image_yscale, 1);
}

} // namespace
} // namespace path_test
