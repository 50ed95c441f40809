// The vehicle's bombs (flight, steering, going off, splatting), the bouncing blob, and what stays safe:
// no bomb outlives the win or the room, and a restart sets nothing off.
#include "boss5_fixture.h"
#include "enemies/swoopers.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "shell/puff.h"

namespace boss_test {
namespace {

// A bomb placed at (x, y) as the vehicle launches it, the hero standing at hero_x.
struct BombRig {
    rt::Entity* hero;
    // The world removes the bomb when it bursts or leaves, so after such a step ask w->exists
    // before reading its fields.
    k4_boss5_bomb* bomb;
};

class Boss5BombTest : public Boss5Test {
  protected:
    // The hero must be created before the bomb, which already flies at him when this returns, with
    // no frame run in between.
    BombRig rig(double hero_x, double bomb_x, double bomb_y, const std::string& placed_data = "") {
        arena(placed_data);
        rt::Entity* k = hero_entity_at(hero_x, floor_top);
        auto* b = w->create_on_layer<k4_boss5_bomb>(bomb_x, bomb_y, "Instances");
        return {k, b};
    }
};

// Steering adds 0.025 to vspeed each step while the hero is lower, so 10 steps add 0.25; hspeed
// stays as aimed at launch.
TEST_F(Boss5BombTest, ItFliesAtTheHeroAndSteersToHisHeightWhileRightOfHim) {
    BombRig r = rig(200, 700, 120);
    EXPECT_NEAR(r.bomb->speed(), 1.5, 1e-9);
    EXPECT_LT(r.bomb->hspeed, 0);
    EXPECT_GT(r.bomb->vspeed, 0) << "aimed down at the hero";
    EXPECT_NEAR(r.bomb->image_angle, r.bomb->direction() - 90, 1e-9);
    const double h0 = r.bomb->hspeed, v0 = r.bomb->vspeed;
    frames(10);
    EXPECT_EQ(r.bomb->hspeed, h0) << "its sideways speed never changes";
    EXPECT_NEAR(r.bomb->vspeed, v0 + 10 * 0.025, 1e-9) << "down toward the hero, lower than it";
}

TEST_F(Boss5BombTest, LevelWithOrLeftOfTheHeroItFliesStraightAndGoesOff190PxPastHim) {
    BombRig r = rig(400, 300, 200);
    r.bomb->hspeed = -1.5;
    r.bomb->vspeed = -0.5;
    frames(10);
    EXPECT_EQ(r.bomb->vspeed, -0.5) << "no steering left of the hero";
    // The hero stands at 400, so the limit is 400 - 190 = 210: at 211 the bomb stays, at 209 it
    // goes off.
    for (const double x : {211.0, 209.0}) {
        fresh();
        BombRig s = rig(400, x, 200);
        // At rest, the bomb's position alone decides the outcome.
        s.bomb->hspeed = s.bomb->vspeed = 0;
        frames(1);
        EXPECT_EQ(w->exists(s.bomb), x > 210) << x;
        EXPECT_EQ(count<explosion>(), x > 210 ? 0 : 1) << x;
    }
}

// An empty placed_data selects the tile case. There the bomb starts 22 px above the floor and
// falls at 3 px a step, 24 px in 8 frames; in the other it flies right at 2 px a step and covers
// 16 px, past the wall's edge 10 px ahead.
TEST_F(Boss5BombTest, ATileSetsItOffAWallObjectAheadSplatsIt) {
    struct Case {
        const char* what;
        std::string placed_data;
        double bomb_x;
        bool explodes;
    } cases[] = {
        {"wall object ahead", placed("boss5_fixture_wall", 480, 160), 470, false},
        {"floor tile below", "", 470, true},
    };
    for (const Case& c : cases) {
        fresh();
        BombRig r = rig(100, c.bomb_x, c.placed_data.empty() ? 330 : 200, c.placed_data);
        r.bomb->hspeed = c.placed_data.empty() ? 0 : 2;
        r.bomb->vspeed = c.placed_data.empty() ? 3 : 0;
        r.bomb->follow.reset(); // no steering
        frames(8);
        EXPECT_FALSE(w->exists(r.bomb)) << c.what;
        EXPECT_EQ(count<explosion>(), c.explodes ? 1 : 0) << c.what;
        EXPECT_EQ(played("splat"), c.explodes ? 0 : 1) << c.what;
        EXPECT_EQ(played("explosion"), c.explodes ? 1 : 0) << c.what;
    }
}

// The bomb rests on its target in both halves, so contact sets it off in the first step. In the
// second the hero is 500 px away, which leaves the punk as the cause, and the punk dies with it.
TEST_F(Boss5BombTest, TheHeroAndAFlyingPizzaPunkSetItOff) {
    BombRig r = rig(400, 380, floor_top - 40);
    r.bomb->hspeed = r.bomb->vspeed = 0;
    frames(1);
    EXPECT_FALSE(w->exists(r.bomb));
    EXPECT_EQ(count<explosion>(), 1);
    fresh();
    BombRig s = rig(100, 600, 100);
    auto* punk = w->create_on_layer<flying_pizza_punk>(600, 100, "Instances");
    frames(1);
    EXPECT_TRUE(punk->dead);
    EXPECT_FALSE(w->exists(s.bomb));
    EXPECT_EQ(count<explosion>(), 1);
}

TEST_F(Boss5BombTest, BombsThatLeaveTheRoomAreRemovedWithoutABlast) {
    BombRig r = rig(100, 900, 100);
    r.bomb->follow.reset();
    // The room is 960 px wide, so the bomb starts 80 px beyond its right edge and moves further
    // out.
    r.bomb->x = 960 + 80;
    r.bomb->hspeed = 1.5;
    r.bomb->vspeed = 0;
    frames(1);
    EXPECT_FALSE(w->exists(r.bomb));
    EXPECT_EQ(count<explosion>(), 0);
}

TEST_F(Boss5BombTest, OnceTheRideHasSunkBombsSplatHarmlessly) {
    BombRig r = rig(100, 700, 100);
    k4_boss5_ride* ride = ride_at(600);
    // Setting in_quicksand by hand stands in for the ride's sinking; the bomb in the air must then
    // splat within one step.
    ride->in_quicksand = true;
    frames(1);
    EXPECT_FALSE(w->exists(r.bomb));
    EXPECT_EQ(count<explosion>(), 0);
    EXPECT_EQ(played("splat"), 1);
}

TEST_F(Boss5BombTest, ADeathRestartSetsNoBombOff) {
    BombRig r = rig(100, 700, 100);
    (void)r;
    // The bomb is still in flight here, so its removal by the restart must not count as a burst.
    w->restart_room();
    frames(2);
    EXPECT_EQ(count<explosion>(), 0);
    EXPECT_EQ(count<k4_boss5_bomb>(), 0);
}

// Upward speed is negative, so the lowest vspeed is the fastest rise. It is read after the step,
// when gravity has already taken one step_unit off the bounce's 60. The second half gives the blob
// a sideways speed, without which it would never reach the wall.
TEST_F(Boss5Test, TheBlobBouncesInPlaceAndSplatsOnAWallAhead) {
    arena();
    auto* blob = w->create_on_layer<k4_boss5_blob>(300, 250, "Instances");
    double top = blob->y, lowest_speed = 0;
    for (int i = 0; i < 200; ++i) {
        w->frame();
        top = std::min(top, blob->y.value());
        lowest_speed = std::min(lowest_speed, blob->vspeed);
    }
    EXPECT_EQ(blob->x, 300) << "bounces in place";
    EXPECT_NEAR(lowest_speed, (-60 + step_unit) * speed_unit, 1e-9) << "-60, less one step of gravity";
    EXPECT_LT(blob->bbox_bottom(), floor_top);
    EXPECT_GE(played("bounce"), 2);
    fresh();
    arena(placed("boss5_fixture_wall", 340, 220));
    auto* b = w->create_on_layer<k4_boss5_blob>(300, 250, "Instances");
    b->hspeed = 2;
    frames(10);
    EXPECT_FALSE(w->exists(b));
    EXPECT_EQ(played("splat"), 1);
}

// The blob starts almost level with the hero's x and 40 px above the floor he stands on, so they
// touch within the three frames.
TEST_F(Boss5Test, TheBlobKillsTheHeroByTouch) {
    arena();
    rt::Entity* k = hero_entity_at(300, floor_top);
    w->create_on_layer<k4_boss5_blob>(296, floor_top - 40, "Instances");
    frames(3);
    EXPECT_TRUE(hero_dead(*k));
}

} // namespace
} // namespace boss_test
