// Running, braking and the image set.
#include "core_fixture.h"

namespace core {
namespace {

using rt::Key;

class Running : public HeroTest {};

TEST_F(Running, SteeringSetsFullSpeedAtOnceAndLettingGoBrakesInFiveFrames) {
    load(floor_rows(30, 12));
    kibbet* k = emerged(64, 320);
    hold(Key::Right);
    double x0 = k->x;
    frames(1);
    EXPECT_NEAR(k->x - x0, run, 1e-9); // no acceleration: full speed in the first frame
    frames(10);
    EXPECT_NEAR(k->hspeed, run, 1e-9);
    let_go(Key::Right);
    // The brake of 2 x stencyladjust x stepadjust per frame, never past 0.
    const double expected[] = {2.22, 1.63, 1.05, 0.47, 0.0, 0.0};
    for (double step : expected) {
        double before = k->x;
        frames(1);
        EXPECT_NEAR(k->x - before, step, 0.01);
    }
    EXPECT_EQ(k->sprite_index, k->s_idle_right);
}

TEST_F(Running, AirSpeedIsFasterAndBrakesToZeroInTheSixthFrame) {
    load(floor_rows(40, 14));
    kibbet* k = emerged(64, 352);
    hold(Key::Left);
    tap(Key::Space);
    frames(2);
    EXPECT_FALSE(k->on_ground);
    EXPECT_NEAR(k->hspeed, -air, 1e-9); // 3.38 px per frame in the air against 2.80 on the ground
    let_go(Key::Left);
    int frames_to_stop = 0;
    while (k->hspeed != 0 && frames_to_stop < 20) {
        frames(1);
        ++frames_to_stop;
    }
    EXPECT_EQ(frames_to_stop, 6);
}

TEST_F(Running, LeftAndRightTogetherSteerRight) {
    load(floor_rows(30, 12));
    kibbet* k = emerged(320, 320);
    hold(Key::Left);
    hold(Key::Right);
    frames(3);
    EXPECT_TRUE(k->right_touch_is_down);
    EXPECT_FALSE(k->left_touch_is_down);
    EXPECT_NEAR(k->hspeed, run, 1e-9);
    EXPECT_EQ(k->sprite_index, k->s_walk_right);
}

TEST_F(Running, HardLaunchMomentumBrakesAgainstTheFlightThenAirSpeedTakesOver) {
    load(floor_rows(80, 30));
    kibbet* k = emerged(64, 896);
    // A cannon-style launch to the right at 15.05 px per frame.
    k->big_spring = true;
    k->vspeed = -20;
    k->hspeed = 86 * sa;
    k->on_ground = false;
    frames(1);
    hold(Key::Left);
    double h = k->hspeed;
    frames(1);
    EXPECT_NEAR(h - k->hspeed, 0.8 * sa * st, 1e-9); // steering against the flight brakes at 0.8
    while (std::fabs(k->hspeed) > run + 2 * sa)
        frames(1);
    frames(1);
    EXPECT_FALSE(k->big_spring);
    EXPECT_NEAR(k->hspeed, -air, 1e-9); // the plain air speed at once
}

TEST_F(Running, PossumModeShowsTheDadsImagesAndTheSonsOtherwise) {
    load(floor_rows(20, 12));
    struct Case {
        bool possum;
        const char* prefix;
    };
    for (Case c : {Case{false, "kj_"}, Case{true, "kibbet_"}}) {
        global.possum_mode = c.possum;
        kibbet* k = spawn(64, 320);
        EXPECT_EQ(rt::sprites().get(k->s_idle_left).name, std::string(c.prefix) + "idle_left");
        EXPECT_EQ(rt::sprites().get(k->s_flip_right).name, std::string(c.prefix) + "flip_right");
        EXPECT_EQ(rt::sprites().get(k->s_under_ground).name, std::string(c.prefix) + "under_ground");
        // The waiting image from the first frame; the collision image is the dad's in both modes.
        EXPECT_EQ(k->sprite_index, k->s_under_ground);
        EXPECT_EQ(rt::sprites().get(k->mask_index).name, "kibbet_jump_left");
        const rt::Box b = k->box();
        EXPECT_EQ(b.left, static_cast<int>(std::floor(k->x)) - 16);
        EXPECT_EQ(b.right, static_cast<int>(std::floor(k->x)) + 15);
        EXPECT_EQ(b.top, static_cast<int>(std::floor(k->y)) - 24);
        EXPECT_EQ(b.bottom, static_cast<int>(std::floor(k->y)) + 23);
        k->destroy();
    }
}

TEST_F(Running, SomersaultGivesWayToTheFallImageOnlyAtFrameNine) {
    load(floor_rows(20, 30));
    kibbet* k = emerged(64, 864);
    hold(Key::Space);
    frames(8);
    let_go(Key::Space);
    frames(1);
    tap(Key::Space); // double jump: somersault while rising
    EXPECT_EQ(k->sprite_index, k->s_flip_right);
    // Falling after the double jump keeps the somersault.
    while (k->vspeed <= 0)
        frames(1);
    frames(5);
    EXPECT_EQ(k->sprite_index, k->s_flip_right);
    // With the double jump available again (a launch), the fall image waits for frame 9.
    k->can_double_jump = true;
    k->image_index = 3;
    frames(1);
    EXPECT_EQ(k->sprite_index, k->s_flip_right);
    k->image_index = 9;
    k->image_speed = 0;
    frames(1);
    EXPECT_EQ(k->sprite_index, k->s_fall_right);
}

} // namespace
} // namespace core
