// Captures: the barrel cannon's hand-over and shot, a trip through a tube network, and the big bubble.
#include "states_fixture.h"

#include "objects/big_bubble.h"
#include "objects/tubes.h"
#include "player/bubble_overlay.h"
#include "player/kibbet.h"
#include "shared/barrel_cannon.h"
#include "shell/bubble.h"

#include <cmath>

namespace states_test {
namespace {

const double shot = 86 * sa; // 15.05 px per frame

class Captures : public StatesTest {
  protected:
    // A floor whose top is y = 448 and a hero standing at x = 144, y = 424.
    kibbet* ground(const std::string& more, std::vector<std::string> rows = floor_rows(40, 15)) {
        load("Level12", rows, more);
        return emerged(128, 448);
    }
    // A barrel at the hero's height, just to its right, which the hero walks into.
    kibbet* in_cannon(double starting_angle) {
        kibbet* k = ground(R"({"type":"barrel_cannon","x":240,"y":424,"data":{"starting_angle":)" +
                           std::to_string(starting_angle) + "}}");
        hold(rt::Key::Right);
        frames_until([&] { return k->in_cannon; }, 60);
        let_go(rt::Key::Right);
        return k;
    }
};

TEST_F(Captures, CannonIgnoresEarlyPressesAndShootsTwelveFramesAfterTheNextOne) {
    kibbet* k = in_cannon(0);
    ASSERT_TRUE(k->in_cannon);
    barrel_cannon* c = w->first<barrel_cannon>();
    EXPECT_TRUE(played("enter_cannon"));
    EXPECT_TRUE(c->sensor->occupied);
    frames(6);
    EXPECT_FALSE(k->visible); // hidden inside from the sixth frame
    tap(rt::Key::Space);      // too early: the barrel is not ready
    EXPECT_FALSE(k->leaving_cannon);
    frames_until([&] { return !k->no_shoot; });
    EXPECT_DOUBLE_EQ(k->x, c->x); // held at the barrel
    EXPECT_DOUBLE_EQ(k->y, c->y);
    tap(rt::Key::Space);
    EXPECT_TRUE(k->leaving_cannon);
    EXPECT_FALSE(c->can_turn);
    EXPECT_EQ(frames_until([&] { return k->cannonball; }, 30), 12); // 12 frames after the press
    EXPECT_TRUE(k->visible);
    EXPECT_FALSE(k->in_cannon);
    EXPECT_TRUE(k->big_spring);
    EXPECT_TRUE(c->can_turn);
    EXPECT_FALSE(c->sensor->occupied);
    EXPECT_NEAR(k->vspeed, -shot, 1e-9); // angle 0 shoots straight up
    EXPECT_TRUE(played("cannon_shoot"));
    // Gravity returns on the sixth frame of the flight.
    frames(4);
    EXPECT_FALSE(k->gravity_on);
    frames(1);
    EXPECT_TRUE(k->gravity_on);
}

struct ShotCase {
    const char* name;
    double starting_angle;
    double dx, dy; // direction of the shot
};
void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

class CannonAim : public Captures, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(CannonAim, ShootsAlongTheBarrel) {
    const ShotCase c = GetParam();
    kibbet* k = in_cannon(c.starting_angle);
    frames_until([&] { return !k->no_shoot; });
    tap(rt::Key::Space);
    frames_until([&] { return k->cannonball; }, 30);
    const double x = k->x, y = k->y;
    frames(1);
    // Nothing steers: the launch keeps its speed but for the slow brake of a hard launch.
    EXPECT_NEAR(k->x - x, c.dx * shot, 0.2);
    EXPECT_NEAR(k->y - y, c.dy * shot, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Angles, CannonAim,
                         ::testing::Values(ShotCase{"Up", 0, 0, -1}, ShotCase{"Left", -90, -1, 0},
                                           ShotCase{"Right", 90, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Captures, AHeroShotOutPassesItsOwnSensorAndMayReenterOnceClear) {
    kibbet* k = in_cannon(0);
    frames_until([&] { return !k->no_shoot; });
    tap(rt::Key::Space);
    frames_until([&] { return k->cannonball; }, 30);
    // On the way up through the sensor it is not taken in again.
    EXPECT_TRUE(k->leaving_cannon);
    frames(2);
    EXPECT_FALSE(k->in_cannon);
    frames_until([&] { return !k->leaving_cannon; }, 30);
    EXPECT_FALSE(k->in_cannon);
    // Falling back down it is drawn in again.
    frames_until([&] { return k->in_cannon; }, 200);
    EXPECT_TRUE(k->in_cannon);
}

TEST_F(Captures, TubeCarriesTheHeroNodeToNodeAndLetsItOutAtTheExit) {
    kibbet* k = ground(R"({"type":"tube_right","x":240,"y":400},{"type":"tube_right_up","x":480,"y":400},
                          {"type":"tube_exit","x":480,"y":160})");
    hold(rt::Key::Right);
    frames_until([&] { return k->tube_enter; }, 60);
    let_go(rt::Key::Right);
    EXPECT_TRUE(played("suck"));
    EXPECT_TRUE(k->in_cannon);
    EXPECT_FALSE(k->gravity_on);
    EXPECT_FALSE(k->tube_reverse);
    frames_until([&] { return k->hspeed > 0; }, 30);
    EXPECT_DOUBLE_EQ(k->hspeed, 10);
    EXPECT_DOUBLE_EQ(k->vspeed, 0);
    EXPECT_DOUBLE_EQ(k->y, 400 - 4);
    // At the corner it stops, moves onto the node and is sent up.
    frames_until([&] { return k->vspeed < 0; }, 60);
    EXPECT_DOUBLE_EQ(k->x, 480);
    EXPECT_DOUBLE_EQ(k->hspeed, 0);
    EXPECT_DOUBLE_EQ(k->vspeed, -10);
    frames_until([&] { return !k->in_tube; }, 60);
    EXPECT_FALSE(k->in_cannon);
    EXPECT_TRUE(k->gravity_on);
    EXPECT_TRUE(k->can_double_jump);
    EXPECT_DOUBLE_EQ(k->y, 160 - 4);
    EXPECT_DOUBLE_EQ(k->vspeed, -10); // it leaves with its travel speed
    EXPECT_TRUE(played("tube_exit"));
}

TEST_F(Captures, EnteringATubeUpFromAboveTravelsBackwards) {
    kibbet* k = ground(R"({"type":"tube_up","x":400,"y":352})");
    k->x = 400;
    k->y = 250;
    frames_until([&] { return k->tube_enter; }, 60);
    EXPECT_TRUE(k->tube_reverse);
    frames_until([&] { return k->vspeed != 0; }, 30);
    EXPECT_DOUBLE_EQ(k->vspeed, 10); // down, against the node's way
}

TEST_F(Captures, BigBubbleCatchesOnlyOnceFloatingAndAJumpPopsIt) {
    kibbet* k = ground("");
    big_bubble* b = w->create_on_layer<big_bubble>(k->x, k->y, "Instances");
    ASSERT_FALSE(b->floating());
    frames(2);
    EXPECT_FALSE(k->in_bubble); // still appearing
    frames_until([&] { return k->in_bubble; }, 60);
    ASSERT_TRUE(k->in_bubble);
    EXPECT_EQ(w->count<big_bubble>(), 0);
    EXPECT_TRUE(played("bounce"));
    ASSERT_TRUE(k->bubble_overlay);
    // It floats the hero up at 7 k and stays centred on it.
    frames(2);
    const double y = k->y;
    frames(10);
    EXPECT_NEAR(y - k->y, 10 * 7 * sa, 1e-6);
    rt::Entity* o = k->bubble_overlay.get();
    EXPECT_DOUBLE_EQ(o->x + o->sprite_width() / 2, k->x);
    EXPECT_DOUBLE_EQ(o->y + o->sprite_height() / 2, k->y);
    w->audio().clear_calls();
    tap(rt::Key::Space);
    EXPECT_FALSE(k->in_bubble);
    EXPECT_FALSE(k->bubble_overlay);
    EXPECT_EQ(w->count<bubble>(), 5);
    EXPECT_TRUE(played("pop"));
    EXPECT_LT(k->vspeed, -7 * sa); // the jump out
    EXPECT_TRUE(k->can_double_jump);
}

TEST_F(Captures, BubbleBurstsUnderACeiling) {
    std::vector<std::string> rows = floor_rows(40, 15);
    rows[6] = std::string(40, '#'); // a ceiling whose underside is y = 224
    kibbet* k = ground("", rows);
    w->create_on_layer<big_bubble>(k->x, k->y, "Instances");
    frames_until([&] { return k->in_bubble; }, 60);
    ASSERT_TRUE(k->in_bubble);
    frames_until([&] { return !k->in_bubble; }, 400);
    EXPECT_FALSE(k->in_bubble);
    // It burst as the top of the overlay's box (36 px above the hero) reached the ceiling, before the
    // hero's own head did.
    EXPECT_NEAR(k->y - 36, 224, 3.0);
    EXPECT_GT(k->bbox_top(), 224);
}

} // namespace
} // namespace states_test
