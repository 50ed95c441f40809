// Rotators: the cross of links and end objects they build, the turn of the figure, and a hero carried
// round on a platform.
#include "mechanisms_fixture.h"

#include "hazards/rotator.h"
#include "hazards/saws.h"
#include "hazards/swing.h"
#include "player/kibbet.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace mechanisms_test {
namespace {

// Distances of pieces from the hub's centre, sorted.
template <class T> std::vector<double> distances(rt::World& w, const rotator& hub) {
    std::vector<double> d;
    const double cx = centre_x(hub), cy = centre_y(hub);
    for (T* p : w.all<T>())
        d.push_back(std::round(std::hypot(centre_x(*p) - cx, centre_y(*p) - cy)));
    std::sort(d.begin(), d.end());
    return d;
}

struct Layout {
    const char* data;
    std::vector<double> links;
    std::vector<double> ends;
};

class RotatorLayout : public MechanismTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(RotatorLayout, LinksEveryThirtyTwoPixelsAndEndsOneStepPastTheChain) {
    room(placed("rotator", 400, 200,
                std::string(R"("object_to_rotate":"rotator_platform",)") + GetParam().data));
    const rotator* hub = w->first<rotator>();
    EXPECT_EQ(distances<rotator_chain>(*w, *hub), GetParam().links);
    EXPECT_EQ(distances<rotator_platform>(*w, *hub), GetParam().ends);
    for (rotator_platform* p : w->all<rotator_platform>()) {
        EXPECT_TRUE(p->rotator_object);
        EXPECT_FALSE(p->set_path);
        EXPECT_EQ(p->rotate_origin_actor.get(), hub);
        EXPECT_DOUBLE_EQ(p->depth, hub->depth - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arms, RotatorLayout,
    ::testing::Values(
        Layout{R"("chain_length":5)", {32, 32, 32, 32, 64, 64, 64, 64}, {96, 96, 96, 96}},
        Layout{R"("chain_length":0)", {}, {16, 16, 16, 16}},
        Layout{R"("chain_length":1)", {}, {32, 32, 32, 32}},
        Layout{R"("chain_length":4)", {32, 32, 32, 32, 64, 64, 64, 64}, {80, 80, 80, 80}},
        Layout{R"("chain_length":5,"half":true)", {32, 32, 64, 64}, {96, 96}},
        Layout{R"("chain_length":5,"half":true,"alternate_spikes":true)", {32, 32, 64, 64}, {96, 96}}));

// Without an end type, or with a name no type has (the room still loads), a hub builds nothing.
TEST_F(MechanismTest, ARotatorWithoutAnEndTypeBuildsNothing) {
    room(placed("rotator", 400, 200, R"("chain_length":5,"rotate_speed":60)") + "," +
         placed("rotator", 600, 200, R"("object_to_rotate":"no_such_piece","chain_length":5)") + "," +
         placed("swing", 800, 200, R"("object_to_rotate":"no_such_piece")"));
    EXPECT_EQ(w->count<rotator_chain>(), 0);
    EXPECT_EQ(w->count<rotator_platform>(), 0);
    EXPECT_EQ(w->count<rotator_chain_vine>(), 0);
}

// The upper platform's angle about the hub's centre, in degrees clockwise on screen from the right.
double angle_of(const rotator_platform& p, const rotator& hub) {
    const double a =
        std::atan2(centre_y(p) - centre_y(hub), centre_x(p) - centre_x(hub)) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

// Saws and spiked balls ride the arms too: the side arms' spiked balls with alternate_spikes, saws as the
// end objects; each turns with the figure.
TEST_F(MechanismTest, SawsAndSpikedBallsRideTheArmsAndTurnWithThem) {
    room(
        placed(
            "rotator", 400, 200,
            R"("object_to_rotate":"rotator_platform","chain_length":5,"rotate_speed":60,"alternate_spikes":true)") +
        "," + placed("rotator", 900, 200, R"("object_to_rotate":"saw","chain_length":3,"rotate_speed":60)"));
    const auto hubs = w->all<rotator>().to_vector();
    EXPECT_EQ(distances<rotator_platform>(*w, *hubs[0]), (std::vector<double>{96, 96}));
    EXPECT_EQ(w->count<spiked_ball>(), 2);
    EXPECT_EQ(w->count<saw>(), 4);
    for (spiked_ball* b : w->all<spiked_ball>()) {
        EXPECT_TRUE(b->rotator_object);
        EXPECT_NEAR(std::hypot(centre_x(*b) - centre_x(*hubs[0]), centre_y(*b) - centre_y(*hubs[0])), 96,
                    1e-9);
    }
    saw* s = w->first<saw>();
    const double a0 = std::atan2(centre_y(*s) - centre_y(*hubs[1]), centre_x(*s) - centre_x(*hubs[1]));
    frames(150);
    const double a1 = std::atan2(centre_y(*s) - centre_y(*hubs[1]), centre_x(*s) - centre_x(*hubs[1]));
    EXPECT_NEAR(std::remainder(a1 - a0, 2 * std::numbers::pi), std::numbers::pi / 2, 1e-6);
    EXPECT_NEAR(std::hypot(centre_x(*s) - centre_x(*hubs[1]), centre_y(*s) - centre_y(*hubs[1])), 64, 1e-9);
}

struct Turn {
    double rotate_speed;
    bool hard;
    int frames;
    double angle; // of the piece that started straight up (270)
};

class RotatorTurn : public MechanismTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(RotatorTurn, TheFigureTurnsAtItsSpeedAndKeepsItsShape) {
    global.hard_mode = GetParam().hard;
    room(placed("rotator", 400, 200,
                R"("object_to_rotate":"rotator_platform","chain_length":5,"rotate_speed":)" +
                    std::to_string(GetParam().rotate_speed)));
    const rotator* hub = w->first<rotator>();
    rotator_platform* up = w->first<rotator_platform>(); // made first: the upward arm
    ASSERT_NEAR(angle_of(*up, *hub), 270, 1e-9);
    frames(GetParam().frames);
    EXPECT_NEAR(std::fmod(angle_of(*up, *hub) - GetParam().angle + 540, 360) - 180, 0, 1e-6);
    // Every piece stays on its circle, the arms a quarter turn apart.
    for (rotator_platform* p : w->all<rotator_platform>())
        EXPECT_NEAR(std::hypot(centre_x(*p) - centre_x(*hub), centre_y(*p) - centre_y(*hub)), 96, 1e-6);
    for (rotator_chain* c : w->all<rotator_chain>()) {
        const double a = std::atan2(centre_y(*c) - centre_y(*hub), centre_x(*c) - centre_x(*hub));
        const double off = std::fmod(a * 180 / std::numbers::pi - GetParam().angle + 720, 90);
        EXPECT_TRUE(off < 1e-6 || off > 90 - 1e-6) << off;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RotatorTurn,
                         ::testing::Values(Turn{60, false, 150, 0},    // 0.6 degrees a frame clockwise
                                           Turn{60, false, 600, 270},  // one turn in 600 frames
                                           Turn{60, true, 100, 0},     // 1.5 times as fast in hard mode
                                           Turn{60, true, 400, 270},   // one turn in 400
                                           Turn{-60, false, 150, 180}, // counter-clockwise
                                           Turn{0, false, 150, 270})); // still

TEST_F(MechanismTest, AHeroStandingStillOnARotatorPlatformIsCarriedRoundItsCircle) {
    room(placed("rotator", 400, 224,
                R"("object_to_rotate":"rotator_platform","chain_length":4,"rotate_speed":20)"),
         30, 17);
    rotator_platform* up = w->first<rotator_platform>();
    kibbet* k = w->create_on_layer<kibbet>(up->x + 32, up->y - 60, "Instances");
    tap(rt::Key::Space);
    frames_until([&] { return k->has_entered && k->on_platform; }, 240);
    ASSERT_TRUE(k->on_platform);
    const double offset = k->x - up->rotate_actual_x;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        SCOPED_TRACE(i);
        ASSERT_TRUE(k->on_platform);
        EXPECT_NEAR(k->x - up->rotate_actual_x, offset, 1e-9);
        EXPECT_NEAR(k->bbox_bottom(), up->bbox_top() + 1, 2.0);
    }
    EXPECT_GT(up->x, 400 + 16 - 32 + 20); // carried clockwise, well to the right of where it stood
}

} // namespace
} // namespace mechanisms_test
