// The barrel cannon with the hero: entry, the shot's timing and direction, flips, periodic and continuous
// turning, and the decorations that go with the barrel.
#include "objects_fixture.h"

#include "player/kibbet.h"
#include "shared/barrel_cannon.h"

#include <cmath>

namespace objects_test {
namespace {

class BarrelCannon : public ObjectsTest {
  protected:
    kibbet* k = nullptr;
    barrel_cannon* c = nullptr;
    // A barrel just right of the hero, with level data; the hero walks in.
    void walk_in(const std::string& data) {
        k = hero_on_floor("Level12", R"({"type":"barrel_cannon","x":240,"y":424,"data":{)" + data + "}}");
        c = w->first<barrel_cannon>();
        hold(rt::Key::Right);
        frames_until([&] { return k->in_cannon; }, 60);
        let_go(rt::Key::Right);
        ASSERT_TRUE(k->in_cannon);
    }
    // Frames from now until the hero is shot (at most `limit`).
    int press_and_time_shot(int limit = 40) {
        tap(rt::Key::Space);
        return 1 + frames_until([&] { return k->cannonball; }, limit);
    }
};

TEST_F(BarrelCannon, TheEntryHidesTheHeroAtSixFollowsAtNineAndTakesNoShotFor12Frames) {
    struct Case {
        bool flip;
        int locked; // frames after entering in which a press does nothing
    };
    for (const Case e : {Case{false, 12}, Case{true, 13}}) {
        SCOPED_TRACE(e.flip ? "flip on enter" : "plain");
        fresh();
        walk_in(e.flip ? R"("flip_on_enter":true,"flip_distance":180)" : R"("starting_angle":0)");
        int frame = 0; // the frame of entry has run
        for (; frame < 12; ++frame) {
            EXPECT_TRUE(k->no_shoot) << frame;
            if (frame == 5) {
                EXPECT_TRUE(k->visible);
            }
            if (frame == 6) {
                EXPECT_FALSE(k->visible);
            }
            if (frame == 8) {
                EXPECT_FALSE(k->follow_cannon);
            }
            if (frame == 9) {
                EXPECT_TRUE(k->follow_cannon);
            }
            w->frame();
        }
        if (e.flip) {
            EXPECT_TRUE(k->no_shoot); // 12.6 frames
            w->frame();
        }
        EXPECT_FALSE(k->no_shoot);
        EXPECT_TRUE(c->sensor->occupied);
    }
}

TEST_F(BarrelCannon, APressStartsTheTwelveFrameCountAndTheShotLeavesAlongTheBarrelAt86) {
    walk_in(R"("starting_angle":90)"); // pointing right
    w->run_frames(14);
    EXPECT_EQ(press_and_time_shot(), 13); // the press's frame and 12 more
    // 86 units along the barrel, less the first frame's drag of a fast sideways launch.
    EXPECT_NEAR(k->hspeed, 86 * sa - 0.3 * sa * 1.666666, 1e-6);
    EXPECT_NEAR(k->vspeed, 0, 1e-6);
    EXPECT_TRUE(k->big_spring && k->can_double_jump);
    EXPECT_FALSE(c->sensor->occupied);
    EXPECT_EQ(controller->rumble_name, "Balloon");
    // Gravity is back on the sixth frame counting the shot's.
    w->run_frames(4);
    EXPECT_FALSE(k->gravity_on);
    w->frame();
    EXPECT_TRUE(k->gravity_on);
}

TEST_F(BarrelCannon, FlippingBarrelsTurnOnEntryAndSwingBackAfterTheShot) {
    struct Case {
        double starting, distance;
        double entered, before_swing_back, leaves_x, leaves_y; // the shot's direction
    };
    const Case cases[] = {
        {180, 180, -360, -540, 0, -1}, // down, flipped up: the hero leaves upward
        {90, -90, 0, 90, 0, -1},       // right, flipped up
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.starting);
        fresh();
        walk_in(R"("flip_on_enter":true,"starting_angle":)" + std::to_string(e.starting) +
                R"(,"flip_distance":)" + std::to_string(e.distance));
        w->run_frames(14);
        EXPECT_NEAR(c->image_angle, e.entered, 1e-6);
        press_and_time_shot();
        const double s = 86 * sa;
        EXPECT_NEAR(k->hspeed, e.leaves_x * s, 1e-6);
        EXPECT_NEAR(k->vspeed, e.leaves_y * s, 1e-6);
        w->run_frames(6);
        EXPECT_NEAR(c->image_angle, e.before_swing_back, 5); // set back and starting its 24-frame swing
        w->run_frames(24);
        EXPECT_NEAR(c->image_angle, -e.starting, 1e-6);
    }
}

TEST_F(BarrelCannon, APeriodicTurnKeepsRunningInsideAndSetsTheShotsDirectionAtTheShot) {
    walk_in(R"("p_rotate":true,"p_rotate_delay":0.5,"p_rotate_angle":90)");
    // Turns of 90 every 30 frames over 24 frames each, with the hero inside.
    const double a0 = c->image_angle;
    w->run_frames(60);
    EXPECT_GT(std::fabs(c->image_angle - a0), 89);
    // Whatever angle it stands at when the shot goes is the way out.
    w->run_frames(2);
    tap(rt::Key::Space);
    double before = c->image_angle;
    frames_until(
        [&] {
            if (k->cannonball) return true;
            before = c->image_angle;
            return false;
        },
        30);
    // The way out lies between the barrel's angle in the frame before the shot and after it (within the
    // first frame's drag on the sideways part).
    const double out = std::atan2(-k->vspeed, k->hspeed) * 180 / M_PI - 90;
    auto wrap = [](double a) { return std::remainder(a, 360.0); };
    const double lo = std::min(wrap(before), wrap(c->image_angle)) - 0.5,
                 hi = std::max(wrap(before), wrap(c->image_angle)) + 0.5;
    EXPECT_GE(wrap(out), lo);
    EXPECT_LE(wrap(out), hi);
    EXPECT_GT(hi - lo, 1.5); // it was turning at that moment
}

TEST_F(BarrelCannon, ContinuousTurningHaltsBetweenThePressAndTheShot) {
    walk_in(R"("turn_speed":100)");
    w->run_frames(14);
    const double before = c->image_angle;
    w->frame();
    EXPECT_NEAR(c->image_angle - before, 100 * 0.0174, 1e-9); // counter-clockwise, 1.74 degrees a frame
    tap(rt::Key::Space);
    const double held = c->image_angle;
    w->run_frames(5);
    EXPECT_DOUBLE_EQ(c->image_angle, held);
    frames_until([&] { return k->cannonball; }, 30);
    w->frame();
    EXPECT_GT(c->image_angle, held); // turning again after the shot
}

TEST_F(BarrelCannon, ItsDecorationsAndSensorGoWithIt) {
    walk_in(R"("p_rotate":true)");
    c->x = c->x + 32;
    w->frame();
    for (rt::Entity* e : {static_cast<rt::Entity*>(c->sensor.get()), c->light.get(), c->arrow.get()}) {
        ASSERT_TRUE(e);
        EXPECT_DOUBLE_EQ(e->x, c->x);
        EXPECT_DOUBLE_EQ(e->y, c->y);
    }
    EXPECT_DOUBLE_EQ(c->light->image_angle, c->image_angle);
    EXPECT_DOUBLE_EQ(c->light->depth, c->depth - 1);
    EXPECT_DOUBLE_EQ(c->arrow->depth, c->depth - 2);
}

TEST_F(BarrelCannon, ATouchToStartBarrelSchedulesItsPathWhenTheHeroEnters) {
    walk_in(R"("touch_to_start":true,"delay":0.5,"path_string":"R2|L2","move_speed":0.25)");
    EXPECT_FALSE(c->touch_to_start);
    EXPECT_NEAR(c->alarm[barrel_cannon::al_run_path_step], 0.6 * 60 - 1, 1.5);
    // It moves off 0.6 s later and the hero inside travels with it.
    const double x0 = c->x;
    w->run_frames(36 + 30);
    EXPECT_NEAR(c->x - x0, 64, 1e-6);
    EXPECT_DOUBLE_EQ(k->x, c->x);
}

TEST_F(BarrelCannon, InHardModeEachTileOfThePathTakesThreeQuartersAsLong) {
    global.hard_mode = true;
    k = hero_on_floor("Level12", R"({"type":"barrel_cannon","x":600,"y":300,
                                     "data":{"path_string":"R1|L1","move_speed":1}})");
    c = w->first<barrel_cannon>();
    EXPECT_DOUBLE_EQ(c->move_speed, 0.75);
    global.hard_mode = false;
}

} // namespace
} // namespace objects_test
