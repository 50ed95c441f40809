// Balloons, hatch balloons, their hatch and the generator: the bounces, bursts, regrowth, the hatch's
// releases and the ceilings and walls that burst a rising balloon.
#include "objects_fixture.h"

#include "objects/balloons.h"
#include "player/kibbet.h"
#include "shared/walls.h"
#include "shell/puff.h"

#include <algorithm>
#include <cmath>

namespace objects_test {
namespace {

// SetUp puts a hero in the room before each test. A test that calls fresh() must fetch k again
// with hero_on_floor(), as the loops below do.
class Balloons : public ObjectsTest {
  protected:
    kibbet* k = nullptr;
    void SetUp() override {
        ObjectsTest::SetUp();
        k = hero_on_floor();
    }
    // A balloon already showing its normal image, around the hero's body.
    balloon* balloon_on_hero() {
        auto* b = place<balloon>(k->x - 18, k->y - 30);
        EXPECT_TRUE(b->shows_normal());
        EXPECT_TRUE(b->box().overlaps(k->box()));
        return b;
    }
};

TEST_F(Balloons, TheBounceIsWrittenEveryFrameOfContactButItsEffectsOnceUntilTheBalloonHides) {
    balloon* b = balloon_on_hero();
    b->alarm[balloon::al_bob] = -1; // held still so the contact lasts
    k->can_double_jump = false;
    int frames_bounced = 0;
    for (int f = 0; f < 10; ++f) {
        // Speed and height are reset before each frame, so a negative vspeed afterwards can only
        // come from a bounce written in that frame, and the bounce can't carry the hero out of
        // contact.
        k->vspeed = 0;
        b->y = k->y - 30;
        w->frame();
        if (k->vspeed < 0) {
            ++frames_bounced;
            EXPECT_NEAR(k->vspeed, -56 * sa, 1e-9);
        }
    }
    EXPECT_EQ(frames_bounced, 6); // hidden from the sixth frame after the touch
    // Six frames wrote the bounce, but one pop and four puffs show that the burst itself ran once.
    EXPECT_EQ(played("balloon_pop"), 1);
    EXPECT_EQ(controller->rumble_name, "Balloon");
    EXPECT_TRUE(k->springing && k->can_double_jump);
    EXPECT_FALSE(k->big_spring);
    EXPECT_EQ(w->count<puff>(), 4);
}

TEST_F(Balloons, ATouchedBalloonIsWhiteThenGoneAndBouncesAgainOnceRegrown) {
    balloon* b = balloon_on_hero();
    w->frame();
    EXPECT_TRUE(b->flash_white && b->springing);
    // With the hero out of reach, the frames below measure one undisturbed cycle: hidden 6 frames
    // after the touch, springing cleared after 12, and reappearing after 12 + 120 = 132.
    k->x = 600; // away
    w->run_frames(6);
    EXPECT_FALSE(b->flash_white);
    EXPECT_EQ(b->sprite_index, rt::sprites().find("balloon_hidden"));
    w->run_frames(6);
    EXPECT_FALSE(b->springing);
    // Stopping at 119 and then running one more pins the regrowth to its exact frame.
    w->run_frames(119);
    EXPECT_EQ(b->sprite_index, rt::sprites().find("balloon_hidden"));
    w->run_frames(1);
    EXPECT_EQ(b->sprite_index, rt::sprites().find("balloon_appear"));
    // Still appearing: nothing bounces.
    k->x = b->x + 18;
    // The height is taken from the balloon again because a balloon without a path bobs, and the
    // hero has moved since the touch.
    k->y = b->y + 30;
    k->vspeed = 0;
    w->frame();
    // Gravity may already pull the hero down in this frame, so the check rules out upward speed
    // instead of expecting zero.
    EXPECT_GE(k->vspeed, 0);
    k->x = 600;
    frames_until([&] { return b->shows_normal(); }, 120);
    EXPECT_TRUE(b->shows_normal());
}

TEST_F(Balloons, RidingMomatoBouncesHigherThanRidingABurglarOrWalking) {
    struct Case {
        bool riding, burgy;
        double vspeed;
    };
    // Only riding without burgy gives 76; riding with burgy set falls back to the walking 56.
    for (const Case c : {Case{false, false, -56}, Case{true, false, -76}, Case{true, true, -56}}) {
        fresh();
        k = hero_on_floor();
        k->riding = c.riding;
        k->burgy = c.burgy;
        balloon_on_hero();
        w->frame();
        EXPECT_NEAR(k->vspeed, c.vspeed * sa, 1e-9);
    }
}

TEST_F(Balloons, ADeadOrExitingHeroIsNotBounced) {
    // Pass 0 sets dead and pass 1 sets exiting, each on a new hero, so either flag alone has to
    // prevent the bounce.
    for (int which = 0; which < 2; ++which) {
        fresh();
        k = hero_on_floor();
        (which ? k->exiting : k->dead) = true;
        balloon* b = balloon_on_hero();
        k->vspeed = 0;
        w->frame();
        EXPECT_FALSE(b->springing);
    }
}

TEST_F(Balloons, APathlessBalloonBobsEightPixelsOnceASecond) {
    auto* b = place<balloon>(600, 200);
    w->frame(); // alarm 5 runs one frame after creation
    w->run_frames(24);
    EXPECT_NEAR(b->y, 208, 1e-6);
    // The second reading comes 30 frames after the first, half of the 60-frame cycle, so the
    // balloon is back at its starting height.
    w->run_frames(30);
    EXPECT_NEAR(b->y, 200, 1e-6);
}

TEST_F(Balloons, ABalloonWithAPathFollowsItAfterItsDelayAndDoesNotBob) {
    fresh();
    k = hero_on_floor("Level12", R"({"type":"balloon","x":600,"y":200,
                                     "data":{"path_string":"R2|L2","move_speed":0.25,"delay":0.5}})");
    balloon* b = w->first<balloon>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->speed_tracker.get(), b); // its own tracker: riders get no speed from it
    // hero_on_floor ran the start-up frames; the path started 0.6 s after creation and moves 64 px in 30
    // frames, comes back and loops.
    double farthest = 0;
    double nearest = 1000;
    // One trip out and back takes 60 frames, so 150 cover a whole trip even if part of the start
    // delay is still left.
    for (int f = 0; f < 150; ++f) {
        w->frame();
        farthest = std::max(farthest, b->x - 600);
        // The nearest point counts only once the far end has been reached. Otherwise the starting
        // offset of 0 would pass the check without any return trip.
        if (farthest > 63) nearest = std::min(nearest, b->x - 600);
        EXPECT_DOUBLE_EQ(b->y, 200);
    }
    EXPECT_NEAR(farthest, 64, 1e-6);
    EXPECT_NEAR(nearest, 0, 1e-6);
}

TEST_F(Balloons, AHatchReleasesOneRisingBalloonPerFiringAndIgnoresFiringsForThirtyFrames) {
    for (bool hard : {false, true}) {
        fresh();
        k = hero_on_floor();
        global.hard_mode = hard;
        auto* h = place<balloon_hatch>(600, 416);
        h->user_event(balloon_hatch::ev_open_balloon_hatch);
        EXPECT_EQ(played("bounce"), 1);
        ASSERT_EQ(w->count<hatch_balloon>(), 1);
        hatch_balloon* b = w->first<hatch_balloon>();
        // The balloon's x is 32 px in from the hatch's x, less the 18 px that also line a balloon
        // up with the hero above: 614.
        EXPECT_DOUBLE_EQ(b->x, 600 + 32 - 18);
        EXPECT_DOUBLE_EQ(b->depth, h->depth + 1);
        EXPECT_NEAR(b->vspeed, -10 * sa * (hard ? 1.1 : 1), 1e-9);
        // The firing after 29 frames is ignored and the one after 30 is accepted, which fixes both
        // sides of the limit.
        w->run_frames(29);
        h->user_event(balloon_hatch::ev_open_balloon_hatch);
        EXPECT_EQ(w->count<hatch_balloon>(), 1); // too soon
        w->frame();
        h->user_event(balloon_hatch::ev_open_balloon_hatch);
        EXPECT_EQ(w->count<hatch_balloon>(), 2);
        // The balloons pass their own hatch and rise at a constant speed.
        const double y0 = b->y;
        w->run_frames(10);
        EXPECT_NEAR(b->y - y0, 10 * b->vspeed, 1e-6);
        EXPECT_FALSE(b->springing);
        // The global outlives this test's world, so hard mode is switched off again before other
        // code reads it.
        global.hard_mode = false;
    }
}

TEST_F(Balloons, AHatchBalloonBurstsOnACeilingOrAWallButNotOnAHatchAndIsNotReplaced) {
    struct Case {
        const char* what;
        bool bursts;
    };
    for (const Case c : {Case{"ceiling", true}, Case{"wall", true}, Case{"hatch", false}}) {
        SCOPED_TRACE(c.what);
        fresh();
        k = hero_on_floor();
        w->layer("Collisions")->set_tile(20, 5, 1); // a ceiling cell, bottom at y = 192
        // Column 20 starts at x = 20 * 32 = 640, so only the ceiling case rises under the tile; at
        // 800 the wall or hatch is the sole obstacle.
        auto* b = place<hatch_balloon>(c.what == std::string("ceiling") ? 640 : 800, 300);
        b->vspeed = -10 * sa;
        if (c.what == std::string("wall")) place<walls>(800, 270)->sprite_index = rt::sprites().find("crate");
        if (c.what == std::string("hatch")) place<balloon_hatch>(800, 270);
        frames_until([&] { return b->springing; }, 80);
        EXPECT_EQ(b->springing, c.bursts);
        if (!c.bursts) continue;
        if (c.what == std::string("ceiling")) {
            // The burst comes before the move: the top edge plus the coming step must reach the
            // ceiling's bottom. Rounding up a negative speed drops its fraction, so -3.5 would
            // count as -3.
            EXPECT_LE(b->bbox_top() + std::ceil(b->vspeed), 192);
        }
        EXPECT_EQ(played("balloon_pop"), 1); // in view
        w->run_frames(6);
        // Unlike a plain balloon, which hides and regrows, this one is removed from the world.
        EXPECT_EQ(w->count<hatch_balloon>(), 0);
        EXPECT_EQ(w->count<puff>(), 4);
    }
}

TEST_F(Balloons, AHatchBalloonBouncesTheHeroWhileItIsStillAppearing) {
    k->riding = true; // every rider bounces at the same speed off a hatch balloon
    auto* b = place<hatch_balloon>(k->x - 18, k->y - 30);
    // This guards the setup: if the balloon already showed its normal image, the bounce below
    // would say nothing about the appearing phase.
    ASSERT_FALSE(b->shows_normal());
    w->frame();
    EXPECT_NEAR(k->vspeed, -56 * sa, 1e-9);
    EXPECT_TRUE(b->springing && k->springing);
    EXPECT_EQ(controller->rumble_name, "Balloon");
}

TEST_F(Balloons, AGeneratorOnTriggerReleasesNothingOnItsTimer) {
    auto* g = place<balloon_generator>(600, 300);
    // With no delay given, the 0.1 s start offset alone remains: 0.1 * 60 = 6 frames.
    EXPECT_NEAR(g->alarm[balloon_generator::al_release], 6, 1e-9);
    g->on_trigger = true;
    w->run_frames(7);
    // The alarm runs out on the sixth frame and is set to 360; the seventh frame takes one off,
    // leaving 359. The timer therefore keeps its period even with on_trigger set.
    EXPECT_NEAR(g->alarm[balloon_generator::al_release], 360 - 1, 1e-9); // re-armed for the period
}

} // namespace
} // namespace objects_test
