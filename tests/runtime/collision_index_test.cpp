// The collision index answers every box test exactly as a scan of all members does, in random worlds
// where members move, rescale, change images, freeze, die, are born and change type between queries.
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <random>

namespace {
class stuff : public rt::Entity {}; // a category
class rock : public stuff {};       // two kinds in it
class crate_box : public stuff {};  //
class loose : public rt::Entity {}; // outside it
class tiny_rock : public rock {};   // a grandchild
} // namespace

RT_TYPE(stuff, rt::Entity) {}
RT_TYPE(rock, stuff) {
    t.sprite("idx_square");
}
RT_TYPE(crate_box, stuff) {
    t.sprite("idx_wide");
}
RT_TYPE(loose, rt::Entity) {
    t.sprite("idx_tall");
}
RT_TYPE(tiny_rock, rock) {
    t.sprite("idx_dot");
}

namespace {

// Holds one random world for both tests. change() alters it, and compare_queries() then asks the
// same questions with the index on and off, so the scan serves as the expected answer and no
// result has to be worked out by hand.
class CollisionIndex : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last two numbers are the origin, so an idx_square rock at x 100 covers 84 to 115,
        // while idx_tall hangs almost wholly above its position.
        images = {test::add_box_sprite("idx_square", 32, 32, 16, 16),
                  test::add_box_sprite("idx_wide", 96, 20), test::add_box_sprite("idx_tall", 10, 70, 5, 69),
                  test::add_box_sprite("idx_dot", 1, 1)};
        w = test::make_world();
        w->rooms().add_json("R", R"({"name":"R","width":640,"height":480,"layers":[]})");
        ASSERT_TRUE(w->start_room("R"));
    }

    std::vector<rt::SpriteId> images;
    std::unique_ptr<rt::World> w;
    std::mt19937 rng{1};

    // Both ends are included, so pick(0, 3) can index an array of four.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // Gives -300.0 to 900.0 in tenths, against a room of 640 by 480.
    double coord() { return pick(-3000, 9000) / 10.0; } // the room and well beyond it
    const rt::TypeInfo& some_type() {
        const rt::TypeInfo* all[] = {&rt::type_of<stuff>(), &rt::type_of<rock>(), &rt::type_of<crate_box>(),
                                     &rt::type_of<loose>(), &rt::type_of<tiny_rock>()};
        return *all[pick(0, 4)];
    }
    // Asks the world for the live list on each call, since a frame between calls may have freed
    // entities. Returns null when nothing is live, which callers must handle.
    rt::Entity* some_entity() {
        auto live = w->live_entities();
        return live.empty() ? nullptr
                            : live[static_cast<std::size_t>(pick(0, static_cast<int>(live.size()) - 1))];
    }
    // Leaves out stuff, which has no sprite and serves as a category to query by.
    rt::Entity* make() {
        const rt::TypeInfo* kinds[] = {&rt::type_of<rock>(), &rt::type_of<crate_box>(), &rt::type_of<loose>(),
                                       &rt::type_of<tiny_rock>()};
        return w->create(*kinds[pick(0, 3)], coord(), coord(), 0);
    }

    // One random change of the kinds that move a box, or of membership and activity.
    void change() {
        rt::Entity* e = some_entity();
        if (!e) {
            make();
            return;
        }
        // Thirteen equally likely choices; 12 has no case of its own and reaches default, which
        // makes an entity.
        switch (pick(0, 12)) {
        case 0:
            e->x = coord();
            break;
        case 1:
            e->y = coord();
            break;
        case 2:
            // Quarter-pixel steps of up to 10 pixels, so boxes also land on fractional positions.
            e->x += pick(-40, 40) / 4.0;
            e->y -= pick(-40, 40) / 4.0;
            break;
        case 3:
            // From -10 to 10, which includes mirrored boxes and a scale of zero.
            e->image_xscale = pick(-40, 40) / 4.0;
            break;
        case 4:
            // One time in nine the scale is 40, which makes the 70-pixel idx_tall 2800 pixels
            // high, far taller than the room; otherwise it is -3 to 3.
            e->image_yscale = pick(0, 8) == 0 ? 40.0 : pick(-12, 12) / 4.0;
            break; // now and then huge
        case 5:
            e->sprite_index = pick(0, 5) == 0 ? rt::no_sprite : images[static_cast<std::size_t>(pick(0, 3))];
            break;
        case 6:
            e->mask_index = pick(0, 2) == 0 ? rt::no_sprite : images[static_cast<std::size_t>(pick(0, 3))];
            break;
        case 7:
            w->set_active(*e, !e->active());
            break;
        case 8:
            // The entity is freed only by a later frame, so queries can run while it is destroyed
            // but not yet gone.
            e->destroy();
            break;
        case 9:
            w->change_type(*e, some_type().make ? some_type() : rt::type_of<rock>(), pick(0, 1) == 1);
            break;
        case 10:
            e->hspeed = pick(-20, 20);
            e->vspeed = pick(-20, 20);
            break;
        case 11:
            w->frame();
            break; // motion, and the dead are freed
        default:
            make();
            break;
        }
    }

    // Every kind of box test, asked with the index and with the scan; the answers must be the same.
    void compare_queries(int n) {
        for (int q = 0; q < n; ++q) {
            const rt::TypeInfo& t = some_type();
            rt::Entity* e = some_entity();
            double dx = pick(-64, 64) / 2.0, dy = pick(-64, 64) / 2.0;
            // The second corner may lie left of or above the first, so reversed rectangles are
            // asked about too.
            double x1 = coord(), y1 = coord(), x2 = x1 + pick(-200, 200), y2 = y1 + pick(-200, 200);
            rt::Box b{pick(-100, 700), pick(-100, 600), 0, 0};
            // Edges are inclusive, so right equal to left is one pixel wide; an offset of -5 to -1
            // gives a box with its edges crossed.
            b.right = b.left + pick(-5, 300);
            b.bottom = b.top + pick(-5, 300);
            int odd = pick(0, 1);
            // Skips about half of the entities by the parity of their id, a rule that gives the
            // same answer in both passes.
            rt::World::Skip skip = [odd](const rt::Entity& o) { return o.id() % 2 == odd; };
            // Single results are wrapped in vectors so that one comparison covers them all. A miss
            // becomes a vector holding null, and the lists must agree in order as well as in
            // members.
            auto ask = [&] {
                std::vector<std::vector<rt::Entity*>> out;
                // The place tests start from an entity's own box, so they are left out when
                // nothing is live; the box and point tests still run.
                if (e) {
                    out.push_back({w->place(*e, dx, dy, t)});
                    out.push_back({w->place(*e, dx, dy, t, skip)});
                    out.push_back(w->place_all(*e, dx, dy, t));
                    out.push_back(w->place_all(*e, dx, dy, t, skip));
                    out.push_back({e->place(dx, dy, t)});
                }
                out.push_back({w->box_meeting(b, t, e)});
                out.push_back({w->box_meeting(b, t, nullptr, skip)});
                out.push_back(w->box_meeting_all(b, t, e));
                out.push_back({w->point_meeting(x1, y1, t, e)});
                out.push_back({w->rectangle_meeting(x1, y1, x2, y2, t)});
                return out;
            };
            w->set_collision_index(true);
            auto indexed = ask();
            w->set_collision_index(false);
            auto scanned = ask();
            // Leaves the index on, so the next changes happen while it is in use.
            w->set_collision_index(true);
            ASSERT_EQ(indexed, scanned) << "query " << q << " against " << t.name;
        }
    }
};

TEST_F(CollisionIndex, EveryBoxTestAgreesWithTheScanInRandomWorlds) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        // Reseeding gives each round its own number sequence, whatever the rounds before it used
        // up.
        rng.seed(seed);
        ASSERT_TRUE(w->start_room("R"));
        for (int i = 0; i < 60; ++i)
            make();
        for (int step = 0; step < 150; ++step) {
            for (int k = pick(1, 4); k > 0; --k)
                change();
            compare_queries(6);
            // A failed ASSERT returns only from compare_queries(), so the loop has to stop itself
            // here.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(CollisionIndex, FollowsTweensRoomChangesAndReplacedSprites) {
    auto* r = w->create<rock>(100, 100, 0);
    EXPECT_EQ(w->point_meeting(100, 100, rt::type_of<stuff>()), r);
    w->tweens().move_to(*r, 500, 400, 4, rt::Ease::Linear);
    // Four frames, the full length of the tween, bring the rock to 500, 400.
    w->run_frames(4);
    EXPECT_EQ(w->point_meeting(100, 100, rt::type_of<stuff>()), nullptr);
    EXPECT_EQ(w->point_meeting(500, 400, rt::type_of<stuff>()), r);
    // A sprite of the same name replaced by a bigger one: every box of it grows at once.
    test::add_box_sprite("idx_square", 320, 320, 16, 16);
    // With origin 16 the box now spans 484 to 803 by 384 to 703; the old one ended at 515 by 415
    // and missed this point.
    EXPECT_EQ(w->point_meeting(700, 600, rt::type_of<stuff>()), r);
    // Keeps r alive through the room change, as the pointer is used again afterwards.
    r->persistent = true;
    w->rooms().add_json("Big", R"({"name":"Big","width":5000,"height":5000,"layers":[]})");
    ASSERT_TRUE(w->start_room("Big"));
    EXPECT_EQ(w->point_meeting(700, 600, rt::type_of<stuff>()), r);
    // A plain write to the field, with no call to tell the world; the next query must still find
    // the box at 3984 to 4303 and no longer at 700.
    r->x = 4000;
    EXPECT_EQ(w->point_meeting(4000, 600, rt::type_of<rock>()), r);
    EXPECT_EQ(w->point_meeting(700, 600, rt::type_of<rock>()), nullptr);
}

} // namespace
