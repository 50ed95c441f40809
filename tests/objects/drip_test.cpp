// Drips: the generator's chances and its one hanging drop, the fall, the splash at a drip-end marker (heard
// only on screen), the mouse turned mutant only on screen, and a drop that falls out of the room.
#include "hero_room_fixture.h"

#include "level/mouse.h"
#include "objects/drips.h"
#include "shell/global_controller.h"

namespace objects_test {
namespace {

class Drips : public HeroRoomTest {
  protected:
    std::vector<std::string> open_rows(int columns = 40, int rows = 15) {
        return std::vector<std::string>(static_cast<std::size_t>(rows),
                                        std::string(static_cast<std::size_t>(columns), '.'));
    }
    // A generator whose next chance makes a drop at once (its drop is made by hand as a chance would).
    drop* hanging_drop(drip_generator* g) {
        for (int i = 0; i < 2000 && !g->drop; ++i)
            frames(1);
        return g->drop.get();
    }
};

TEST_F(Drips, FirstChanceComesAfter144To204FramesAndOnlyOneDropHangs) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        w = test::make_world(seed);
        controller = w->create<global_controller>(0, 0, 0);
        room("Level12", open_rows(), R"({"type":"drip_generator","x":320,"y":64})");
        drip_generator* g = w->first<drip_generator>();
        EXPECT_GE(g->alarm[drip_generator::al_chance], 144);
        EXPECT_LE(g->alarm[drip_generator::al_chance], 204);
        int most = 0;
        for (int f = 0; f < 1500; ++f) {
            frames(1);
            int hanging = 0;
            for (drop* d : w->all<drop>())
                hanging += d->vspeed == 0;
            most = std::max(most, hanging);
        }
        EXPECT_EQ(most, 1);
    }
}

TEST_F(Drips, DropWobblesThenFallsAtASteadySpeedAndSplashesOnItsMarker) {
    room("Level12", open_rows(),
         R"({"type":"drip_generator","x":320,"y":64},{"type":"drip_end","x":312,"y":400})");
    drip_generator* g = w->first<drip_generator>();
    drop* d = hanging_drop(g);
    ASSERT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(d->x, 324);
    frames(120);
    EXPECT_EQ(d->sprite_index, rt::sprites().find("drop_wobble"));
    frames(18);
    EXPECT_NEAR(d->vspeed, 24 * sa, 1e-9);
    EXPECT_FALSE(g->drop);
    w->audio().clear_calls();
    const double y0 = d->y;
    frames(10);
    EXPECT_NEAR(d->y - y0, 10 * 24 * sa, 1e-6);
    frames_until([&] { return !w->exists(d); }, 200);
    EXPECT_FALSE(w->exists(d));
    EXPECT_EQ(plays("drop"), 1);
}

TEST_F(Drips, OffScreenSplashIsSilentAndADropWithoutAMarkerLeavesTheRoom) {
    room("Level12", open_rows(80, 15),
         R"({"type":"drip_generator","x":1600,"y":64},{"type":"drip_end","x":1592,"y":400},
            {"type":"drip_generator","x":320,"y":64})");
    drop* far = hanging_drop(w->first<drip_generator>());
    ASSERT_NE(far, nullptr);
    frames_until([&] { return !w->exists(far); }, 400);
    EXPECT_EQ(plays("drop"), 0);
    // The near one has no marker below it: it falls out of the room and is gone.
    drip_generator* near = nullptr;
    for (drip_generator* g : w->all<drip_generator>())
        if (g->x == 320) near = g;
    drop* d = hanging_drop(near);
    ASSERT_NE(d, nullptr);
    frames(138);
    EXPECT_GT(d->vspeed, 0);
    frames_until([&] { return !w->exists(d); }, 300);
    EXPECT_FALSE(w->exists(d));
}

TEST_F(Drips, ADropOnAMouseOnScreenMakesItAMutant) {
    for (bool on_screen : {true, false}) {
        SCOPED_TRACE(on_screen);
        w = test::make_world();
        controller = w->create<global_controller>(0, 0, 0);
        const std::string x = on_screen ? "320" : "1600";
        room("Level12", open_rows(80, 15), R"({"type":"drip_generator","x":)" + x + R"(,"y":64})");
        drop* d = hanging_drop(w->first<drip_generator>());
        ASSERT_NE(d, nullptr);
        frames(138);
        auto* m = w->create_on_layer<mouse>(d->x, d->y + 40, "Instances");
        m->hspeed = 0;
        frames(12);
        EXPECT_EQ(m->mutant, on_screen);
        EXPECT_EQ(w->exists(d), !on_screen);
        EXPECT_EQ(plays("mouse"), on_screen ? 1 : 0);
    }
}

} // namespace
} // namespace objects_test
