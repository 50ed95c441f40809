// Jumping: take-off, apex hang and height, air time, double jump, the release cut, the jump grace after
// a ledge, the jump buffer, thuds and the camera's look-ahead.
#include "core_fixture.h"

#include <algorithm>

namespace core {
namespace {

using rt::Key;

// The flight of a jump as the rules describe it, frame by frame from the press: the press sets the
// take-off speed, gravity then adds 0.583 per frame (capped at 8.40) except for the 6 hang frames at
// the top (speed within 0.5 of 0), and the position follows the speed. Returns the rise to the apex and
// the number of frames until the hero is back at its start height.
struct Flight {
    double apex = 0;
    int frames_up = 0;    // frames until the apex is reached
    int frames_total = 0; // frames until back at the start height
};
Flight model_jump() {
    Flight f;
    double v = -jump, y = 0;
    int hang = 6;
    for (int frame = 1; frame < 400; ++frame) {
        if (hang > 0 && std::fabs(v) <= 0.5) {
            v = 0;
            --hang;
        } else {
            v = std::min(v + grav, fall_cap);
        }
        y += v;
        if (-y > f.apex) {
            f.apex = -y;
            f.frames_up = frame;
        }
        if (y >= 0) {
            f.frames_total = frame;
            break;
        }
    }
    return f;
}

class Jumping : public HeroTest {
  protected:
    // A hero standing on a wide floor with plenty of room above.
    kibbet* standing() {
        load(floor_rows(30, 30));
        return emerged(320, 864);
    }
};

TEST_F(Jumping, PlainJumpTakesOffHangsAtTheTopAndLandsSoftly) {
    kibbet* k = standing();
    const double y0 = k->y;
    const int floor_line = k->bbox_bottom();
    hold(Key::Space);
    frames(1);
    // Take-off at 8.05 px per frame less one frame of gravity.
    EXPECT_NEAR(y0 - k->y, jump - grav, 1e-9);
    EXPECT_TRUE(played("jump"));
    double top = k->y;
    int hang_frames = 0, frames_in_air = 1;
    while (!k->on_ground && frames_in_air < 200) {
        double before = k->y;
        frames(1);
        ++frames_in_air;
        top = std::min(top, k->y.value());
        if (k->y == before && !k->on_ground) ++hang_frames;
    }
    const Flight m = model_jump();
    EXPECT_NEAR(y0 - top, m.apex, 1e-6);
    EXPECT_EQ(hang_frames, 6);
    EXPECT_EQ(k->bbox_bottom(), floor_line); // back on the same floor
    // The landing is found one frame before the hero would cross the floor line.
    EXPECT_NEAR(frames_in_air, m.frames_total - 1, 1);
    EXPECT_TRUE(played("small_thud"));
    EXPECT_FALSE(played("thud"));
}

TEST_F(Jumping, DoubleJumpOnceAndFromTheApexRisesAsHighAgain) {
    kibbet* k = standing();
    const double y0 = k->y;
    const Flight m = model_jump();
    hold(Key::Space);
    frames(m.frames_up + 3); // into the hang at the top of the first jump
    let_go(Key::Space);
    frames(1);
    const double apex1 = k->y;
    EXPECT_NEAR(y0 - apex1, m.apex, 1e-6);
    w->audio().clear_calls();
    hold(Key::Space);
    frames(1);
    EXPECT_FALSE(k->can_double_jump);
    EXPECT_TRUE(played("double_jump"));
    double top = k->y;
    for (int i = 0; i < m.frames_up + 2; ++i) {
        frames(1);
        top = std::min(top, k->y.value());
    }
    EXPECT_NEAR(apex1 - top, m.apex, 1e-6);
    // No third jump in the air: the press is only buffered.
    let_go(Key::Space);
    frames(1);
    tap(Key::Space);
    EXPECT_GE(k->vspeed, 0);
    EXPECT_GT(k->jump_touch_timer, 0);
}

TEST_F(Jumping, ReleasingEarlyCutsTheRiseAndLateReleaseChangesNothing) {
    kibbet* k = standing();
    hold(Key::Space);
    frames(3);
    let_go(Key::Space);
    frames(1);
    // Cut to 3.50 px per frame, then that frame's gravity.
    EXPECT_NEAR(k->vspeed, -20 * sa + grav, 1e-9);

    frames(80);
    ASSERT_TRUE(k->on_ground);
    hold(Key::Space);
    frames(10); // rising slower than 3.50 by now
    double v = k->vspeed;
    ASSERT_GT(v, -20 * sa);
    let_go(Key::Space);
    frames(1);
    EXPECT_NEAR(k->vspeed, v + grav, 1e-9);
}

TEST_F(Jumping, SpringLaunchIsNotCutAndAPressDuringItKeepsTheFasterRise) {
    kibbet* k = standing();
    // What a spring writes.
    k->vspeed = -72 * sa;
    k->springing = true;
    k->can_double_jump = true;
    frames(2);
    hold(Key::Space); // a press during the launch double-jumps but keeps the faster rise
    frames(1);
    EXPECT_FALSE(k->can_double_jump);
    EXPECT_NEAR(k->vspeed, -72 * sa + 3 * grav, 1e-9);
    let_go(Key::Space);
    frames(1);
    EXPECT_NEAR(k->vspeed, -72 * sa + 4 * grav, 1e-9); // the release cut does not apply
}

// Walking off a ledge: the ground jump stays open for the first 8 airborne frames at running speed, only
// the first one below 2.45 px per frame. A press after that is the double jump.
struct GraceCase {
    double start_x; // the hero's x on the ledge
    double speed;   // its speed there, px per frame
    bool steer;     // keeps running right (true) or slides to a stop
    int press_at;   // airborne frame of the press, 1 = the first
    bool ground_jump;
};
void PrintTo(const GraceCase& c, std::ostream* os) {
    *os << "from x " << c.start_x << " at " << c.speed << " px, press on airborne frame " << c.press_at;
}
class JumpGrace : public Jumping, public ::testing::WithParamInterface<GraceCase> {
  protected:
    // A ledge 12 tiles long and 7 tiles above the floor; runs `before` frames, then presses (0: never).
    kibbet* ledge_run(const GraceCase& c, int press_before_frame, int& first_airborne) {
        fresh();
        std::vector<std::string> rows = floor_rows(40, 20);
        rows[12] = std::string(12, '#') + std::string(28, '.');
        load(rows);
        kibbet* k = emerged(c.start_x - 16, 352);
        k->hspeed = c.speed;
        if (c.steer) hold(Key::Right);
        for (int f = 1; f < 300; ++f) {
            if (f == press_before_frame) {
                tap(Key::Space);
                return k;
            }
            frames(1);
            if (!k->on_ground && first_airborne < 0) first_airborne = f;
        }
        return k;
    }
};

TEST_P(JumpGrace, GroundJumpOnlyWithinTheGrace) {
    const GraceCase c = GetParam();
    int airborne = -1;
    ledge_run(c, 0, airborne);
    ASSERT_GT(airborne, 0);
    int unused = -1;
    kibbet* k = ledge_run(c, airborne + c.press_at - 1, unused);
    EXPECT_LT(k->vspeed, 0);
    EXPECT_EQ(k->can_double_jump, c.ground_jump);
}

INSTANTIATE_TEST_SUITE_P(Ledge, JumpGrace,
                         ::testing::Values(GraceCase{100, run, true, 1, true},
                                           GraceCase{100, run, true, 8, true},
                                           GraceCase{100, run, true, 9, false},
                                           GraceCase{398, 2.3, false, 1, true},
                                           GraceCase{398, 2.3, false, 2, false}),
                         [](const auto& info) {
                             return std::string(info.param.steer ? "running" : "braking") +
                                    "_airborne_frame_" + std::to_string(info.param.press_at);
                         });

TEST_F(Jumping, APressCloseAboveTheGroundIsBufferedAndJumpsAtTouchdownSilently) {
    kibbet* k = standing();
    hold(Key::Space);
    frames(1);
    let_go(Key::Space);
    // Down until the floor lies within 16 px below the feet.
    for (int i = 0; i < 100 && !(k->vspeed > 0 && k->sensor_on_ground); ++i)
        frames(1);
    ASSERT_TRUE(k->sensor_on_ground);
    ASSERT_FALSE(k->on_ground);
    w->audio().clear_calls();
    tap(Key::Space);
    EXPECT_TRUE(k->can_double_jump); // no double jump this close to the ground
    int guard = 0;
    while (k->vspeed > 0 && guard++ < 15)
        frames(1);
    EXPECT_LT(k->vspeed, 0); // jumped at touchdown
    EXPECT_FALSE(played("jump"));
    EXPECT_FALSE(played("double_jump"));
}

// The buffer holds a press for 16 frames in all: up to 15 frames before the frame of touching down.
class JumpBuffer : public Jumping, public ::testing::WithParamInterface<int> {
  protected:
    // A fall after a double jump, so a press can only be buffered; presses before frame `press_at`.
    kibbet* fall(int press_at, int& touchdown) {
        fresh();
        kibbet* k = standing();
        hold(Key::Space);
        frames(8);
        let_go(Key::Space);
        frames(1);
        hold(Key::Space); // the double jump, held through its rise so nothing cuts it
        frames(15);
        let_go(Key::Space);
        frames(1);
        for (int f = 1; f < 200; ++f) {
            if (f == press_at)
                tap(Key::Space);
            else
                frames(1);
            if (k->on_ground || (k->vspeed < 0 && f > 1)) {
                if (touchdown < 0) touchdown = f;
                return k;
            }
        }
        return k;
    }
};

TEST_P(JumpBuffer, PressBeforeTouchdown) {
    const int early = GetParam();
    int touchdown = -1;
    fall(0, touchdown);
    ASSERT_GE(touchdown, 20);
    int unused = -1;
    kibbet* k = fall(touchdown - early, unused);
    EXPECT_EQ(k->vspeed < 0, early <= 15) << "pressed " << early << " frames before touching down";
}

INSTANTIATE_TEST_SUITE_P(Window, JumpBuffer, ::testing::Values(0, 1, 15, 16),
                         [](const auto& info) { return std::to_string(info.param) + "_frames_early"; });

TEST_F(Jumping, LandingsThudByTheirFallingTime) {
    // Drops from rest of every height up to 100 px: 16 or more falling frames thud, shake and squash; 8 to
    // 15 play only the small thud; fewer play nothing.
    std::vector<int> seen;
    for (int d = 4; d <= 100; d += 2) {
        fresh();
        kibbet* k = standing();
        k->y -= d;
        k->vspeed = 0;
        k->on_ground = false;
        k->jump_hang = 0;
        frames(1);
        w->audio().clear_calls();
        int falling = 0;
        for (int i = 0; i < 100 && !k->on_ground; ++i) {
            if (k->vspeed > 0) ++falling;
            frames(1);
        }
        ASSERT_TRUE(k->on_ground);
        seen.push_back(falling);
        EXPECT_EQ(played("thud"), falling >= 16) << d;
        EXPECT_EQ(played("small_thud"), falling >= 8 && falling < 16) << d;
        if (falling >= 16) {
            EXPECT_EQ(k->sprite_index, k->s_ground_right) << d;
            EXPECT_GE(k->camera_target->shakeValue, 0.7 - 1e-9) << d;
        }
    }
    for (int n : {7, 8, 15, 16})
        EXPECT_NE(std::find(seen.begin(), seen.end(), n), seen.end()) << n;
}

TEST_F(Jumping, LookAheadChargesAfter128FastFramesAndFallsBackByFour) {
    kibbet* k = standing();
    // Fast falling without ground: hold the hero's speed at the cap.
    k->gravity_on = false;
    k->on_ground = false;
    for (int i = 0; i < 127; ++i) {
        k->vspeed = fall_cap;
        k->y = 200;
        frames(1);
    }
    EXPECT_EQ(k->lookahead, 0);
    for (int i = 0; i < 10; ++i) {
        k->vspeed = fall_cap;
        k->y = 200;
        frames(1);
    }
    EXPECT_EQ(k->lookahead, 10); // 1 px per frame from the 128th frame on
    k->vspeed = 1;
    k->y = 200;
    frames(1);
    EXPECT_EQ(k->lookahead_threshold, 0);
    EXPECT_EQ(k->lookahead, 6);
}

} // namespace
} // namespace core
