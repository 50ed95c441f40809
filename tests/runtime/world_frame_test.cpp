// The frame: phase order, alarms, creation and destruction, room changes and persistence; the image switch.
#include "runtime/world.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> g_events;

class recorder : public rt::Entity {
  public:
    std::string tag = "r";
    double lifetime_alarm = -1;
    void note(const std::string& what) { g_events.push_back(tag + ":" + what); }
    void on_create() override {
        note("create");
        hspeed = 1;
    }
    void on_begin_step() override { note("begin x=" + std::to_string(static_cast<int>(x))); }
    void on_alarm(int n) override { note("alarm" + std::to_string(n)); }
    void on_step() override { note("step x=" + std::to_string(static_cast<int>(x))); }
    void on_end_step() override { note("end x=" + std::to_string(static_cast<int>(x))); }
    void on_collision(rt::Entity&) override { note("collision"); }
    void on_user(int n) override { note("user" + std::to_string(n)); }
    void on_draw(rt::Canvas&) override { note("draw"); }
    void on_draw_gui(rt::Canvas&) override { note("gui"); }
    void on_frame_end() override { note("frame end"); }
    void on_room_start() override { note("room start"); }
    void on_room_end() override { note("room end"); }
    void on_destroy() override { note("destroy"); }
};

class keeper : public recorder {};

// Creates a recorder from its create handler, to see the creator's writes land after the child's create.
class spawner : public rt::Entity {
  public:
    double child_x_seen_in_create = 0;
    void on_create() override {
        auto* r = rt::world().create<recorder>(5, 5, 0);
        r->tag = "child";
        child_x_seen_in_create = r->x;
    }
};

// Its alarm handler arms another entity's alarm, or changes its own type, when told to.
class relay : public rt::Entity {
  public:
    rt::Entity* next = nullptr;
    bool change = false;
    int fired = 0;
    void on_alarm(int) override;
};
class relay_after : public relay {};
// Born with an alarm already set, before it belongs to any world.
class early_riser : public relay {
  public:
    early_riser() { alarm[3] = 2; }
};

// Takes its partner with it when it is freed.
int g_freed = 0;
class pair_half : public rt::Entity {
  public:
    rt::Ref<> partner;
    ~pair_half() override {
        ++g_freed;
        if (rt::Entity* p = partner.get()) p->destroy();
    }
};

} // namespace

RT_TYPE(pair_half, rt::Entity) {}
RT_TYPE(relay, rt::Entity) {}
RT_TYPE(relay_after, relay) {}
RT_TYPE(early_riser, relay) {}

void relay::on_alarm(int) {
    ++fired;
    if (next) next->alarm[0] = 1;
    if (change) rt::world().change_type(*this, rt::type_of<relay_after>(), false);
}

RT_TYPE(recorder, rt::Entity) {
    t.sprite("test_box16");
    t.collides("recorder");
    t.field("tag", &recorder::tag, std::string("r"));
}
RT_TYPE(keeper, recorder) {
    t.persistent();
}
RT_TYPE(spawner, rt::Entity) {}

class WorldFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        test::add_box_sprite("test_box16", 16, 16);
        w = test::make_world(1, true);
        test::Room("A", 320, 240)
            .layer("Instances", 0, R"({"type":"recorder","x":0,"y":0,"data":{"tag":"a"}})")
            .add_to(*w);
        test::Room("B", 320, 240).add_to(*w);
        g_events.clear();
    }
    std::unique_ptr<rt::World> w;
};

TEST_F(WorldFrame, PhasesRunInTheFixedOrder) {
    ASSERT_TRUE(w->start_room("A"));
    auto* r = w->first<recorder>();
    r->alarm[0] = 1;
    w->tweens().x_by(*r, 10, 10, rt::Ease::Linear);
    g_events.clear();
    w->frame();
    // Tweens move before any begin-step handler, so the whole frame sees the tween's new x; motion comes
    // between step and end step: the step sees x before the velocity is added.
    std::vector<std::string> expected = {"a:begin x=1", "a:alarm0", "a:step x=1", "a:end x=2",
                                         "a:draw",      "a:gui",    "a:frame end"};
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(rt::World::phase_names().front(), "begin step");
    EXPECT_EQ(rt::World::phase_names().back(), "frame end");
    EXPECT_EQ(r->xprevious, 0) << "the tween's move counts as the frame's movement";
    // Without drawing, the frame end runs all the same.
    w->set_draw_enabled(false);
    g_events.clear();
    w->frame();
    expected = {"a:begin x=2", "a:step x=2", "a:end x=3", "a:frame end"};
    EXPECT_EQ(g_events, expected);
}

TEST_F(WorldFrame, AlarmsCountDownWithFractionsAndFireInNumberOrder) {
    ASSERT_TRUE(w->start_room("A"));
    auto* r = w->first<recorder>();
    r->alarm[5] = 2;
    r->alarm[2] = 2;
    r->alarm[7] = 0.72; // below one: fires in the next frame
    r->alarm[9] = 2.4;  // fires in the third frame (2.4 -> 1.4 -> 0.4 -> -0.6)
    g_events.clear();
    w->set_draw_enabled(false);
    auto alarms_of_frame = [&] {
        g_events.clear();
        w->frame();
        std::vector<std::string> out;
        for (auto& e : g_events)
            if (e.find("alarm") != std::string::npos) out.push_back(e);
        return out;
    };
    EXPECT_EQ(alarms_of_frame(), (std::vector<std::string>{"a:alarm7"}));
    EXPECT_EQ(alarms_of_frame(), (std::vector<std::string>{"a:alarm2", "a:alarm5"}));
    EXPECT_EQ(alarms_of_frame(), (std::vector<std::string>{"a:alarm9"}));
    EXPECT_EQ(alarms_of_frame(), (std::vector<std::string>{}));
    EXPECT_EQ(r->alarm[9], -1);
}

TEST_F(WorldFrame, CreateRunsInsideTheCallAndDestroyLeavesLookupsAtOnce) {
    ASSERT_TRUE(w->start_room("B"));
    auto* s = w->create<spawner>(0, 0, 0);
    EXPECT_EQ(s->child_x_seen_in_create, 5);
    auto* child = w->first<recorder>();
    ASSERT_NE(child, nullptr);
    int id = child->id();
    child->destroy();
    EXPECT_EQ(w->first<recorder>(), nullptr);
    EXPECT_EQ(w->find(id), nullptr);
    EXPECT_EQ(g_events.back(), "child:destroy");
    rt::Ref<recorder> link(child);
    EXPECT_FALSE(link);
    w->frame(); // freed after the frame without trouble
}

TEST_F(WorldFrame, RoomChangeHappensAfterTheFrameAndPersistentEntitiesSurvive) {
    ASSERT_TRUE(w->start_room("A"));
    auto* k = w->create<keeper>(0, 0, 0);
    k->tag = "k";
    w->goto_room("B");
    EXPECT_EQ(w->room_name(), "A");
    g_events.clear();
    w->set_draw_enabled(false);
    w->frame();
    EXPECT_EQ(w->room_name(), "B");
    // Both ended their room; no destroy handler ran; only the persistent one is left and sees the new room.
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "a:room end"), g_events.end());
    EXPECT_EQ(std::find(g_events.begin(), g_events.end(), "a:destroy"), g_events.end());
    EXPECT_EQ(g_events.back(), "k:room start");
    EXPECT_EQ(w->count<recorder>(), 1);
    EXPECT_EQ(w->first<recorder>(), k);
    w->restart_room();
    w->frame();
    EXPECT_EQ(w->room_history(), (std::vector<std::string>{"A", "B", "B"}));
}

TEST_F(WorldFrame, UserEventOnATypeIncludesTheCallerAndCollisionsFireOnOverlap) {
    ASSERT_TRUE(w->start_room("A"));
    auto* a = w->first<recorder>();
    auto* b = w->create<recorder>(10, 10, 0);
    b->tag = "b";
    g_events.clear();
    w->user_event_all<recorder>(4);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:user4", "b:user4"}));
    a->hspeed = b->hspeed = 0;
    g_events.clear();
    w->set_draw_enabled(false);
    w->frame();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a:collision"), 1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b:collision"), 1);
}

TEST_F(WorldFrame, ChangingTypeKeepsIdentityAndOrder) {
    ASSERT_TRUE(w->start_room("A"));
    auto* a = w->first<recorder>();
    a->x = 42;
    int id = a->id();
    rt::Entity* k = w->change_type(*a, rt::type_of<keeper>(), false);
    EXPECT_EQ(k->id(), id);
    EXPECT_EQ(k->x, 42);
    EXPECT_TRUE(k->is<keeper>());
    EXPECT_EQ(w->find(id), k);
    EXPECT_EQ(w->count<recorder>(), 1); // the keeper is a recorder; the old object is gone
}

TEST(Motion, PolarSpeedAndDirectionStayInStep) {
    auto w = test::make_world();
    w->rooms().add_json("E", R"({"name":"E","layers":[]})");
    ASSERT_TRUE(w->start_room("E"));
    auto* e = w->create<spawner>(0, 0, 0);
    e->motion_set(90, 3); // up, y grows downward
    EXPECT_NEAR(e->hspeed, 0, 1e-9);
    EXPECT_NEAR(e->vspeed, -3, 1e-9);
    e->set_speed(0);
    EXPECT_NEAR(e->direction(), 90, 1e-9); // direction is kept while stopped
    e->hspeed = -2;
    e->vspeed = 0;
    EXPECT_NEAR(e->direction(), 180, 1e-9);
    EXPECT_NEAR(e->speed(), 2, 1e-9);
}

TEST(Images, ANewImageStartsFromItsFirstFrameAndTheShownOneRunsOn) {
    auto w = test::make_world();
    w->rooms().add_json("E", R"({"name":"E","layers":[]})");
    ASSERT_TRUE(w->start_room("E"));
    const rt::SpriteId walk = test::add_box_sprite("images_test_walk", 8, 8);
    const rt::SpriteId idle = test::add_box_sprite("images_test_idle", 8, 8);
    auto* e = w->create<spawner>(0, 0, 0);
    e->show(walk);
    e->image_index = 3;
    e->show(walk);
    EXPECT_EQ(e->image_index, 3);
    e->show(idle);
    EXPECT_EQ(e->sprite_index, idle);
    EXPECT_EQ(e->image_index, 0);
}

TEST_F(WorldFrame, EntitiesOfAHiddenOrTransparentLayerAreNotDrawn) {
    ASSERT_TRUE(w->start_room("A"));
    auto drawn = [&] {
        g_events.clear();
        w->frame();
        return std::count(g_events.begin(), g_events.end(), "a:draw");
    };
    EXPECT_EQ(drawn(), 1);
    w->layer_set_visible("Instances", false);
    EXPECT_EQ(drawn(), 0);
    w->layer_set_visible("Instances", true);
    w->layer("Instances")->effect = "transparent";
    EXPECT_EQ(drawn(), 0);
    w->layer("Instances")->effect.clear();
    EXPECT_EQ(drawn(), 1);
}

TEST_F(WorldFrame, APersistentEntityKeepsALayerOfItsNameInTheNextRoom) {
    ASSERT_TRUE(w->start_room("A"));
    auto* k = w->create_on_layer<keeper>(0, 0, "Instances");
    k->tag = "k";
    w->goto_room("B"); // B has no layers at all
    w->frame();
    ASSERT_NE(k->layer(), nullptr);
    EXPECT_EQ(k->layer()->name(), "Instances");
    EXPECT_EQ(k->layer(), w->layer("Instances"));
    w->layer_set_visible("Instances", false);
    g_events.clear();
    w->frame();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "k:draw"), 0);
}

static_assert(!std::is_copy_constructible_v<rt::Entity> && !std::is_copy_assignable_v<rt::Entity>,
              "an entity lives at one address: links and the collision index point at it");

TEST_F(WorldFrame, ChangingTypeCarriesTheBuiltInFieldsOver) {
    ASSERT_TRUE(w->start_room("A"));
    auto* a = w->first<recorder>();
    a->y = 7;
    a->hspeed = 2;
    a->image_xscale = -1;
    a->alarm[3] = 9;
    a->depth = -5;
    rt::Entity* k = w->change_type(*a, rt::type_of<keeper>(), false);
    EXPECT_EQ(k->y, 7);
    EXPECT_EQ(k->hspeed, 2);
    EXPECT_EQ(k->image_xscale, -1);
    EXPECT_EQ(k->alarm[3], 9);
    EXPECT_EQ(k->depth, -5);
    EXPECT_EQ(k->layer(), w->layer("Instances"));
    EXPECT_EQ(k->world(), w.get());
}

// Two worlds number their entities alike; a link finds its entity in its own world only.
TEST(Worlds, ALinkLooksItsEntityUpInItsOwnWorld) {
    test::add_box_sprite("test_box16", 16, 16);
    auto a = test::make_world();
    a->rooms().add_json("E", R"({"name":"E","layers":[]})");
    ASSERT_TRUE(a->start_room("E"));
    auto* in_a = a->create<recorder>(1, 0, 0);
    auto b = test::make_world();
    b->rooms().add_json("E", R"({"name":"E","layers":[]})");
    ASSERT_TRUE(b->start_room("E"));
    auto* in_b = b->create<recorder>(2, 0, 0);
    ASSERT_EQ(in_a->id(), in_b->id());
    ASSERT_EQ(&rt::World::current(), b.get());
    rt::Ref<recorder> ra = in_a, rb = in_b;
    EXPECT_EQ(ra.get(), in_a);
    EXPECT_EQ(rb.get(), in_b);
    EXPECT_FALSE(ra == rb);
    b.reset();
    EXPECT_EQ(rb.get(), nullptr); // its world is gone
    EXPECT_EQ(ra.get(), in_a);
}

TEST(Worlds, DestroyingAWorldThatIsNotCurrentLeavesTheCurrentOne) {
    auto a = test::make_world();
    auto b = test::make_world();
    auto c = test::make_world();
    ASSERT_EQ(&rt::World::current(), c.get());
    a.reset();
    EXPECT_EQ(&rt::World::current(), c.get());
    c.reset(); // the current one goes: the newest remaining world takes over
    EXPECT_EQ(&rt::World::current(), b.get());
    b.reset();
    EXPECT_FALSE(rt::World::has_current());
}

TEST(Worlds, AWorldIsCurrentWhileItRunsItsFrame) {
    auto a = test::make_world();
    a->rooms().add_json("E", R"({"name":"E","layers":[]})");
    ASSERT_TRUE(a->start_room("E"));
    auto b = test::make_world();
    rt::World* seen = nullptr;
    a->before_frame = [&](rt::World&) { seen = &rt::World::current(); };
    a->frame();
    EXPECT_EQ(seen, a.get());
    EXPECT_EQ(&rt::World::current(), b.get());
}

TEST_F(WorldFrame, AlarmsSetByHandlersFireInInstanceOrderAndFollowTheirEntity) {
    ASSERT_TRUE(w->start_room("B"));
    w->set_draw_enabled(false);
    auto* first = w->create<relay>(0, 0, 0);
    auto* second = w->create<relay>(0, 0, 0);
    auto* third = w->create<relay>(0, 0, 0);
    // An alarm armed for an entity further on in instance order fires in the same pass; one armed for an
    // entity already passed waits for the next frame.
    first->next = third;
    third->next = second;
    first->alarm[1] = 1;
    w->frame();
    EXPECT_EQ(first->fired, 1);
    EXPECT_EQ(third->fired, 1);
    EXPECT_EQ(second->fired, 0);
    w->frame();
    EXPECT_EQ(second->fired, 1);

    // Set before the entity had a world, from its constructor: it still counts down.
    auto* riser = w->create<early_riser>(0, 0, 0);
    w->frame();
    EXPECT_EQ(riser->fired, 0);
    w->frame();
    EXPECT_EQ(riser->fired, 1);

    // A type change inside the handler carries the other alarms over, and they go on counting.
    auto* changer = w->create<relay>(0, 0, 0);
    changer->change = true;
    changer->alarm[0] = 1;
    changer->alarm[2] = 3;
    w->frame();
    auto* changed = w->first<relay_after>();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->alarm[2], 2);
    w->frame();
    w->frame();
    EXPECT_EQ(changed->fired, 1); // its own count: the new object starts from none
    EXPECT_EQ(changed->alarm[2], -1);

    // Frozen entities keep their alarm; one destroyed with an alarm set is freed without trouble.
    second->alarm[4] = 1;
    w->deactivate_all([&](const rt::Entity& e) { return &e != second; });
    w->frame();
    EXPECT_EQ(second->alarm[4], 1);
    w->activate_all();
    w->frame();
    EXPECT_EQ(second->alarm[4], -1);
    third->alarm[5] = 10;
    third->destroy();
    w->run_frames(12);
}

TEST_F(WorldFrame, AnEntityDestroyedWhileTheFrameFreesOthersIsFreedInTheNextFrame) {
    ASSERT_TRUE(w->start_room("B"));
    w->set_draw_enabled(false);
    auto* a = w->create<pair_half>(0, 0, 0);
    auto* b = w->create<pair_half>(0, 0, 0);
    a->partner = b;
    g_freed = 0;
    a->destroy();
    w->frame();
    EXPECT_EQ(g_freed, 1);
    EXPECT_TRUE(w->live_entities().empty()); // b died as a was freed
    w->frame();
    EXPECT_EQ(g_freed, 2);
}
