// Named vibrations on the player's pad.
#include "shared/console_modes.h"
#include "shell/shell.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

class Vibration : public ShellTest {
  protected:
    // The base class installs the fake console before the world starts. The pad is connected last
    // because start() makes a new world, and with it new input.
    void SetUp() override {
        ShellTest::SetUp();
        start();
        w->input().pad_connect(0);
    }
    std::pair<double, double> motors(int slot = 0) {
        const rt::Pad& p = w->input().pad(slot);
        return {p.vibration_left, p.vibration_right};
    }
};

// A pattern name as a test name: "Small Thud Right" gives "SmallThudRight".
std::string test_name(std::string s) {
    // GoogleTest does not accept spaces in the names of parameterised tests.
    std::erase(s, ' ');
    return s;
}

struct Pattern {
    std::string name;
    double left, right;
    int frames_on; // whole frames the motors stay on: the stop comes due on the frame its time runs out
};

void PrintTo(const Pattern& p, std::ostream* os) {
    *os << p.name;
}

class Patterns : public Vibration, public ::testing::WithParamInterface<Pattern> {};

TEST_P(Patterns, StrengthsAndStop) {
    const Pattern& p = GetParam();
    rumble(p.name);
    EXPECT_EQ(motors(), std::make_pair(p.left, p.right));
    // Checks both sides of the limit: for "Cannon Left" the motors still run after 17 frames and
    // are off after the 18th.
    w->run_frames(p.frames_on - 1);
    EXPECT_EQ(motors(), std::make_pair(p.left, p.right));
    w->frame();
    EXPECT_EQ(motors(), std::make_pair(0.0, 0.0));
}

// Frames of the table rounded up: 2.4 frames stop on the third frame, 9 on the ninth.
INSTANTIATE_TEST_SUITE_P(Table, Patterns,
                         ::testing::Values(Pattern{"Small Thud", 0.04, 0.04, 3},
                                           Pattern{"Small Thud Right", 0, 0.04, 3},
                                           Pattern{"Crate Left", 0.03, 0, 4}, Pattern{"Thud", 0.3, 0.3, 3},
                                           Pattern{"Big Thud Right", 0, 0.5, 9}, Pattern{"Dead", 0.5, 0.5, 2},
                                           Pattern{"Spring", 0.3, 0.3, 9}, Pattern{"Cannon Left", 0.3, 0, 18},
                                           Pattern{"Explode Right", 0, 0.3, 15},
                                           Pattern{"Crumble", 0.01, 0.01, 10},
                                           Pattern{"Emerge", 0.3, 0.3, 6}),
                         [](const ::testing::TestParamInfo<Pattern>& i) { return test_name(i.param.name); });

TEST_F(Vibration, NamesWithoutAPatternAndForbiddenVibrationPlayNothing) {
    // "Big Thud" has no pattern of its own although "Big Thud Right" has one: names must match in
    // full.
    for (const char* name : {"Screech", "Big Thud", "banana"}) {
        rumble(name);
        EXPECT_EQ(motors(), std::make_pair(0.0, 0.0)) << name;
    }
    global.vibrate = false;
    rumble("Spring");
    EXPECT_EQ(motors(), std::make_pair(0.0, 0.0));
    global.vibrate = true;
    // In this console mode keyboard play blocks vibration even though the player's setting allows
    // it.
    global.console_mode = console_store;
    global.keyboard_mode = true;
    rumble("Spring");
    EXPECT_EQ(motors(), std::make_pair(0.0, 0.0));
}

TEST_F(Vibration, PlaysOnThePlayersPad) {
    w->input().pad_connect(2);
    // The slot comes from playing_index, so pad 0 stays still although it is connected too.
    global.playing_index = 2;
    rumble("Star");
    EXPECT_EQ(motors(2), std::make_pair(0.2, 0.2));
    EXPECT_EQ(motors(0), std::make_pair(0.0, 0.0));
}

TEST_F(Vibration, ANewPatternReplacesTheRunningOne) {
    rumble("Small Thud");
    w->frame();
    rumble("Spring");
    EXPECT_EQ(motors(), std::make_pair(0.3, 0.3));
    // The stop of "Small Thud" was due two frames after the switch. Holding for eight more frames
    // shows that it was dropped and that "Spring" counts its nine frames from its own start.
    w->run_frames(8);
    EXPECT_EQ(motors(), std::make_pair(0.3, 0.3));
    w->frame();
    EXPECT_EQ(motors(), std::make_pair(0.0, 0.0));
}

TEST_F(Vibration, RocketRoomEndsWhenAnEarlierStopComesDue) {
    rumble("Item"); // 4.8 frames
    w->frame();
    // RocketRoom sets no stop of its own and leaves the pending one in place. Item's 4.8 frames
    // run out in its fifth frame: one has passed, three more hold, and the next stops the pad.
    rumble("RocketRoom");
    EXPECT_EQ(motors(), std::make_pair(0.3, 0.3));
    w->run_frames(3);
    EXPECT_EQ(motors(), std::make_pair(0.3, 0.3));
    w->frame();
    EXPECT_EQ(motors(), std::make_pair(0.0, 0.0));

    rumble("RocketRoom"); // alone it plays until something stops the pad
    w->run_frames(200);
    EXPECT_EQ(motors(), std::make_pair(0.3, 0.3));
}

TEST_F(Vibration, DeadHoldsThroughTheDeathFreeze) {
    auto* death = w->create<shell_test_dummy>(0, 0, 0);
    // Everything but this one entity is frozen, including whatever counts down the stop. The 30
    // frames therefore use up none of Dead's two, which pass only after activate_all().
    w->deactivate_all([&](const rt::Entity& e) { return &e == death; });
    rumble("Dead");
    w->run_frames(30);
    EXPECT_EQ(motors(), std::make_pair(0.5, 0.5));
    w->activate_all();
    w->frame();
    EXPECT_EQ(motors(), std::make_pair(0.5, 0.5));
    w->frame();
    EXPECT_EQ(motors(), std::make_pair(0.0, 0.0));
}

} // namespace
