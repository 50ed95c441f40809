// Rockets: the hatch fires once per 30 frames, the rocket's speed (and hard mode's), its stop at a marker
// that it removes, the 3-and-3 white flashes and the end 36 frames after the stop, silent off screen, and a
// rocket without a marker leaving the room.
#include "hero_room_fixture.h"

#include "hazards/dolphin.h"
#include "objects/rockets.h"

namespace objects_test {
namespace {

class Rockets : public HeroRoomTest {
  protected:
    std::vector<std::string> open_rows(int columns) {
        return std::vector<std::string>(15, std::string(static_cast<std::size_t>(columns), '.'));
    }
};

TEST_F(Rockets, HatchFiresOncePerThirtyFramesAndTheRocketFliesRight) {
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard);
        global.hard_mode = hard;
        room(hard ? "Level13" : "Level12", open_rows(40), R"({"type":"rocket_hatch","x":300,"y":200})");
        rocket_hatch* h = w->first<rocket_hatch>();
        h->user_event(rocket_hatch::ev_fire_rocket_hatch);
        frames(29);
        h->user_event(rocket_hatch::ev_fire_rocket_hatch); // too soon
        EXPECT_EQ(w->count<rocket>(), 1);
        frames(1);
        h->user_event(rocket_hatch::ev_fire_rocket_hatch);
        EXPECT_EQ(w->count<rocket>(), 2);
        rocket* r = w->first<rocket>();
        EXPECT_NEAR(r->hspeed, (hard ? 10 : 8) * sa, 1e-9);
        EXPECT_DOUBLE_EQ(r->fin->x, r->x + 14);
    }
}

TEST_F(Rockets, StopsAtAMarkerFlashesAndEndsThirtySixFramesLater) {
    room("Level12", open_rows(40),
         R"({"type":"rocket_hatch","x":300,"y":200},{"type":"rocket_stop","x":500,"y":210})");
    rocket_hatch* h = w->first<rocket_hatch>();
    h->user_event(rocket_hatch::ev_fire_rocket_hatch);
    rocket* r = w->first<rocket>();
    frames_until([&] { return r->stopped; }, 600);
    ASSERT_TRUE(r->stopped);
    EXPECT_DOUBLE_EQ(r->hspeed, 0);
    EXPECT_EQ(w->count<rocket_stop>(), 0); // the marker is used up
    std::string seen;
    rt::Ref<rocket> link(r);
    for (int f = 0; f < 36 && link; ++f) {
        frames(1);
        if (link) seen += r->flash_white ? 'w' : '.';
    }
    EXPECT_FALSE(link);
    EXPECT_EQ(seen.size(), 35u);
    EXPECT_NE(seen.find("www..."), std::string::npos);
    EXPECT_EQ(w->count<rocket_fin>(), 0);
    EXPECT_TRUE(played("explode"));
    // The next rocket flies past that place and out of the room.
    frames(30);
    h->user_event(rocket_hatch::ev_fire_rocket_hatch);
    rocket* next = w->first<rocket>();
    frames_until([&] { return !w->exists(next); }, 1200);
    EXPECT_FALSE(w->exists(next));
    EXPECT_FALSE(next == nullptr);
}

TEST_F(Rockets, OffScreenItEndsSilently) {
    room("Level12", open_rows(90),
         R"({"type":"rocket_hatch","x":1500,"y":200},{"type":"rocket_stop","x":1600,"y":210})");
    w->first<rocket_hatch>()->user_event(rocket_hatch::ev_fire_rocket_hatch);
    w->audio().clear_calls();
    frames_until([&] { return w->count<rocket>() == 0; }, 600);
    EXPECT_EQ(w->count<rocket>(), 0);
    EXPECT_FALSE(played("explode"));
}

} // namespace
} // namespace objects_test
