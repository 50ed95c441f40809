// Crate physics: falling, resting on tiles, solids, platforms and other crates, riding platforms with
// the release delay, pushing, quicksand, stops, the spring on top and the big crate's smash.
#include "objects_fixture.h"

#include "hazards/rotator.h"
#include "objects/crate_debris.h"
#include "objects/float_crate.h"
#include "objects/platform1.h"
#include "objects/springs.h"
#include "player/kibbet.h"
#include "shared/crate_kinds.h"
#include "shared/moving_platform.h"
#include "shared/quicksand_area.h"
#include "shared/walls.h"
#include "shell/puff.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace objects_test {
namespace {

class Crates : public ObjectsTest {
  protected:
    kibbet* k = nullptr;
    void SetUp() override {
        ObjectsTest::SetUp();
        test::add_box_sprite("test_slab", 64, 16);
        k = hero_on_floor();
    }
    template <class T> T* slab(double x, double y) {
        T* p = place<T>(x, y);
        p->sprite_index = rt::sprites().find("test_slab");
        return p;
    }
    // Runs frames until the crate rests (on the ground, not moving) or `limit` frames.
    void settle(crate_base* c, int limit = 200) {
        int still = 0;
        for (int f = 0; f < limit && still < 3; ++f) {
            w->frame();
            still = c->on_ground && c->y == c->yprevious && c->x == c->xprevious ? still + 1 : 0;
        }
    }
};

TEST_F(Crates, AFallingCrateIsCappedStopsShortOfTheFloorAndSettlesOntoItByGravity) {
    auto* c = place<crate>(600, 100);
    double fastest = 0;
    bool stopped_short = false;
    for (int f = 0; f < 120 && !(c->on_ground && c->bbox_bottom() == floor_top - 1); ++f) {
        w->frame();
        fastest = std::max(fastest, c->y - c->yprevious);
        if (c->on_ground && c->bbox_bottom() < floor_top - 1) stopped_short = true;
    }
    EXPECT_NEAR(fastest, 48 * sa, 1e-9);
    EXPECT_TRUE(stopped_short); // not placed onto the tile at the hit
    EXPECT_EQ(c->bbox_bottom(), floor_top - 1);
    EXPECT_TRUE(c->on_tile);
    EXPECT_DOUBLE_EQ(c->ground_y, c->y);
}

TEST_F(Crates, ACratePushedIntoATileWallSnapsToTheSixteenPixelGridAndStops) {
    for (int row = 10; row < 14; ++row)
        w->layer("Collisions")->set_tile(20, row, 1); // a wall whose left face is x = 640
    auto* c = place<crate>(596, floor_top - 30);
    settle(c);
    c->hspeed = 3;
    frames_until([&] { return c->hspeed == 0; }, 60);
    EXPECT_EQ(std::fmod(c->x.value(), 16), 0);
    EXPECT_LE(c->bbox_right(), 639);
    EXPECT_GE(c->bbox_right(), 639 - 16);
    w->run_frames(5);
    EXPECT_EQ(std::fmod(c->x.value(), 16), 0);
}

TEST_F(Crates, TheHeroPushesACrateAtSixTenthsOfItsRunSpeedAndItSlidesToAStopAfterwards) {
    auto* c = place<crate>(200, floor_top - 30);
    settle(c);
    const double x0 = c->x;
    hold(rt::Key::Right);
    frames_until([&] { return k->pushing_crate; }, 120);
    ASSERT_TRUE(k->pushing_crate);
    w->run_frames(30);
    EXPECT_NEAR(k->hspeed, 0.6 * run, 1e-9);
    EXPECT_GT(c->x - x0, 30 * (0.6 * run - sa) - 2);
    let_go(rt::Key::Right);
    // Sliding on, it loses 1 speed unit per frame.
    c->hspeed = 5 * sa;
    k->x = 100;
    w->frame();
    EXPECT_NEAR(c->hspeed, 4 * sa, 1e-9);
    settle(c, 10);
    EXPECT_NEAR(c->hspeed, 0, 1e-12);
}

TEST_F(Crates, OnAPlainPlatformACrateRestsWithoutFollowingIt) {
    auto* p = slab<platform1>(560, 300);
    auto* c = place<crate>(570, 200);
    settle(c);
    EXPECT_EQ(c->bbox_bottom(), 299);
    EXPECT_FALSE(c->on_platform);
    p->x = p->x + 10;
    w->run_frames(3);
    EXPECT_DOUBLE_EQ(c->x, 570);
}

TEST_F(Crates, OnAMovingPlatformACrateRidesAtItsOffsetAndStaysOnSixFramesPastTheLastContact) {
    auto* p = slab<lr_platform>(560, 300);
    auto* c = place<crate>(570, 240);
    frames_until([&] { return c->on_platform; }, 60);
    ASSERT_TRUE(c->on_platform);
    w->frame();
    EXPECT_DOUBLE_EQ(c->y, 300 - 32 + 2); // snapped onto the platform's top
    for (int f = 0; f < 5; ++f) {
        p->x = p->x + 2;
        w->frame();
    }
    EXPECT_DOUBLE_EQ(c->x - p->x, 10); // the offset kept
    // The platform goes: the crate stays attached for six frames.
    p->destroy();
    int attached = 0; // frames after which it still rides
    for (w->frame(); c->on_platform && attached < 20; w->frame())
        ++attached;
    EXPECT_EQ(attached + 1, 6);
}

TEST_F(Crates, ARiddenPlatformBelowStartYLeavesAStayAboveCrateAtItsStart) {
    auto* p = slab<lr_platform>(560, 300);
    auto* c = place<crate>(570, 268);
    c->stay_above_start_y = true;
    frames_until([&] { return c->on_platform; }, 60);
    for (int f = 0; f < 10; ++f) {
        p->y = p->y + 1;
        w->frame();
    }
    EXPECT_DOUBLE_EQ(c->y, 268);
}

TEST_F(Crates, ACrateOnARotatorPieceFollowsItsPlaceOnTheCircle) {
    auto* p = slab<rotator_platform>(560, 300);
    p->rotator_object = true;
    p->rotate_actual_x = 560;
    p->rotate_actual_y = 300;
    auto* c = place<crate>(570, 270);
    frames_until([&] { return c->on_platform; }, 60);
    ASSERT_TRUE(c->on_platform);
    p->rotate_actual_x = 580;
    p->rotate_actual_y = 296;
    w->frame();
    EXPECT_DOUBLE_EQ(c->x, 590);
    EXPECT_DOUBLE_EQ(c->y, 296 - 32 + 2);
}

TEST_F(Crates, AStackedCrateRidesAPushedCrateButNotABigCrate) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "on a big crate" : "on a crate");
        fresh();
        k = hero_on_floor();
        crate_base* lower = big ? static_cast<crate_base*>(place<big_crate>(500, floor_top - 62))
                                : static_cast<crate_base*>(place<crate>(500, floor_top - 30));
        auto* upper = place<crate>(500, lower->y - 60);
        settle(upper);
        EXPECT_EQ(upper->bbox_bottom(), lower->bbox_top() - 1); // landed on it
        const double x0 = upper->x;
        for (int f = 0; f < 10; ++f) {
            lower->hspeed = 2;
            w->frame();
        }
        if (big)
            EXPECT_DOUBLE_EQ(upper->x, x0);
        else
            EXPECT_GT(upper->x, x0 + 10);
    }
}

TEST_F(Crates, QuicksandSinksACrateWithDirtPuffsUntilItIsGone) {
    // No floor under the strip: a quicksand area at y = 416.
    for (int col = 17; col < 21; ++col)
        w->layer("Collisions")->set_tile(col, 14, 0);
    auto* q = place<quicksand_area>(544, 416);
    q->sprite_index = rt::sprites().find("test_slab");
    q->image_xscale = 2;
    auto* c = place<crate>(560, 350);
    frames_until([&] { return c->quicksand; }, 60);
    ASSERT_TRUE(c->quicksand);
    EXPECT_DOUBLE_EQ(c->quicksand_y, 416);
    const int id = c->id();
    std::set<int> dirt_puffs;
    const rt::SpriteId dirt_sprite = rt::sprites().find("puff_dirt");
    for (int f = 0; f < 600 && w->find(id); ++f) {
        w->frame();
        for (puff* p : w->all<puff>())
            if (p->sprite_index == dirt_sprite) dirt_puffs.insert(p->id());
    }
    const int dirt = static_cast<int>(dirt_puffs.size());
    EXPECT_EQ(w->find(id), nullptr);
    EXPECT_GE(dirt, 9); // three at a time, every 18 frames
    EXPECT_EQ(dirt % 3, 0);
    // One that ignores quicksand falls through the area.
    auto* d = place<crate>(560, 350);
    d->ignore_quicksand = true;
    w->run_frames(30);
    EXPECT_FALSE(d->quicksand);
}

TEST_F(Crates, TheHeroIsStoppedUnderACrateAndAgainstABlockedOne) {
    // Overhead: a crate resting on a one-way platform that the hero jumps up through.
    slab<platform1>(112, 330);
    auto* c = place<crate>(128, 300);
    settle(c);
    ASSERT_EQ(c->bbox_bottom(), 329);
    tap(rt::Key::Space);
    frames_until([&] { return k->vspeed >= 0; }, 60);
    EXPECT_GE(k->bbox_top(), c->bbox_bottom() - 12);
    frames_until([&] { return k->on_ground; }, 120);
    // Sideways: a crate against a solid is blocked and the hero with it.
    auto* wall = place<walls>(300, floor_top - 32);
    wall->sprite_index = rt::sprites().find("crate");
    auto* b = place<crate>(268, floor_top - 30);
    settle(b);
    hold(rt::Key::Right);
    frames_until([&] { return k->pushing_crate; }, 120);
    w->run_frames(20);
    EXPECT_LE(b->bbox_right(), 299);
    EXPECT_LE(k->bbox_right(), b->bbox_left());
    let_go(rt::Key::Right);
}

TEST_F(Crates, ASpringRidesCentredOnTheTopAndAHugeCrateCarriesABigSpringThatSparesIt) {
    fresh();
    k = hero_on_floor("Level12", R"({"type":"crate","x":600,"y":300,"data":{"has_spring":true}},
                                    {"type":"huge_crate","x":800,"y":200,"data":{"has_spring":true}})");
    auto* c = w->first<crate>();
    auto* h = w->first<huge_crate>();
    ASSERT_TRUE(c && h);
    auto* s = c->spring.get() ? c->spring->as<spring>() : nullptr;
    auto* bs = h->spring.get() ? h->spring->as<big_spring>() : nullptr;
    ASSERT_TRUE(s && bs);
    EXPECT_EQ(s->crate.get(), c);
    EXPECT_FALSE(bs->can_hit_big_boy);
    for (crate_base* cr : {static_cast<crate_base*>(c), static_cast<crate_base*>(h)}) {
        rt::Entity* sp = cr->spring.get();
        EXPECT_DOUBLE_EQ(sp->x, cr->x + cr->sprite_width() / 2 - sp->sprite_width() / 2);
        EXPECT_DOUBLE_EQ(sp->y, cr->y - sp->sprite_height());
    }
    // The huge crate's own spring does not throw it.
    EXPECT_GE(h->vspeed, 0);
    // A spring stays where it was last placed when its crate goes.
    const double sx = s->x, sy = s->y;
    c->destroy();
    w->frame();
    EXPECT_DOUBLE_EQ(s->x, sx);
    EXPECT_TRUE(w->exists(s));
    (void)sy;
}

TEST_F(Crates, ACrateStopEndsItsPlatformRidingForGood) {
    auto* p = slab<lr_platform>(560, 300);
    auto* c = place<crate>(570, 268);
    frames_until([&] { return c->on_platform; }, 60);
    auto* stop = place<crate_stop>(c->x, c->y);
    w->frame();
    EXPECT_TRUE(c->hit_stop);
    stop->destroy();
    w->run_frames(10);
    EXPECT_FALSE(c->on_platform);
    (void)p;
}

TEST_F(Crates, ASmashedBigCrateThrowsFourPiecesWithTheBreakSound) {
    auto* c = place<big_crate>(600, 200);
    c->destroy();
    ASSERT_EQ(w->count<crate_debris>(), 4);
    EXPECT_EQ(played("crate_break"), 1);
    struct Piece {
        double x, y, hspeed, vspeed;
    };
    std::vector<Piece> got;
    for (crate_debris* d : w->all<crate_debris>())
        got.push_back({d->x - 600, d->y - 200, d->hspeed / sa, d->vspeed / sa});
    std::sort(got.begin(), got.end(),
              [](const Piece& a, const Piece& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    const Piece want[] = {{0, 0, -5, -20}, {32, 0, 5, -20}, {0, 32, -5, 0}, {32, 32, 5, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x);
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y);
        EXPECT_NEAR(got[i].hspeed, want[i].hspeed, 1e-9);
        EXPECT_NEAR(got[i].vspeed, want[i].vspeed, 1e-9);
    }
    // The pieces fall out of the view and are gone.
    w->run_frames(200);
    EXPECT_EQ(w->count<crate_debris>(), 0);
}

TEST_F(Crates, ANoisyCrateThudsAtItsLandings) {
    auto* c = place<crate>(600, 300);
    c->can_make_noise = true;
    settle(c);
    EXPECT_GE(played("thud"), 1); // the landing, and the settling onto the tile after it
    w->audio().clear_calls();
    w->run_frames(30);
    EXPECT_EQ(played("thud"), 0); // resting is no landing
}

TEST_F(Crates, AFloaterWithoutRisingWaterFallsAsAnyCrateAndStopsUnderACeiling) {
    auto* c = place<crate>(600, 300);
    c->floater = true;
    settle(c);
    EXPECT_EQ(c->bbox_bottom(), floor_top - 1);
    EXPECT_FALSE(c->stop_floater);
    // A floater that meets a ceiling (within 2 px of its top) stops for good: it neither floats nor falls.
    w->layer("Collisions")->set_tile(25, 5, 1); // y 160..191
    auto* f = place<crate>(800, 193);
    f->floater = true;
    w->run_frames(10);
    EXPECT_TRUE(f->stop_floater);
    EXPECT_DOUBLE_EQ(f->y, 193);
}

TEST_F(Crates, ACrateMarkedSoDoesNotExistInPossumMode) {
    fresh();
    global.possum_mode = true;
    k = hero_on_floor("Level12", R"({"type":"crate","x":600,"y":300,"data":{"not_in_grunce_mode":true}},
                                    {"type":"crate","x":700,"y":300})");
    EXPECT_EQ(w->count<crate>(), 1);
    EXPECT_DOUBLE_EQ(w->first<crate>()->x, 700);
    global.possum_mode = false;
}

TEST_F(Crates, AFloatingCrateBobsHoldsStillUnderTheHeroAndReturnsAPixelAFrame) {
    auto* f = place<float_crate>(600, 300);
    double lowest = 300;
    for (int i = 0; i < 70; ++i) {
        w->frame();
        lowest = std::max(lowest, f->y.value());
    }
    EXPECT_DOUBLE_EQ(lowest, 304); // 4 px of bobbing
    // The hero on it: it holds still, whatever the bobbing does.
    k->x = f->x + 32;
    k->y = f->y - 20;
    const double held = f->y;
    for (int i = 0; i < 20; ++i) {
        k->y = f->y - 20;
        w->frame();
        EXPECT_DOUBLE_EQ(f->y, held);
    }
    k->x = 100;
    w->frame();
    EXPECT_LE(std::fabs(f->y - held), 1);
}

} // namespace
} // namespace objects_test
