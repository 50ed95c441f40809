// Danger doors, timer blocks and the timer button: the order in which a firing reaches them, the
// button's reset time, the doors' lift, hold and return, the blocks' countdown and their parts.
#include "mechanisms_fixture.h"

#include "hazards/buttons.h"
#include "hazards/danger_doors.h"
#include "hazards/timer_block.h"
#include "hazards/timer_block_kill.h"
#include "player/hero.h"
#include "shared/button_block.h"
#include "shared/crate_kinds.h"

#include <vector>

namespace mechanisms_test {
namespace {

// Drives doors, timer blocks and timer buttons frame by frame in small rooms and checks their
// state, picture, sound and rumble at exact frames. A test first builds its room through start,
// which also brings out the hero, then either calls user_event(0) on a door or block directly or
// moves the hero onto a button and lets the press do the firing. Game modes are written to the
// shared global before start, so the room is built with them already set. Instances are linked by
// button_number alone, and the expected numbers are frame counts, so an extra frame in a helper
// shifts the checks after it.
constexpr double floor_top = 512;

class Doors : public MechanismTest {
  protected:
    // Null until start has run, so start must come before stand_at or press_at.
    rt::Entity* k = nullptr;
    void start(const std::string& instances, const std::string& name = "Level21", int columns = 40) {
        room(instances, columns, 17, name);
        k = as_entity(emerged(32, floor_top - 48));
    }
    // Only x changes. A button placed at 300 is met at 316, half its 32 px width further on.
    void stand_at(double px) { k->x = px; }
    // Presses the timer button under x: on it for two frames (contact, then the press).
    void press_at(double px) {
        // A press counts only as a fresh contact: if the hero is already on the button, move him
        // off and run two frames first.
        stand_at(px);
        frames(2);
    }
    std::string image(const rt::Entity& e) const { return rt::sprites().get(e.sprite_index).name; }
};

// The doors of both kinds, the upright ones first.
std::vector<danger_door_base*> all_doors(rt::World& w) {
    std::vector<danger_door_base*> v;
    for (danger_door* d : w.all<danger_door>())
        v.push_back(d);
    for (upside_danger_door* d : w.all<upside_danger_door>())
        v.push_back(d);
    return v;
}

std::string timer_button_at(double x, int number) {
    return placed("timer_button", x, floor_top - 16, "\"button_number\":" + std::to_string(number));
}
// The door rests at y = 384, 128 px above the floor's top, and its open position is another 128 px
// up, at y = 256.
std::string door_at(double x, int number, const std::string& more = "") {
    return placed("danger_door", x, floor_top - 128, "\"button_number\":" + std::to_string(number) + more);
}
// The reverse key is written only when asked for, so the ordinary block is tested with the key
// absent.
std::string timer_block_at(double x, int number, bool reverse = false) {
    return placed("timer_block", x, 256,
                  "\"button_number\":" + std::to_string(number) + (reverse ? ",\"reverse\":true" : ""));
}

TEST_F(Doors, ADoorJumpsOpenHoldsAndSlidesBackWithAThud) {
    start(door_at(400, 1));
    danger_door* d = w->first<danger_door>();
    d->user_event(0);
    EXPECT_TRUE(played("door_rumble"));
    EXPECT_TRUE(d->go);
    EXPECT_FALSE(d->in_place);
    frames(12);
    EXPECT_DOUBLE_EQ(d->y, floor_top - 256); // 128 px up in 12 frames
    // 12 + 23 = 35 frames since the firing, the last one on which the door still holds.
    frames(23);
    EXPECT_TRUE(d->go);
    EXPECT_DOUBLE_EQ(d->y, floor_top - 256);
    frames(1);
    EXPECT_FALSE(d->go); // 36 frames after the firing it starts back
    // The hold ends on one frame and the return speed is seen on the next, hence a separate step.
    frames(1);
    EXPECT_NEAR(d->vspeed, 4 * sa, 1e-12);
    // Forgets the sounds of the lift, so that the thud found below belongs to the landing.
    w->audio().clear_calls();
    const int back = frames_until([&] { return d->in_place; }, 400);
    // 128 px at 4 * sa px a frame; the margin of 2 takes up the frame already moved and the
    // rounding to whole frames.
    EXPECT_NEAR(back, 128 / (4 * sa), 2);
    EXPECT_DOUBLE_EQ(d->y, floor_top - 128);
    EXPECT_DOUBLE_EQ(d->vspeed, 0);
    EXPECT_TRUE(played("small_soft_thud"));
    EXPECT_EQ(controller->rumble_name, "Small Thud Right"); // the door is right of the hero
    EXPECT_EQ(w->count<puff>(), 3);
    // The deadly edge goes with it.
    frames(1);
    const rt::Entity* hurt = w->first<danger_door_hurt>();
    EXPECT_DOUBLE_EQ(hurt->y, d->y);
    EXPECT_DOUBLE_EQ(hurt->x, d->x);
}

TEST_F(Doors, AFarDoorShakesTheCameraWhenItLandsButMakesNoSound) {
    start(door_at(3200, 1), "Level21", 120);
    danger_door* d = w->first<danger_door>();
    d->user_event(0);
    // Runs past the 36 frame hold, so the sounds cleared next include those of the firing and only
    // the landing is left to listen for.
    frames(40);
    w->audio().clear_calls();
    // A marker value: if it is still there after the landing, no rumble was started in between.
    controller->rumble_name = "none";
    frames_until([&] { return d->in_place; }, 400);
    EXPECT_FALSE(d->on_screen);
    // The camera takes 0.1 off the shake in a frame, so 0.11 allows for one such step and
    // rounding.
    EXPECT_NEAR(w->first<camera>()->shakeValue, 0.8, 0.11);
    EXPECT_FALSE(played("small_soft_thud"));
    EXPECT_EQ(controller->rumble_name, "none");
    EXPECT_EQ(w->count<puff>(), 0);
}

struct ReturnSpeed {
    const char* name;
    bool possum, hard, ignore;
    double speed; // x stencyladjust
};

class DoorSpeed : public Doors, public ::testing::WithParamInterface<ReturnSpeed> {};

TEST_P(DoorSpeed, ReturnsAtItsSpeed) {
    global.possum_mode = GetParam().possum;
    global.hard_mode = GetParam().hard;
    start(door_at(400, 1, GetParam().ignore ? ",\"ignore_hard_mode\":true" : "") + "," +
          placed("upside_danger_door", 500, 64, "\"button_number\":1"));
    const auto doors = all_doors(*w);
    for (danger_door_base* d : doors)
        d->user_event(0);
    frames(12);
    EXPECT_DOUBLE_EQ(doors[1]->y, 64 + 128); // the upside door opens downward
    // 12 + 26 = 38 frames after the firing, just past the 37th, on which the return speed first
    // shows.
    frames(26);
    EXPECT_NEAR(doors[0]->vspeed, GetParam().speed * sa, 1e-12);
    // The upside door carries no ignore_hard_mode, so in the HardIgnored case it returns at 4.4
    // while the upright one returns at 4. The sign is negative because it opened downward and goes
    // back up.
    EXPECT_NEAR(doors[1]->vspeed, -(GetParam().hard ? 4 * 1.1 : GetParam().speed) * sa, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Modes, DoorSpeed,
                         ::testing::Values(ReturnSpeed{"Normal", false, false, false, 4},
                                           ReturnSpeed{"Possum", true, false, false, 2},
                                           ReturnSpeed{"Hard", false, true, false, 4.4},
                                           ReturnSpeed{"HardIgnored", false, true, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doors, ATimerButtonOfDoorsPopsUpAfterEighteenFramesAndRelifsDoorsOnTheirWayBack) {
    start(timer_button_at(300, 1) + "," + door_at(600, 1) + "," + door_at(700, 2));
    timer_button* b = w->first<timer_button>();
    const auto doors = w->all<danger_door>().to_vector();
    press_at(316);
    ASSERT_TRUE(b->unlocked);
    EXPECT_EQ(image(*b), "timer_button_pressed");
    EXPECT_TRUE(doors[0]->go);
    EXPECT_FALSE(doors[1]->go); // another number
    frames(17);
    EXPECT_TRUE(b->unlocked);
    frames(1);
    EXPECT_FALSE(b->unlocked);
    EXPECT_EQ(image(*b), "timer_button");
    EXPECT_TRUE(b->button_is_pressed); // the hero is still on it: step off and on again

    // Pressed again while the door still holds: nothing changes for it.
    stand_at(200);
    frames(2);
    press_at(316);
    EXPECT_TRUE(b->unlocked);
    // The second press must not restart the hold: of its 36 frames, 18 went while the button was
    // down and 4 on stepping off and on, which leaves 14.
    EXPECT_EQ(doors[0]->alarm[0], 36 - 18 - 4);

    // Pressed once it is on its way back: lifted again from where it is.
    frames_until([&] { return !doors[0]->go; }, 60);
    frames(20);
    stand_at(200);
    frames(2);
    const double y = doors[0]->y;
    // Makes sure the door has really left its open height; otherwise the lift checked below would
    // prove nothing.
    ASSERT_GT(y, floor_top - 256);
    press_at(316);
    EXPECT_TRUE(doors[0]->go);
    EXPECT_DOUBLE_EQ(doors[0]->vspeed, 0);
    // The lift takes the same 12 frames to the same height, even though the door started from part
    // of the way.
    frames(12);
    EXPECT_DOUBLE_EQ(doors[0]->y, floor_top - 256);
}

struct ResetCase {
    const char* name;
    std::string receivers;
    double reset; // frames; 0: down for good
};

class TimerButtonReset : public Doors, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(TimerButtonReset, ComesUpAfterTheTimeOfWhatItFound) {
    start(timer_button_at(300, 1) + "," + GetParam().receivers);
    timer_button* b = w->first<timer_button>();
    press_at(316);
    ASSERT_TRUE(b->unlocked);
    if (GetParam().reset == 0) {
        // An alarm below zero is not running, so nothing is due to bring the button up.
        EXPECT_LT(b->alarm[0], 0);
        // Longer than the longest reset here, 360 frames, so a late reset would show.
        frames(400);
        EXPECT_TRUE(b->unlocked);
    } else {
        EXPECT_DOUBLE_EQ(b->alarm[0], GetParam().reset);
    }
}

// With both kinds present the timer blocks' 360 wins over the doors' 18. It outlasts a normal
// countdown of 318 frames, so the button is still down when the blocks revert. Button blocks give
// no time of their own and leave the button down, just as finding nothing does.
INSTANTIATE_TEST_SUITE_P(
    Receivers, TimerButtonReset,
    ::testing::Values(ResetCase{"Doors", door_at(600, 1), 18},
                      ResetCase{"DoorsAndTimerBlocks", door_at(600, 1) + "," + timer_block_at(700, 1), 360},
                      ResetCase{"TimerBlocks", timer_block_at(700, 1), 360},
                      ResetCase{"ButtonBlocksOnly", placed("button_block", 700, 128, "\"button_number\":1"),
                                0},
                      ResetCase{"NothingOfItsNumber", door_at(600, 2), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doors, ATimerButtonsGroupIsTheTimerButtonsOfItsNumber) {
    start(timer_button_at(300, 1) + "," + timer_button_at(450, 1) + "," +
          placed("button", 600, floor_top - 16, "\"button_number\":1") + "," + door_at(800, 1));
    const auto tbs = w->all<timer_button>().to_vector();
    danger_door* d = w->first<danger_door>();
    press_at(316); // a lone press of one of two
    EXPECT_TRUE(tbs[0]->button_is_pressed);
    EXPECT_FALSE(tbs[0]->unlocked);
    EXPECT_FALSE(d->go);

    // The crate takes the second button while the hero steps off the first, so his return to 316
    // is a fresh press with the other button already held.
    w->create_on_layer<crate>(450, floor_top - 32, "Instances");
    stand_at(200);
    frames(2);
    press_at(316);
    EXPECT_TRUE(d->go);
    for (timer_button* b : tbs) {
        EXPECT_TRUE(b->unlocked);
        EXPECT_EQ(image(*b), "timer_button_pressed");
    }
    // The floor button of the same number is no part of it and keeps its own look.
    const button* fb = w->first<button>();
    EXPECT_FALSE(fb->unlocked);
    EXPECT_EQ(image(*fb), "button");
}

TEST_F(Doors, ATimerButtonFiresItsBlocksWithDelaysAndItsDoorsAtOnce) {
    start(timer_button_at(300, 1) + "," + placed("button_block", 700, 128, "\"button_number\":1") + "," +
          placed("button_block", 740, 128, "\"button_number\":1") + "," + door_at(800, 1) + "," +
          placed("upside_danger_door", 900, 64, "\"button_number\":1"));
    press_at(316);
    const auto blocks = w->all<button_block>().to_vector();
    // Delays of 0.4 and 0.6 seconds at 60 frames a second; the alarms are read on the frame of the
    // press, before any of it has run down.
    EXPECT_DOUBLE_EQ(blocks[0]->alarm[0], 24);
    EXPECT_DOUBLE_EQ(blocks[1]->alarm[0], 36);
    for (danger_door_base* d : all_doors(*w))
        EXPECT_TRUE(d->go);
}

// Frames between a timer block's firing and its ticks.
std::vector<long> tick_gaps(rt::World& w, timer_block& b) {
    // A tick is recognised by a change of the block's timer. The loop ends when the block reverts,
    // or after 100 frames without a tick, so a stuck block fails the comparison instead of hanging
    // the test.
    std::vector<long> gaps;
    long last = w.frame_number();
    double timer = b.timer;
    while (b.go && w.frame_number() - last < 100) {
        w.frame();
        if (b.timer != timer) {
            gaps.push_back(w.frame_number() - last);
            last = w.frame_number();
            timer = b.timer;
        }
    }
    return gaps;
}

struct Countdown {
    const char* name;
    bool hard;
    const char* room;
    // The expected gaps, which do not include the 3 frames between the last tick and the revert.
    std::vector<long> gaps;
};

class TimerBlockCountdown : public Doors, public ::testing::WithParamInterface<Countdown> {};

TEST_P(TimerBlockCountdown, TicksFasterAndFasterThenRevertsThreeFramesAfterTheLast) {
    global.hard_mode = GetParam().hard;
    start(timer_block_at(600, 1), GetParam().room);
    timer_block* b = w->first<timer_block>();
    b->user_event(0);
    const long fired = w->frame_number();
    EXPECT_EQ(image(*b), "timer_block_on");
    const auto gaps = tick_gaps(*w, *b);
    EXPECT_EQ(gaps, GetParam().gaps);
    frames_until([&] { return !b->go; }, 10);
    long sum = 0;
    for (long g : gaps)
        sum += g;
    EXPECT_EQ(w->frame_number() - fired, sum + 3);
    EXPECT_EQ(image(*b), "timer_block");
}

// Both ends are included: (42, 3, 3) gives 14 gaps adding up to 315, and (38, 3, 2) gives 13
// adding up to 260. The step must be above zero or the loop would not end.
std::vector<long> gaps_from(long first, long step, long last) {
    std::vector<long> v;
    for (long g = first; g >= last; g -= step)
        v.push_back(g);
    return v;
}

// 0.7 s: 42, 39, ... 3 frames (318 in all); 0.62 s: 37.2, 34.2, ... 1.2 frames, each lasting one more whole
// frame by the alarm rule.
INSTANTIATE_TEST_SUITE_P(Modes, TimerBlockCountdown,
                         ::testing::Values(Countdown{"Normal", false, "Level21", gaps_from(42, 3, 3)},
                                           Countdown{"Hard", true, "Level21", gaps_from(38, 3, 2)},
                                           Countdown{"HardInLevel37", true, "Level37", gaps_from(42, 3, 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doors, BlocksFiredTogetherTickTogetherButOnlyTheFirstIsHeard) {
    start(timer_button_at(300, 1) + "," + timer_block_at(600, 1) + "," + timer_block_at(640, 1));
    press_at(316);
    const auto blocks = w->all<timer_block>().to_vector();
    EXPECT_TRUE(blocks[0]->make_sound);
    EXPECT_FALSE(blocks[1]->make_sound);
    // 42 frames is the first gap of a normal countdown, so both blocks have just ticked once.
    frames(42);
    EXPECT_EQ(image(*blocks[0]), "timer_block_flash");
    EXPECT_EQ(image(*blocks[1]), "timer_block_flash");
    frames_until([&] { return !blocks[0]->go; }, 400);
    EXPECT_FALSE(blocks[1]->go);
    // One normal countdown has 14 ticks, 7 of each sound; if the second block were heard too, the
    // counts would double.
    EXPECT_EQ(count_played("tick"), 7);
    EXPECT_EQ(count_played("tock"), 7);
}

TEST_F(Doors, AReverseBlockIsSolidAndDeadlyAtRestAndOffWhileItCounts) {
    start(timer_block_at(600, 1, true));
    timer_block* b = w->first<timer_block>();
    EXPECT_EQ(image(*b), "timer_block_on");
    EXPECT_EQ(w->count<timer_block_solid>(), 1);
    ASSERT_EQ(w->count<timer_block_kill>(), 1);
    EXPECT_DOUBLE_EQ(w->first<timer_block_kill>()->depth, b->depth - 1);
    b->user_event(0);
    EXPECT_EQ(image(*b), "timer_block");
    // The parts are removed at the firing itself; no frame is run before this count.
    EXPECT_EQ(w->count<timer_block_solid>(), 0);
    EXPECT_EQ(w->count<timer_block_kill>(), 0);
    frames(42);
    EXPECT_EQ(image(*b), "timer_block_reverse_flash");
    frames_until([&] { return !b->go; }, 400);
    EXPECT_EQ(image(*b), "timer_block_on");
    EXPECT_EQ(w->count<timer_block_solid>(), 1);
    EXPECT_EQ(w->count<timer_block_kill>(), 1);
}

TEST_F(Doors, InPossumModeAReverseBlockHasNoDeadlyPart) {
    // Has to be set before start, since the parts are counted as soon as the room stands.
    global.possum_mode = true;
    start(timer_block_at(600, 1, true));
    EXPECT_EQ(w->count<timer_block_solid>(), 1);
    EXPECT_EQ(w->count<timer_block_kill>(), 0);
}

} // namespace
} // namespace mechanisms_test
