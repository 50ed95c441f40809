// The tunnel borers: the trigger's start 66 frames on, the burst of their side's blocks, the path read
// with three-digit counts and run once, the engine's gain by distance, and the crash at the end marker
// with its silence, camera zone, peek and fall out of the room.
#include "chase_fixture.h"

#include "hazards/path_runner.h"
#include "hazards/rising_water.h"
#include "player/kibbet.h"
#include "shared/speed_units.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace chase_test {
namespace {

class Borer : public ChaseTest {
  protected:
    tunnelborer_left* left() const { return w->first<tunnelborer_left>(); }
    // Walks the hero right into the trigger; returns once the trigger has fired.
    void touch_trigger() {
        hold(rt::Key::Right);
        frames_until([&] { return w->first<movement_trigger>()->done; }, 200);
        let_go(rt::Key::Right);
        ASSERT_TRUE(w->first<movement_trigger>()->done);
    }
};

// The trigger starts the machine 66 frames later (a second's delay and the tenth creation adds); further
// triggers find it started and change nothing.
TEST_F(Borer, StartsSixtySixFramesAfterItsTriggerAndOnlyOnce) {
    start(left_chase() + "," + trigger_at(2460) + "," + trigger_at(2520));
    EXPECT_TRUE(left()->touch_to_start);
    EXPECT_NEAR(left()->delay, 1.1, 1e-9);
    touch_trigger();
    EXPECT_FALSE(left()->touch_to_start);
    const int to_first_step = frames_until([&] { return left()->smashed; }, 200);
    EXPECT_EQ(to_first_step, 66);
    left()->user_event(0);            // another trigger's start_mover
    EXPECT_EQ(left()->move_count, 0); // the one step ran; nothing was rescheduled
    EXPECT_LT(left()->alarm[chase_machine::al_path_step], 0);
}

// Path steps read up to three digits and run once: the run's length, time and hard-mode pace.
TEST_F(Borer, PathsReadThreeDigitCountsAndRunOnce) {
    struct Case {
        const char* path;
        double move_speed;
        bool hard;
        double dx;      // the whole run, in px
        int run_frames; // frames from the first step until the machine stands
    } cases[] = {
        {"L80", 0.4, false, -2560, 1920},  {"R150", 0.3, false, 4800, 2700}, {"R150", 0.4, true, 4800, 2880},
        {"R250", 0.19, false, 8000, 2850}, {"R250", 0.19, true, 8000, 2280}, {"L2|R1", 0.1, false, -32, 20},
        {"R5", 0.1, false, 160, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + std::string(c.hard ? " hard" : ""));
        global.hard_mode = c.hard;
        start(placed(c.dx < 0 ? "tunnelborer_left" : "tunnelborer_right", 4000, floor_top - 288,
                     machine_data(c.path, c.move_speed)),
              "Level49", 100);
        chase_machine* m = c.dx < 0 ? static_cast<chase_machine*>(w->first<tunnelborer_left>())
                                    : static_cast<chase_machine*>(w->first<tunnelborer_right>());
        const double x0 = m->x;
        m->user_event(0);
        frames_until([&] { return m->smashed; }, 100);
        int still = 0, frames = 0, moving_until = 0;
        double last = m->x;
        while (still < 200 && frames < 10000) {
            w->frame();
            ++frames;
            if (m->x != last)
                moving_until = frames, still = 0;
            else
                ++still;
            last = m->x;
        }
        EXPECT_NEAR(m->x - x0, c.dx, 1e-6);
        EXPECT_NEAR(moving_until, c.run_frames, 1);
        EXPECT_LT(m->alarm[chase_machine::al_path_step], 0); // nothing more is scheduled
        EXPECT_EQ(m->move_count, 0);
        fresh_world();
    }
}

// The first step bursts every block of the machine's own side into 120 flung pieces, with the rumble, the
// crash and the shake; the other side's blocks stand. Every piece is gone once it has fallen.
TEST_F(Borer, FirstStepBurstsItsSidesBlocksIntoRubbleThatIsRemoved) {
    start(left_chase() + "," + placed("daikon_mask_left", 200, 96) + "," +
          placed("daikon_mask_right", 600, 96));
    left()->user_event(0);
    frames_until([&] { return left()->smashed; }, 100);
    EXPECT_EQ(w->count<daikon_mask_left>(), 0);
    EXPECT_EQ(w->count<daikon_mask_right>(), 1);
    EXPECT_EQ(w->count<daikon_debris2>(), 240);
    EXPECT_EQ(controller->rumble_name, "Explode Right");
    EXPECT_EQ(count_played("chase_rubble_crash"), 2);
    EXPECT_TRUE(played("tunnelborer_left_engine"));
    ASSERT_TRUE(k->camera_target);
    EXPECT_GT(k->camera_target->shakeValue, 2.6); // 2.8, lowered a tenth a frame since
    bool flung_left = true;
    for (daikon_debris2* d : w->all<daikon_debris2>())
        flung_left =
            flung_left && d->hspeed <= -5 * speed_unit + 1e-9 && d->hspeed >= -60 * speed_unit - 1e-9;
    EXPECT_TRUE(flung_left);
    frames_until([&] { return w->count<daikon_debris2>() == 0; }, 600);
    EXPECT_EQ(w->count<daikon_debris2>(), 0);
    frames_until([&] { return w->count<daikon_debris>() == 0; }, 600);
    EXPECT_EQ(w->count<daikon_debris>(), 0);
}

// The right machine bursts only right blocks, with the rumble of the other side.
TEST_F(Borer, RightMachineBurstsOnlyRightBlocks) {
    start(placed("tunnelborer_right", 300, floor_top - 288, machine_data("R5", 0.1)) + "," +
              placed("daikon_mask_left", 1200, 96) + "," + placed("daikon_mask_right", 600, 96),
          "Level19");
    w->first<tunnelborer_right>()->user_event(0);
    frames_until([&] { return w->first<tunnelborer_right>()->smashed; }, 100);
    EXPECT_EQ(w->count<daikon_mask_right>(), 0);
    EXPECT_EQ(w->count<daikon_mask_left>(), 1);
    EXPECT_EQ(w->count<daikon_debris2>(), 0);
    EXPECT_EQ(w->count<daikon_debris>(), 120);
    EXPECT_EQ(controller->rumble_name, "Explode Left");
    for (daikon_debris* d : w->all<daikon_debris>())
        EXPECT_GE(d->hspeed, 5 * speed_unit - 1e-9);
}

// The engine's gain: 1 at contact, half at 250 px, silent from 500 px.
TEST_F(Borer, EngineGainFallsWithDistance) {
    struct Case {
        double d, gain;
    } cases[] = {{0, 1}, {100, 0.8}, {250, 0.5}, {499, 0.002}, {500, 0}, {900, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(chase_machine::engine_gain(c.d), c.gain, 1e-9) << c.d;
}

// The gain follows the hero every 12 frames from creation on, before any start.
TEST_F(Borer, EngineGainFollowsTheHeroFromCreation) {
    start(left_chase(), "Level9", 2400);
    frames(12);
    EXPECT_NEAR(w->audio().gain("tunnelborer_left_engine"), 0, 1e-9); // the hero over 500 px away
    left()->x = k->bbox_left() - 250 - 256;                           // its box 250 px from the hero's
    frames(12);
    EXPECT_NEAR(w->audio().gain("tunnelborer_left_engine"), 0.5, 0.003);
}

// The crash at the end marker: silence, zone 1, a peek at the machine's own middle (the room has no left
// daikon), the drop 48 frames on, and the machine with all its parts gone below the room. A second touch
// of a marker does nothing more.
TEST_F(Borer, CrashAtTheEndMarkerPeeksFallsAndRemovesItsParts) {
    start(left_chase() + "," + placed("daikon_fall", 1000, 416));
    left()->user_event(0);
    frames_until([&] { return left()->smashed; }, 100);
    ASSERT_TRUE(w->audio().is_playing("tunnelborer_left_engine"));
    frames_until([&] { return left()->hit_fall; }, 200);
    ASSERT_TRUE(left()->hit_fall);
    EXPECT_FALSE(w->audio().is_playing("tunnelborer_left_engine"));
    EXPECT_EQ(k->camera_target->camera_number, 1);
    EXPECT_EQ(global.camera_boundary_number, 1);
    ASSERT_EQ(w->count<camera_peek_point>(), 1);
    camera_peek_point* peek = w->first<camera_peek_point>();
    EXPECT_NEAR(peek->target_x, left()->x + 128, 6); // taken at the touch, a frame's drive ago
    EXPECT_NEAR(peek->target_y, left()->y + 144 + 32, 1e-9);
    EXPECT_TRUE(global.camera_peek);
    EXPECT_EQ(rt::sprites().get(left()->image->sprite_index).name, "daikon_fall");

    EXPECT_EQ(frames_until([&] { return left()->fall; }, 100), 48);
    frames(40); // over the second marker too
    EXPECT_EQ(w->count<camera_peek_point>(), 1);
    EXPECT_GT(left()->vspeed, 0);
    EXPECT_LE(left()->vspeed, 48 * speed_unit + 1e-9);

    frames_until([&] { return !w->first<tunnelborer_left>(); }, 300);
    EXPECT_EQ(w->count<tunnelborer_left>(), 0);
    EXPECT_EQ(w->count<daikon_image>(), 0);
    EXPECT_EQ(w->count<daikon_y>(), 0);
    EXPECT_EQ(w->count<speed_tracker>(), 0);
}

// Two machines in one room: each runs its own loop; the right one's crash stops only its own, the left
// one's stops both.
TEST_F(Borer, LeftCrashStopsBothEnginesRightCrashOnlyItsOwn) {
    for (bool right_first : {true, false}) {
        SCOPED_TRACE(right_first ? "right crashes first" : "left crashes first");
        start(left_chase() + "," +
                  placed("tunnelborer_right", 300, floor_top - 288, machine_data("R20", 0.4)) + "," +
                  placed("daikon_fall", right_first ? 600 : 1000, 200),
              "Level29", 2500);
        tunnelborer_right* r = w->first<tunnelborer_right>();
        left()->user_event(0);
        r->user_event(0);
        frames_until([&] { return r->smashed && left()->smashed; }, 100);
        EXPECT_TRUE(w->audio().is_playing("tunnelborer_left_engine"));
        EXPECT_TRUE(w->audio().is_playing("tunnelborer_right_engine"));
        frames_until([&] { return r->hit_fall || left()->hit_fall; }, 200);
        EXPECT_EQ(r->hit_fall, right_first);
        EXPECT_FALSE(w->audio().is_playing("tunnelborer_right_engine"));
        EXPECT_EQ(w->audio().is_playing("tunnelborer_left_engine"), right_first);
        fresh_world();
    }
}

// A machine without a path attaches no tracker and never moves, yet once started it still bursts its
// blocks and runs its engine.
TEST_F(Borer, PathlessMachineStillBurstsAndRunsItsEngine) {
    start(placed("tunnelborer_left", 1600, floor_top - 288, R"("touch_to_start":true,"delay":1)") + "," +
          placed("daikon_mask_left", 1280, 96));
    EXPECT_EQ(w->count<speed_tracker>(), 0);
    left()->user_event(0);
    EXPECT_EQ(frames_until([&] { return left()->smashed; }, 100), 60);
    EXPECT_EQ(w->count<daikon_mask_left>(), 0);
    EXPECT_TRUE(w->audio().is_playing("tunnelborer_left_engine"));
    frames(60);
    EXPECT_EQ(left()->x, 1600);
}

// In the factory flood a machine whose middle the water passes sinks: it stops, drops 10 px a frame,
// falls silent and is gone below the room with its parts.
TEST_F(Borer, MachineSinksInTheFloodAndIsRemoved) {
    start(left_chase() + "," + placed("rising_water", 0, 5000), "Level27");
    left()->user_event(0);
    frames_until([&] { return left()->smashed; }, 100);
    frames(10);
    ASSERT_TRUE(w->audio().is_playing("tunnelborer_left_engine"));
    w->first<rising_water>()->y = left()->y + 143; // just above the machine's middle
    frames(1);
    EXPECT_TRUE(left()->dead);
    const double x = left()->x, y = left()->y;
    frames(1);
    EXPECT_EQ(left()->x, x);
    EXPECT_NEAR(left()->y - y, 10, 1e-9);
    EXPECT_FALSE(w->audio().is_playing("tunnelborer_left_engine"));
    frames_until([&] { return !w->first<tunnelborer_left>(); }, 100);
    EXPECT_EQ(w->count<tunnelborer_left>(), 0);
    EXPECT_EQ(w->count<daikon_image>(), 0);
}

// The sky level's right borer carries its decoration; picture and decoration bob together.
TEST_F(Borer, SkyBorerBobsItsPictureAndDecorationTogether) {
    start(placed("tunnelborer_right", 300, floor_top - 288, machine_data("R5", 0.1)), "Level39");
    tunnelborer_right* r = w->first<tunnelborer_right>();
    ASSERT_TRUE(r->decoration);
    EXPECT_EQ(r->decoration->depth, r->depth - 1);
    frames(20); // the bob is on its way down
    const double bob = w->first<daikon_y>()->y;
    EXPECT_GT(bob, 0);
    EXPECT_NEAR(r->image->y, r->y + bob, 1e-9);
    EXPECT_NEAR(r->decoration->x, r->x + 144, 1e-9);
    EXPECT_NEAR(r->decoration->y, r->image->y - 74, 1e-9);
    // Elsewhere the picture stays at the machine's own y and there is no decoration.
    fresh_world();
    start(placed("tunnelborer_right", 300, floor_top - 288, machine_data("R5", 0.1)), "Level19");
    r = w->first<tunnelborer_right>();
    frames(20);
    EXPECT_FALSE(r->decoration);
    EXPECT_EQ(r->image->y, r->y);
}

// The bob offset swings 0 to 16 px and back, 84 frames a period, resting 6 frames at each end.
TEST_F(Borer, BobOffsetSwingsSixteenPixelsEveryEightyFourFrames) {
    load("Level9", floor_rows(20, 17), "");
    auto* bob = w->create<daikon_y>(0, 0, 0);
    std::vector<double> ys;
    for (int i = 0; i < 200; ++i) {
        w->frame();
        ys.push_back(bob->y);
    }
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 0);
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 16, 1e-9);
    int resting_low = 0, resting_high = 0;
    for (int i = 2; i < 2 + 84; ++i) {
        EXPECT_NEAR(ys[i + 84], ys[i], 1e-9) << i;
        resting_low += std::abs(ys[i]) < 1e-9;
        resting_high += std::abs(ys[i] - 16) < 1e-9;
    }
    EXPECT_NEAR(resting_low, 7, 1); // the 6-frame rest and the glide's end frame
    EXPECT_NEAR(resting_high, 7, 1);
}

// Rubble takes its room's picture and spins by its turning speed; a piece without one does not spin.
TEST_F(Borer, RubblePictureByRoomAndSpin) {
    struct Case {
        const char* room;
        const char* suffix; // the picture is daikon_rubble, 1 to 3, and this; none: the kind's own
    } cases[] = {{"Level9", ""},   {"Level19", "a"}, {"Level29", "b"},
                 {"Level39", "c"}, {"Level49", "d"}, {"Level3", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        load(c.room, floor_rows(20, 17), "");
        auto* d = w->create<daikon_debris>(100, 100, 0);
        const std::string name = rt::sprites().get(d->sprite_index).name;
        if (!c.suffix)
            EXPECT_EQ(name, "daikon_debris");
        else
            EXPECT_TRUE(name == "daikon_rubble1" + std::string(c.suffix) ||
                        name == "daikon_rubble2" + std::string(c.suffix) ||
                        name == "daikon_rubble3" + std::string(c.suffix))
                << name;
        EXPECT_GE(d->gravity_speed, 28);
        EXPECT_LE(d->gravity_speed, 48);
        d->turning_speed = 0;
        w->frame();
        EXPECT_EQ(d->image_angle, 0);
        d->turning_speed = 100;
        w->frame();
        EXPECT_NEAR(d->image_angle, 100 * speed_unit * 0.0174, 1e-9);
        fresh_world();
    }
}

} // namespace
} // namespace chase_test
