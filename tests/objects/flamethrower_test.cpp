// Flamethrowers: the flame period by length (and a length outside 1 to 99 brought inside), the straight
// flight to the aim point and the removal at 48 frames with both carriers, the on/off timer, the view
// margin, an obstacle putting a flame out and an updraft carrying it up; a rotator carrying nozzles or aim
// points round its centre.
#include "hero_room_fixture.h"

#include "hazards/rotator.h"
#include "objects/fan_area.h"
#include "objects/flamethrowers.h"
#include "shell/global_controller.h"

#include <cmath>
#include <numbers>

namespace objects_test {
namespace {

class Flamethrowers : public HeroRoomTest {
  protected:
    std::vector<std::string> open_rows() { return std::vector<std::string>(15, std::string(60, '.')); }
    // Frames (from the room's start) in which a flame was thrown, over n frames.
    std::vector<int> throws(int n) {
        std::vector<int> at;
        int newest = 0; // ids grow, so a flame with a higher id is a new one
        for (int f = 1; f <= n; ++f) {
            frames(1);
            bool thrown = false;
            for (flamethrower_flame2* fl : w->all<flamethrower_flame2>())
                if (fl->id() > newest) {
                    newest = fl->id();
                    thrown = true;
                }
            if (thrown) at.push_back(f);
        }
        return at;
    }
    void place(const std::string& data, double x = 600, double y = 200) {
        room("Level42", open_rows(),
             R"({"type":"flamethrower","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
                 R"(,"data":{)" + data + "}}");
    }
};

struct Period {
    double length;
    int every;
};

class FlamePeriods : public Flamethrowers, public ::testing::WithParamInterface<Period> {};

TEST_P(FlamePeriods, OneFlameEveryThirtyOverLengthFrames) {
    place(R"("can_turn":false,"length":)" + std::to_string(GetParam().length));
    const auto at = throws(60);
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[1] - at[0], GetParam().every);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FlamePeriods,
                         // 60 is the longest the room allows (its 60 tiles); longer or negative ones are
                         // refused with the room.
                         ::testing::Values(Period{5, 6}, Period{10, 3}, Period{0, 30}, Period{60, 1}),
                         [](const auto& info) {
                             return "length_" + std::to_string(static_cast<int>(info.index));
                         });

TEST_F(Flamethrowers, AFixedNozzleThrowsStraightAheadAndEachFlameGoesWithItsCarriers) {
    place(R"("can_turn":false,"length":5,"facing":"right")");
    flamethrower* n = w->first<flamethrower>();
    frames(6);
    flamethrower_flame2* f = w->first<flamethrower_flame2>();
    ASSERT_NE(f, nullptr);
    rt::Ref<flamethrower_flame2> link(f);
    frames(36);
    EXPECT_NEAR(f->x, n->x + 100, 1e-6);
    EXPECT_NEAR(f->y, n->y, 1e-6);
    frames(12);
    EXPECT_FALSE(link);
    // A long run leaves nothing behind: live flames, each with its two carriers.
    frames(600);
    EXPECT_EQ(w->count<flame_target>(), 2 * w->count<flamethrower_flame2>());
    EXPECT_LE(w->count<flamethrower_flame2>(), 9);
}

TEST_F(Flamethrowers, ATurningNozzleSweepsItsAimAcrossAndFollowsIt) {
    place(R"("length":5)"); // facing left
    flamethrower* n = w->first<flamethrower>();
    flamethrower_target* t = n->body.get();
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->x, 600 - 100);
    EXPECT_DOUBLE_EQ(t->y, 200 + 80);
    EXPECT_EQ(n->path_string, "U5|D5");
    frames(6 + 60); // up 32 x 5 px in 0.2 s a tile, from 6 frames on
    EXPECT_NEAR(t->y, 200 + 80 - 160, 1e-6);
    // The nozzle points at it: 38.66 degrees above the left.
    EXPECT_NEAR(n->image_angle, 180 - 38.66, 0.01);
}

// The aim point and the nozzle each have a speed tracker: the aim point's measures its sweep in the frame it
// moves, for riders of a carried piece; the still nozzle's reads 0.
TEST_F(Flamethrowers, TheAimPointAndTheNozzleEachHaveASpeedTracker) {
    place(R"("length":5,"facing":"up")"); // sweeps left, then right
    flamethrower* n = w->first<flamethrower>();
    flamethrower_target* t = n->body.get();
    ASSERT_NE(t, nullptr);
    for (const path_mover* p : std::initializer_list<const path_mover*>{n, t}) {
        ASSERT_NE(p->speed_tracker.get(), nullptr);
        EXPECT_TRUE(p->speed_tracker->is<speed_tracker>());
        EXPECT_EQ(p->speed_tracker->depth, -2);
    }
    EXPECT_EQ(w->count<speed_tracker>(), 2);
    frames(6 + 30); // half way through the first sweep
    EXPECT_LT(t->x - t->xprevious, -1);
    EXPECT_NEAR(t->tracker_x_speed, t->x - t->xprevious, 1e-9);
    EXPECT_EQ(n->tracker_x_speed, 0);
    EXPECT_EQ(n->x, 600);
}

TEST_F(Flamethrowers, OnForTheFirst150FramesThenOffAndOnFor120) {
    place(R"("can_turn":false,"toggle_time":2,"delay":0.4)");
    const auto at = throws(400);
    auto any_between = [&](int a, int b) {
        return std::any_of(at.begin(), at.end(), [&](int f) { return f > a && f <= b; });
    };
    EXPECT_TRUE(any_between(140, 150));
    EXPECT_FALSE(any_between(151, 270));
    EXPECT_TRUE(any_between(271, 290));
}

TEST_F(Flamethrowers, FarOutsideTheViewItThrowsNothing) {
    place(R"("can_turn":false)", 1500);
    EXPECT_TRUE(throws(60).empty());
}

TEST_F(Flamethrowers, AnObstaclePutsAFlameOutAndAnUpdraftCarriesItUp) {
    // A tile wall 40 px ahead of a right-facing nozzle.
    std::vector<std::string> rows = open_rows();
    for (auto& r : rows)
        r[20] = '#';
    room("Level42", rows,
         R"({"type":"flamethrower","x":600,"y":200,"data":{"can_turn":false,"facing":"right"}})");
    frames(6);
    flamethrower_flame2* f = w->first<flamethrower_flame2>();
    rt::Ref<flamethrower_flame2> link(f);
    frames_until([&] { return !link; }, 48);
    EXPECT_FALSE(link);
    EXPECT_LT(w->count<flame_target>(), 4);

    w = test::make_world();
    controller = w->create<global_controller>(0, 0, 0);
    room("Level42", open_rows(),
         R"({"type":"flamethrower","x":600,"y":300,"data":{"can_turn":false,"facing":"left"}},
            {"type":"fan_area","x":520,"y":260})");
    frames(70);
    for (fan_area* a : w->all<fan_area>())
        a->image_alpha = 0.3;
    frames(10);
    double rise = 0;
    for (flamethrower_flame2* fl : w->all<flamethrower_flame2>())
        if (fl->on_fan) rise = fl->wind->vspeed;
    EXPECT_NEAR(rise, -12, 1e-9);
}

// A rotator carries either piece at the end of its arms: each turns 0.6 degrees a frame about the hub at
// its arm's length, and a carried nozzle keeps throwing.
class CarriedFlamePieces : public Flamethrowers, public ::testing::WithParamInterface<const char*> {
  protected:
    template <class Piece> void expect_carried_round() {
        const rotator* hub = w->first<rotator>();
        ASSERT_NE(hub, nullptr);
        Piece* piece = nullptr;
        for (Piece* p : w->all<Piece>())
            if (p->rotator_object) piece = p;
        ASSERT_NE(piece, nullptr);
        auto cx = [](const rt::Entity& e) { return e.x + e.sprite_width() / 2; };
        auto cy = [](const rt::Entity& e) { return e.y + e.sprite_height() / 2; };
        const double r0 = std::hypot(cx(*piece) - cx(*hub), cy(*piece) - cy(*hub));
        const double a0 = std::atan2(cy(*piece) - cy(*hub), cx(*piece) - cx(*hub));
        frames(150);
        const double a1 = std::atan2(cy(*piece) - cy(*hub), cx(*piece) - cx(*hub));
        EXPECT_GT(r0, 32);
        EXPECT_NEAR(std::hypot(cx(*piece) - cx(*hub), cy(*piece) - cy(*hub)), r0, 1e-6);
        EXPECT_NEAR(std::remainder(a1 - a0, 2 * std::numbers::pi), std::numbers::pi / 2, 1e-6);
    }
};

TEST_P(CarriedFlamePieces, TurnRoundTheRotatorAtItsSpeed) {
    const std::string kind = GetParam();
    room("Level42", open_rows(),
         R"({"type":"rotator","x":600,"y":200,"data":{"object_to_rotate":")" + kind +
             R"(","chain_length":3,"rotate_speed":60}})");
    if (kind == "flamethrower") {
        expect_carried_round<flamethrower>();
        EXPECT_GT(w->count<flamethrower_flame2>(), 0);
    } else {
        expect_carried_round<flamethrower_target>();
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, CarriedFlamePieces,
                         ::testing::Values("flamethrower", "flamethrower_target"));

} // namespace
} // namespace objects_test
