// Boxes in whole pixels with inclusive edges, place tests against categories, tile reads, and the order
// of collision events when handlers move, make and destroy entities.
#include "runtime/world.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
class solid : public rt::Entity {};
class brick : public solid {};
class probe : public rt::Entity {};

// Meets pins; on its first meeting it jumps onto the pins at x 300, makes one more there and destroys
// the one made last before it.
class bumper : public rt::Entity {
  public:
    std::vector<int> met;
    rt::Entity* doomed = nullptr;
    void on_collision(rt::Entity& other) override;
};
class pin : public rt::Entity {};
} // namespace

RT_TYPE(solid, rt::Entity) {
    t.sprite("test_box32");
}
RT_TYPE(brick, solid) {}
RT_TYPE(probe, rt::Entity) {
    t.sprite("test_hero");
}
RT_TYPE(pin, rt::Entity) {
    t.sprite("test_box32");
}
RT_TYPE(bumper, rt::Entity) {
    t.sprite("test_box32");
    t.collides<pin>();
}

void bumper::on_collision(rt::Entity& other) {
    met.push_back(other.id());
    if (met.size() > 1) return;
    x = 300;
    rt::world().create<pin>(300, 100, 0);
    if (doomed) doomed->destroy();
}

class Collision : public ::testing::Test {
  protected:
    void SetUp() override {
        test::add_box_sprite("test_box32", 32, 32);
        test::add_box_sprite("test_hero", 32, 48, 16, 24); // the hero's shape, origin at the centre
        w = test::make_world();
        test::Room("T").tiles({"....", "....", "#..#"}).add_to(*w);
        ASSERT_TRUE(w->start_room("T"));
    }
    std::unique_ptr<rt::World> w;
};

TEST_F(Collision, BoxFollowsOriginScaleAndFloor) {
    auto* p = w->create<probe>(100.5, 50.25, 0);
    rt::Box b = p->box();
    EXPECT_EQ(b.left, 84);
    EXPECT_EQ(b.right, 115);
    EXPECT_EQ(b.top, 26);
    EXPECT_EQ(b.bottom, 73);
    p->image_xscale = -1; // mirrored: the same box for a centred origin
    EXPECT_EQ(p->box().left, 84);
    EXPECT_EQ(p->box().right, 115);
    auto* s = w->create<solid>(10, 10, 0);
    s->image_xscale = 2;
    EXPECT_EQ(s->box().right, 10 + 64 - 1);
}

TEST_F(Collision, BoxesOfEntitiesFarAwayOrHugelyScaledSaturate) {
    auto* p = w->create<probe>(0, 0, 0);
    auto* s = w->create<solid>(0, 0, 0);
    struct Case {
        double x, y, xscale;
    } cases[] = {{1e300, 0, 1}, {-1e300, -1e18, 1}, {0, 0, 1e200}, {5e9, 5e9, -1e12}, {std::nan(""), 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " x" + std::to_string(c.xscale));
        p->x = c.x;
        p->y = c.y;
        p->image_xscale = c.xscale;
        const rt::Box b = p->box();
        for (int edge : {b.left, b.right, b.top, b.bottom}) {
            EXPECT_GE(edge, -(1 << 29) - 1);
            EXPECT_LE(edge, 1 << 29);
        }
        // Sizes and distances of saturated boxes still fit an int.
        EXPECT_GE(static_cast<long long>(b.right) - b.left, -1);
        EXPECT_TRUE(std::isfinite(rt::box_distance(b, s->box())));
        EXPECT_EQ(p->place_meeting<solid>(0, 0), c.xscale > 1e6); // only the huge one reaches it
    }
    // Tiles far outside the map read as outside, like any pixel beyond its edge.
    for (auto [px, py] :
         {std::pair{1e300, 5.0}, {-1e300, 5.0}, {5.0, 1e19}, {std::nan(""), 5.0}, {5.0, -1e12}})
        EXPECT_EQ(w->tile_at_pixel("Collisions", px, py), -1) << px << "," << py;
}

TEST_F(Collision, PlaceTestsMeetAtTheEdgePixelAndNotOnePast) {
    auto* p = w->create<probe>(100, 100, 0);   // box 84..115 x 76..123
    auto* wall = w->create<brick>(116, 76, 0); // box 116..147
    EXPECT_EQ(p->place<solid>(0, 0), nullptr);
    EXPECT_EQ(p->place<solid>(1, 0), wall); // a brick is a solid
    EXPECT_FALSE(p->place_meeting<brick>(-1, 0));
    EXPECT_EQ(w->point_meeting(116, 76, rt::type_of<solid>()), wall);
    EXPECT_EQ(w->point_meeting(115.99, 76, rt::type_of<solid>()), nullptr);
    EXPECT_EQ(w->rectangle_meeting(0, 0, 116, 76, rt::type_of<solid>()), wall);
    EXPECT_DOUBLE_EQ(rt::box_distance(p->box(), wall->box()), 1.0);
    // A skip test lets a member not count (an opened block, say).
    EXPECT_EQ(w->place(*p, 1, 0, rt::type_of<solid>(), [](const rt::Entity&) { return true; }), nullptr);
    auto* second = w->create<brick>(116, 90, 0);
    EXPECT_EQ(w->place_all(*p, 1, 0, rt::type_of<solid>()), (std::vector<rt::Entity*>{wall, second}));
}

TEST_F(Collision, TilesReadByPixelAndOutsideIsSolid) {
    struct Case {
        double x, y;
        int tile;
    } cases[] = {{0, 64, 1},     {31.9, 95.9, 1}, {32, 64, 0}, {96, 64, 1}, {64, 63.9, 0},
                 {-0.1, 64, -1}, {128, 0, -1},    {0, 96, -1}, {0, -1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(w->tile_at_pixel("Collisions", c.x, c.y), c.tile) << c.x << "," << c.y;
    EXPECT_EQ(w->tile_at_pixel("NoSuchLayer", 0, 64), 0);
    EXPECT_EQ(w->layer("NoSuchLayer"), nullptr);
    w->layer_set_visible("NoSuchLayer", false); // ignored, not an error
}

TEST_F(Collision, DeactivatedEntitiesLeaveLookupsAndCollisions) {
    auto* p = w->create<probe>(100, 100, 0);
    auto* wall = w->create<brick>(116, 76, 0);
    w->deactivate_all([&](const rt::Entity& e) { return &e == p; });
    EXPECT_FALSE(p->place_meeting<solid>(1, 0));
    EXPECT_EQ(w->count<solid>(), 0);
    w->activate_all();
    EXPECT_EQ(w->count<solid>(), 1);
    EXPECT_EQ(w->nearest<solid>(0, 0), wall);
}

// Events come in instance order; after each handler the box is taken as it is then: pins earlier in order
// than the one just met wait for the next frame, later ones and one made by the handler are met now, and
// one destroyed by the handler is not. The same with and without the collision index.
TEST_F(Collision, CollisionEventsFollowTheHandlersMovesMakesAndDestroys) {
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "indexed" : "scanned");
        w = test::make_world();
        test::Room("T", 640, 480).add_to(*w);
        ASSERT_TRUE(w->start_room("T"));
        w->set_collision_index(indexed);
        auto* early = w->create<pin>(300, 100, 0); // before the one first met: not this frame
        auto* first = w->create<pin>(100, 100, 0);
        auto* later = w->create<pin>(300, 100, 0);
        auto* gone = w->create<pin>(300, 100, 0);
        auto* b = w->create<bumper>(100, 100, 0);
        b->doomed = gone;
        w->frame();
        ASSERT_EQ(b->met.size(), 3u);
        EXPECT_EQ(b->met[0], first->id());
        EXPECT_EQ(b->met[1], later->id());
        EXPECT_GT(b->met[2], b->id()); // the pin it made
        b->met.clear();
        b->doomed = nullptr; // gone since the last frame
        w->frame();
        EXPECT_EQ(b->met.front(), early->id());
    }
}
