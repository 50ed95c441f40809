// Boulders: the generator's timing, the fall and landing with its effects, the roll and its picture's
// turn, walls and open blocks, quicksand, the zones, and the stones that hop near a landing.
#include "mechanisms_fixture.h"

#include "hazards/boulders.h"
#include "shared/button_block.h"
#include "shared/quicksand_area.h"

namespace mechanisms_test {
namespace {

// Builds small rooms, lets boulders and stones run frame by frame, and compares their speeds,
// positions and effects with exact figures. Speeds are given in units times sa, about 0.175 (140
// units make 24.5 px a frame). Tests of landing sounds and rumble go through start, which adds a
// hero and clears the records, while the others build the room directly. drop places a boulder by
// hand, and frames_until waits for a state within a limit, so the outcome is checked again after
// it.
constexpr double floor_top = 512;
constexpr double resting_y = floor_top - 52; // the box's bottom row just above the floor

// Puffs of one look (the smoke trail makes its own).
int puffs(rt::World& w, const char* look) {
    int n = 0;
    for (puff* p : w.all<puff>())
        n += rt::sprites().get(p->sprite_index).name == look;
    return n;
}

class Boulders : public MechanismTest {
  protected:
    kibbet* k = nullptr;
    void start(const std::string& instances, const std::string& name = "Level41", int columns = 40) {
        room(instances, columns, 17, name);
        k = emerged(32, floor_top - 48);
        frames(30);
        // Cleared only after the 30 settling frames, so a rumble or sound found later belongs to
        // the boulder and not to the hero's arrival.
        controller->rumble_name = "none";
        w->audio().clear_calls();
    }
    // With left false no direction is set at all; a test that wants a roll to the right sets
    // ground_go_right itself.
    boulder* drop(double x, double y, bool left = false) {
        auto* b = w->create<boulder>(x, y, 0);
        b->ground_go_left = left;
        b->ground_speed = 25;
        return b;
    }
};

struct Timing {
    const char* name;
    bool hard;
    const char* room;
    // In frames: hard mode cuts 360 to nine tenths, 324, and in Level38 to six tenths, 216.
    double period;
};

class GeneratorTiming : public Boulders, public ::testing::WithParamInterface<Timing> {};

TEST_P(GeneratorTiming, MakesItsFirstBoulderAtOnceAndThenOneEveryPeriod) {
    global.hard_mode = GetParam().hard;
    room(placed("boulder_generator", 400, 0), 40, 17, GetParam().room);
    EXPECT_EQ(w->count<boulder>(), 1);
    const boulder* first = w->first<boulder>();
    EXPECT_DOUBLE_EQ(first->x, 464);
    EXPECT_DOUBLE_EQ(first->y, 64);
    frames(static_cast<int>(GetParam().period) - 1);
    EXPECT_EQ(w->count<boulder>(), 1);
    frames(1);
    EXPECT_EQ(w->count<boulder>(), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, GeneratorTiming,
                         ::testing::Values(Timing{"Normal", false, "Level41", 360},
                                           Timing{"Hard", true, "Level41", 324},
                                           Timing{"HardInLevel38", true, "Level38", 216}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boulders, ATriggeredGeneratorThrowsABoulderUpOnlyWhenAsked) {
    room(placed("boulder_generator", 400, 200, R"("on_trigger":true,"ground_go_right":true)"));
    frames(400);
    EXPECT_EQ(w->count<boulder>(), 0);
    w->first<boulder_generator>()->user_event(0); // spawn_boulder
    boulder* b = w->first<boulder>();
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->vspeed, -140 * sa, 1e-12);
    EXPECT_NEAR(b->vspeed, -24.5, 0.01);
    EXPECT_TRUE(played("screech"));
    EXPECT_TRUE(b->ground_go_right);
    EXPECT_DOUBLE_EQ(b->ground_speed, 25);
}

TEST_F(Boulders, ALandingOnScreenThudsShakesAndRollsTheWayItWasTold) {
    start(placed("bounce_stones", 340, floor_top - 16) + "," + placed("bounce_stones", 300, 100));
    boulder* b = drop(300, 200, true);
    frames_until([&] { return b->on_ground; }, 200);
    ASSERT_TRUE(b->on_ground);
    EXPECT_EQ(b->bbox_bottom(), floor_top - 1);
    EXPECT_TRUE(played("big_thud"));
    EXPECT_EQ(controller->rumble_name, "Big Thud Right"); // the hero is left of it
    EXPECT_DOUBLE_EQ(w->first<camera>()->shakeValue, 1);
    EXPECT_EQ(puffs(*w, "puff"), 3);
    EXPECT_TRUE(b->no_puffs);
    // The list follows the order of placement: the first stone lies on the floor 40 px to the
    // side, the second high above the landing.
    const auto stones = w->all<bounce_stones>().to_vector();
    EXPECT_TRUE(stones[0]->move);              // near and in the band below the boulder
    EXPECT_DOUBLE_EQ(stones[0]->distance, 48); // from where it landed, x = 300
    EXPECT_FALSE(stones[1]->move);             // far above it

    // Rolling left at 25 units, about 4.37 px a frame, its picture turning about 5 degrees a frame
    // counter-clockwise.
    EXPECT_NEAR(b->hspeed, -25 * sa, 1e-12);
    const double angle = b->picture->image_angle;
    frames(1);
    // 20 x 25 x 0.175 x 0.0574 is about 5.02 degrees; comparing the difference leaves out whatever
    // angle the picture had at the landing.
    EXPECT_NEAR(b->picture->image_angle - angle, 20 * 25 * sa * 0.0574, 1e-9);
    EXPECT_NEAR(b->picture->x, b->x - b->hspeed, 1e-9); // placed in the step, before the motion
    EXPECT_DOUBLE_EQ(b->dents->image_angle, b->picture->image_angle);
}

TEST_F(Boulders, ALandingOffScreenOrInTheFirstStepHasNoEffects) {
    // The wide room lets a boulder land out of view of the hero at x = 32, with a stone 100 px
    // from it to show that the stones stay still too.
    start(placed("bounce_stones", 2400, floor_top - 16), "Level41", 100);
    boulder* far = drop(2500, 200, true);
    boulder* at_once = drop(300, resting_y, false);
    frames(1);
    EXPECT_TRUE(at_once->on_ground);
    frames_until([&] { return far->on_ground; }, 200);
    EXPECT_NEAR(far->hspeed, -25 * sa, 1e-12);
    EXPECT_FALSE(played("big_thud"));
    EXPECT_EQ(controller->rumble_name, "none");
    EXPECT_FALSE(w->first<bounce_stones>()->move);
}

TEST_F(Boulders, ABounceWithinEighteenFramesRumblesAgainButThudsOnce) {
    start("");
    boulder* b = drop(300, 300);
    frames_until([&] { return b->on_ground; }, 200);
    ASSERT_TRUE(played("big_thud"));
    w->audio().clear_calls();
    controller->rumble_name = "none";
    b->vspeed = -3; // a spring throws it
    // Lets it leave the floor first: on_ground still holds from the landing and would end the wait
    // at once.
    frames(1);
    frames_until([&] { return b->on_ground; }, 30);
    ASSERT_TRUE(b->on_ground);
    EXPECT_EQ(controller->rumble_name, "Big Thud Right");
    EXPECT_FALSE(played("big_thud"));
}

TEST_F(Boulders, QuicksandSlowsItsFallAndStopsItsRollForGood) {
    room(placed("quicksand_area", 384, 320));
    w->first<quicksand_area>()->sprite_index = test::add_box_sprite("test_quicksand_strip", 128, 32);
    boulder* b = drop(400, 100, true);
    b->vspeed = 48 * sa;
    b->hspeed = -3;
    frames_until([&] { return b->sink; }, 100);
    ASSERT_TRUE(b->sink);
    EXPECT_DOUBLE_EQ(b->hspeed, 0);
    EXPECT_DOUBLE_EQ(b->quicksand_y, 320);
    frames(1);
    // Three tenths of the speed it was given above: 48 x 0.175 = 8.4 px a frame drops to 2.52.
    EXPECT_NEAR(b->vspeed, 0.3 * 48 * sa, 1e-12);
    frames(18);
    EXPECT_EQ(puffs(*w, "puff_dirt"), 3); // at the surface
}

TEST_F(Boulders, AStopZoneHoldsItOnTheLineAndAKillZoneRemovesItWithItsPictures) {
    room(placed("boulder_stop", 200, floor_top - 128) + "," + placed("boulder_kill", 700, floor_top - 128));
    boulder* left = drop(400, resting_y, true);
    boulder* right = drop(600, resting_y);
    right->ground_go_right = true;
    frames(60);
    EXPECT_DOUBLE_EQ(left->hspeed, 0);
    // Held 64 px to the right of the zone's x of 200. From 400 that is 136 px at 4.375 a frame, so
    // it arrives after about 31 of the 60 frames.
    EXPECT_DOUBLE_EQ(left->x, 264);
    EXPECT_FALSE(left->ground_go_left);
    // right may be gone from here on, so it is handed to exists and never read; the one picture
    // and one set of dents that remain are those of left.
    frames_until([&] { return !w->exists(right); }, 200);
    EXPECT_EQ(w->count<boulder>(), 1);
    EXPECT_EQ(w->count<boulder_image>(), 1);
    EXPECT_EQ(w->count<boulder_dents>(), 1);
}

TEST_F(Boulders, AnOpenButtonBlockLetsItThroughAndAClosedOneStopsIt) {
    room(placed("button_block", 700, floor_top - 32) + "," + placed("button_block", 300, floor_top - 32));
    const auto blocks = w->all<button_block>().to_vector();
    blocks[0]->sprite_index = rt::sprites().require("button_block_open");
    boulder* through = drop(560, resting_y);
    boulder* stopped = drop(440, resting_y, true);
    through->ground_go_right = true;
    frames(3);
    frames(60);
    // A block is 32 px wide, so beyond 700 + 32 = 732 the boulder is fully past the open one, and
    // at 300 + 32 = 332 it rests against the right side of the closed one.
    EXPECT_GT(through->bbox_left(), 732);
    EXPECT_DOUBLE_EQ(stopped->hspeed, 0);
    EXPECT_EQ(stopped->bbox_left(), 332);
}

struct Hop {
    double distance;
    double vspeed; // x stencyladjust; 0: no hop
};

class StoneHop : public Boulders, public ::testing::WithParamInterface<Hop> {};

TEST_P(StoneHop, HopsLessTheFartherTheLanding) {
    room(placed("bounce_stones", 400, 300));
    bounce_stones* s = w->first<bounce_stones>();
    s->distance = GetParam().distance;
    s->user_event(0);
    EXPECT_EQ(s->move, GetParam().vspeed != 0);
    EXPECT_NEAR(s->vspeed, -GetParam().vspeed * sa, 1e-12);
}

// The figures fit 32 - distance / 10 with a floor of 4: 100 gives 22, 280 gives 4, and 300, which
// would give 2, stays at 4. A distance of 0 means no hop.
INSTANTIATE_TEST_SUITE_P(Distances, StoneHop,
                         ::testing::Values(Hop{0, 0}, Hop{1, 31.9}, Hop{100, 22}, Hop{280, 4}, Hop{300, 4}));

TEST_F(Boulders, AStoneInTheAirIgnoresHopsUntilItIsBackAtRest) {
    room(placed("bounce_stones", 400, 300));
    bounce_stones* s = w->first<bounce_stones>();
    s->distance = 100;
    s->user_event(0);
    frames(3);
    s->distance = 1;
    s->user_event(0);
    // Taking the second hop would have set -31.9 units, about -5.58 px a frame; the stone keeps
    // its first throw, by now at -20 units or -3.5 px.
    EXPECT_NEAR(s->vspeed, (-22 + 2) * sa, 1e-9); // falling back, not thrown again
    frames_until([&] { return !s->move; }, 200);
    EXPECT_DOUBLE_EQ(s->y, 300);
    s->user_event(0);
    EXPECT_TRUE(s->move);
}

} // namespace
} // namespace mechanisms_test
