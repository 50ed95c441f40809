// Big bubbles, their generator and bouncy clouds: the silent burst under solids, the generator's two
// streams, and the cloud's bounce of the hero and of a story scene's hero.
#include "objects_fixture.h"

#include "objects/big_bubble.h"
#include "player/kibbet.h"
#include "shared/walls.h"
#include "shell/bubble.h"
#include "shell/puff.h"
#include "story/cutscene_actors.h"

#include <algorithm>
#include <cmath>

namespace objects_test {
namespace {

class BubblesClouds : public ObjectsTest {
  protected:
    kibbet* k = nullptr;
    void SetUp() override {
        ObjectsTest::SetUp();
        k = hero_on_floor();
    }
    big_bubble* floating_bubble(double x, double y) {
        auto* b = place<big_bubble>(x, y);
        frames_until([&] { return b->floating(); }, 120);
        EXPECT_TRUE(b->floating());
        b->vspeed = -6 * sa;
        return b;
    }
};

TEST_F(BubblesClouds, ABigBubbleBurstsSilentlyTheFrameItsNextMoveWouldMeetATileOrASolid) {
    for (bool tile : {true, false}) {
        SCOPED_TRACE(tile ? "tile" : "solid");
        fresh();
        k = hero_on_floor();
        if (tile)
            for (int c = 15; c < 25; ++c)
                w->layer("Collisions")->set_tile(c, 3, 1); // underside at y = 128
        else
            place<walls>(560, 96)->sprite_index = rt::sprites().find("balloon_hatch");
        big_bubble* b = floating_bubble(600, 300);
        w->audio().clear_calls();
        int top_before = 0;
        frames_until(
            [&] {
                top_before = b->bbox_top();
                return b->springing;
            },
            400);
        ASSERT_TRUE(b->springing);
        EXPECT_TRUE(b->flash_white);
        // Not yet in it when it began: only its next move would be.
        top_before = b->bbox_top() - static_cast<int>(std::lround(b->y - b->yprevious));
        EXPECT_GT(top_before, 127);
        EXPECT_LE(top_before + std::ceil(b->vspeed), 128);
        EXPECT_TRUE(w->audio().played().empty());
        // It goes on rising through its white flash, then pops into four puffs.
        const double y = b->y;
        w->run_frames(5);
        EXPECT_LT(b->y, y);
        EXPECT_EQ(w->count<big_bubble>(), 1);
        w->frame();
        EXPECT_EQ(w->count<big_bubble>(), 0);
        EXPECT_EQ(w->count<puff>(), 4);
    }
}

TEST_F(BubblesClouds, TheGeneratorSendsSmallBubblesEvery30FramesAndBigOnesOnItsPeriod) {
    auto* g = place<big_bubble_generator>(600, 400);
    g->delay = 0; // read at creation: 0.1 s
    w->run_frames(6);
    ASSERT_EQ(w->count<big_bubble>(), 1);
    big_bubble* b = w->first<big_bubble>();
    EXPECT_DOUBLE_EQ(b->x, 570);
    EXPECT_NEAR(b->vspeed, -6 * sa, 1e-12);
    EXPECT_EQ(w->count<bubble>(), 0);
    w->run_frames(6);
    EXPECT_EQ(w->count<bubble>(), 1); // frame 12
    bubble* small = w->first<bubble>();
    const double v = small->vspeed / sa;
    EXPECT_GE(v, -8.6); // -8 to -2, then the bubble's own speed-up of one frame
    EXPECT_LE(v, -2);
    w->run_frames(30);
    EXPECT_EQ(w->count<bubble>(), 2);
    // The next one 8 s after the first (which has burst against the room's top by then).
    const int waited =
        frames_until([&] { return w->count<big_bubble>() > 0 && w->first<big_bubble>()->y > 390; });
    EXPECT_EQ(42 + waited, 6 + 8 * 60);
}

TEST_F(BubblesClouds, AGeneratorOnTriggerStillSendsItsSmallBubbles) {
    auto* g = place<big_bubble_generator>(600, 400);
    g->on_trigger = true;
    w->run_frames(60);
    EXPECT_EQ(w->count<big_bubble>(), 0);
    EXPECT_EQ(w->count<bubble>(), 2);
}

TEST_F(BubblesClouds, ACloudBouncesEveryFrameOfContactWithOneRumbleAndSoundPer12Frames) {
    struct Case {
        bool riding, burgy;
        double vspeed;
    };
    for (const Case c : {Case{false, false, -56}, Case{true, false, -96}, Case{true, true, -56}}) {
        fresh();
        k = hero_on_floor();
        k->riding = c.riding;
        k->burgy = c.burgy;
        auto* cloud = place<bouncy_cloud>(k->x - 48, k->y - 20);
        cloud->alarm[bouncy_cloud::al_bob] = -1; // held still
        ASSERT_TRUE(cloud->box().overlaps(k->box()));
        int bounces = 0;
        for (int f = 0; f < 24; ++f) {
            if (f == 1) {
                EXPECT_TRUE(k->springing && k->can_double_jump);
                EXPECT_FALSE(k->big_spring);
            }
            k->y = cloud->y + 20; // the hero stays in the cloud
            k->vspeed = 0;
            w->frame();
            EXPECT_NEAR(k->vspeed, c.vspeed * sa, 1e-9);
            bounces = played("cloud_bounce");
        }
        EXPECT_EQ(bounces, 2); // frames 1 and 13
        EXPECT_EQ(controller->rumble_name, "Balloon");
        EXPECT_EQ(w->count<bouncy_cloud>(), 1); // never bursts
    }
}

// A story scene's hero bounces off a cloud at -62 on every frame of contact; the first contact shows the
// bounce and plays its sound once per 12 frames, with no rumble.
TEST_F(BubblesClouds, ACloudBouncesAStorySceneHeroAtMinusSixtyTwo) {
    auto* cloud = place<bouncy_cloud>(400, 200);
    cloud->alarm[bouncy_cloud::al_bob] = -1; // held still
    auto* actor = place<cutscene_kibbet_k4>(cloud->x + 16, cloud->y + 8);
    ASSERT_TRUE(cloud->box().overlaps(actor->box()));
    w->audio().clear_calls();
    int bounces = 0;
    for (int f = 0; f < 24; ++f) {
        actor->x = cloud->x + 16; // it stays in the cloud
        actor->y = cloud->y + 8;
        actor->vspeed = 0;
        w->frame();
        EXPECT_NEAR(actor->vspeed, -62 * sa, 1e-9);
        if (f == 0) {
            EXPECT_TRUE(cloud->springing);
            EXPECT_EQ(cloud->sprite_index, rt::sprites().find("bouncy_cloud_bounce"));
        }
        bounces = played("cloud_bounce");
    }
    EXPECT_EQ(bounces, 2); // frames 1 and 13
    EXPECT_EQ(controller->rumble_name, "banana") << "no rumble for a story scene";
    // Out of contact, nothing is written.
    actor->y = cloud->y + 400;
    actor->vspeed = 0;
    w->frame();
    EXPECT_EQ(actor->vspeed, 0);
}

TEST_F(BubblesClouds, CloudsBobOutOfStepWithEachOther) {
    auto* a = place<bouncy_cloud>(300, 100);
    auto* b = place<bouncy_cloud>(500, 100);
    for (auto* c : {a, b}) {
        EXPECT_GE(c->alarm[bouncy_cloud::al_bob], 6);
        EXPECT_LE(c->alarm[bouncy_cloud::al_bob], 54);
    }
    EXPECT_NE(a->alarm[bouncy_cloud::al_bob], b->alarm[bouncy_cloud::al_bob]);
    double lowest = 0;
    for (int f = 0; f < 90; ++f) {
        w->frame();
        lowest = std::max(lowest, a->y.value());
    }
    EXPECT_DOUBLE_EQ(lowest, 108); // bobbing 8 px down and back
}

} // namespace
} // namespace objects_test
