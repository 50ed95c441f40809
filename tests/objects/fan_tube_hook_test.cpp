// Fans and their zones, tube routing, hooks and their chains, and the quicksand companion.
#include "objects_fixture.h"

#include "objects/fan_area.h"
#include "objects/tubes.h"
#include "player/kibbet.h"
#include "shared/climbables.h"
#include "shared/quicksand_area.h"

#include <cmath>

namespace objects_test {
namespace {

class FansTubesHooks : public ObjectsTest {
  protected:
    kibbet* k = nullptr;
    void SetUp() override {
        ObjectsTest::SetUp();
        k = hero_on_floor();
    }
};

TEST_F(FansTubesHooks, AZoneFadesInByTicksAndLiftsTheHeroOnlyFromItsSixthTick) {
    auto* f = place<fan>(112, 448);
    fan_area* z = f->zone.get();
    ASSERT_TRUE(z);
    EXPECT_DOUBLE_EQ(z->y, 448 - 250);
    EXPECT_DOUBLE_EQ(z->depth, f->depth - 1);
    // The zone's alpha climbs in steps of 0.025 every 6 frames, summed as doubles do.
    double alpha = 0;
    int lifted_from = -1;
    for (int frame = 1; frame <= 90; ++frame) {
        w->frame();
        if (frame % 6 == 0 && alpha < 0.3) alpha += 0.025;
        EXPECT_DOUBLE_EQ(z->image_alpha, alpha) << frame;
        if (k->on_fan && lifted_from < 0) lifted_from = frame;
    }
    // The sixth tick (frame 36) gives 0.15 (0.15000000000000002 as a double); the hero's mark follows
    // from the next step on.
    EXPECT_EQ(lifted_from, 37);
    EXPECT_NEAR(z->image_alpha, 0.3, 1e-9);
}

TEST_F(FansTubesHooks, SwitchingOffFadesTheZoneOutAndSwitchingBackOnMakesANewOne) {
    auto* f = place<fan>(400, 448);
    fan_area* old = f->zone.get();
    w->run_frames(72);
    f->user_event(fan::ev_toggle_fan);
    EXPECT_FALSE(f->fan_on);
    EXPECT_FALSE(f->zone);
    EXPECT_TRUE(old->fade);
    f->user_event(fan::ev_toggle_fan); // every call switches
    EXPECT_TRUE(f->fan_on);
    ASSERT_TRUE(f->zone);
    EXPECT_NE(f->zone.get(), old);
    EXPECT_EQ(w->count<fan_area>(), 2); // the old one still fading
    // A full zone takes its fourth fading tick to drop under the lift.
    w->run_frames(4 * 6);
    EXPECT_LT(old->image_alpha, 0.15);
    w->run_frames(8 * 6);
    EXPECT_EQ(w->count<fan_area>(), 1);
}

TEST_F(FansTubesHooks, AFanCreatedOffStandsStillAndItsBladesWindUpWhenSwitchedOn) {
    fresh();
    k = hero_on_floor("Level12", R"({"type":"fan","x":400,"y":448,"data":{"fan_on":false}})");
    fan* f = w->first<fan>();
    EXPECT_FALSE(f->zone);
    EXPECT_EQ(f->image_speed, 0);
    w->run_frames(30);
    EXPECT_EQ(f->image_speed, 0);
    f->user_event(fan::ev_toggle_fan);
    std::vector<double> speeds;
    for (int i = 0; i < 6; ++i) {
        w->run_frames(6);
        speeds.push_back(f->image_speed);
    }
    EXPECT_NEAR(speeds[0], 0.2, 1e-9);
    EXPECT_NEAR(speeds[4], 1.0, 1e-9);
    EXPECT_NEAR(speeds[5], 1.0, 1e-9);
}

TEST_F(FansTubesHooks, ASilentFansZonePlaysNothingAFan2ZoneAlwaysSoundsInView) {
    struct Case {
        const char* type;
        bool silent;
        bool sounds;
    };
    for (const Case c : {Case{"fan", false, true}, Case{"fan", true, false}, Case{"fan2", true, true}}) {
        SCOPED_TRACE(std::string(c.type) + (c.silent ? " silent" : ""));
        fresh();
        k = hero_on_floor("Level12", std::string(R"({"type":")") + c.type +
                                         R"(","x":400,"y":448,"data":{"silent":)" +
                                         (c.silent ? "true" : "false") + "}}");
        fan_area* z = w->first<fan_area>();
        ASSERT_TRUE(z);
        EXPECT_EQ(z->sound_playing && z->sound >= 0, c.sounds);
        // Out of view it stops.
        z->x = 5000;
        w->frame();
        EXPECT_FALSE(z->sound_playing);
    }
}

TEST_F(FansTubesHooks, EachNodeSendsTheHeroByItsKindForwardOrReversed) {
    struct Case {
        const char* kind;
        double fwd_h, fwd_v, rev_h, rev_v;
    };
    const Case cases[] = {
        {"tube_right", 10, 0, -10, 0},      {"tube_left", -10, 0, 10, 0},
        {"tube_up", 0, -10, 0, 10},         {"tube_down", 0, 10, 0, -10},
        {"tube_right_down", 0, 10, -10, 0}, {"tube_left_down", 0, 10, 10, 0},
        {"tube_left_up", 0, -10, 10, 0},    {"tube_right_up", 0, -10, -10, 0},
        {"tube_down_right", 10, 0, 0, -10}, {"tube_down_left", -10, 0, 0, -10},
        {"tube_up_left", -10, 0, 0, 10},    {"tube_up_right", 10, 0, 0, 10},
    };
    for (const Case& c : cases)
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (reversed ? " reversed" : ""));
            rt::Entity* node = w->create_on_layer(rt::types().get(c.kind), 900, 100, "Instances");
            // In a tube: no gravity, no steering.
            k->in_tube = k->tube_enter = k->in_cannon = true;
            k->gravity_on = false;
            k->tube_reverse = reversed;
            k->x = 300; // in the air, away from the node
            k->y = 200;
            node->alarm[tube::al_steer_in_tube] = 1;
            w->frame();
            EXPECT_DOUBLE_EQ(k->hspeed, reversed ? c.rev_h : c.fwd_h);
            EXPECT_DOUBLE_EQ(k->vspeed, reversed ? c.rev_v : c.fwd_v);
            node->destroy();
        }
}

TEST_F(FansTubesHooks, ATubeRideFromUpAboveRunsTheWholeTripBackwards) {
    // A vertical pipe: entered at the top of a tube_up node, the hero goes down.
    auto* n = place<tube_up>(400, 260);
    k->x = n->x;
    k->y = n->y - 40; // falls onto it
    frames_until([&] { return k->in_tube; }, 30);
    ASSERT_TRUE(k->in_tube);
    EXPECT_TRUE(k->tube_reverse);
    frames_until([&] { return k->vspeed != 0; }, 30);
    EXPECT_DOUBLE_EQ(k->vspeed, 10);
}

TEST_F(FansTubesHooks, AHookHangsAChainUpToTheFirstSolidTileOrTheRoomsTop) {
    w->layer("Collisions")->set_tile(20, 4, 1); // y 128..159
    auto* h = place<hook>(640, 256);            // empty at 224, 192, 160; solid at 128
    EXPECT_EQ(h->chain_list.size(), 3u);
    auto* top = place<hook>(800, 70); // only y = 38 and 6 are above the top
    EXPECT_EQ(top->chain_list.size(), 2u);
    fresh();
    k = hero_on_floor("Level12", R"({"type":"hook","x":640,"y":256,"data":{"no_chain":true}})");
    EXPECT_TRUE(w->first<hook>()->chain_list.empty());
}

TEST_F(FansTubesHooks, AChainFollowsItsHookAndAllGoBehindTheHero) {
    auto* h = place<hook>(640, 200);
    const std::size_t links = h->chain_list.size();
    h->x = h->x + 10;
    h->y = h->y + 64;
    w->run_frames(6);
    EXPECT_EQ(h->chain_list.size(), links); // fixed at creation: a gap opens below the ceiling
    for (std::size_t i = 0; i < links; ++i) {
        rt::Entity* l = h->chain_list[i].get();
        EXPECT_DOUBLE_EQ(l->x, 650);
        EXPECT_DOUBLE_EQ(l->y, 264 - 32.0 * double(i + 1));
        EXPECT_DOUBLE_EQ(l->depth, k->depth + 1);
    }
    EXPECT_DOUBLE_EQ(h->depth, k->depth + 1);
}

TEST_F(FansTubesHooks, ANoRepeatHookRunsItsPathOnceAndItsChainGoesWithIt) {
    fresh();
    k = hero_on_floor("Level12", R"({"type":"hook","x":640,"y":96,
                                     "data":{"path_string":"D5","move_speed":0.1,"no_repeat":true}})");
    hook* h = w->first<hook>();
    ASSERT_TRUE(h);
    const std::size_t links = h->chain_list.size();
    w->run_frames(300);
    EXPECT_DOUBLE_EQ(h->y, 96 + 5 * 32);
    w->run_frames(120);
    EXPECT_DOUBLE_EQ(h->y, 96 + 5 * 32); // stays at the end
    ASSERT_EQ(h->chain_list.size(), links);
    EXPECT_DOUBLE_EQ(h->chain_list.back()->y, h->y - 32.0 * double(links)); // a gap under the ceiling
    EXPECT_NE(h->speed_tracker.get(), h); // a tracker gives the hanging hero the hook's motion
}

TEST_F(FansTubesHooks, AQuicksandStripLaysItsDeepCompanionAlongItsWidth) {
    auto* q = place<quicksand_area>(500, 416);
    q->sprite_index = rt::sprites().find("crate");
    q->image_xscale = 4;
    q->on_create(); // as a room's strip with its image
    rt::Entity* hurt = w->find(q->hurt);
    ASSERT_TRUE(hurt);
    EXPECT_EQ(hurt->bbox_left(), q->bbox_left());
    EXPECT_EQ(hurt->bbox_right(), q->bbox_right());
    EXPECT_TRUE(hurt->is(rt::types().get("hazards")));
    EXPECT_GT(hurt->bbox_top(), q->y + 48); // deep: only a hero sunk out of sight meets it
}

} // namespace
} // namespace objects_test
