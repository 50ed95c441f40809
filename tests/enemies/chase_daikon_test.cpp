// The giant daikons: the left one crashes like a borer and stops both daikon engines, its crash peek
// framing the room's first left daikon; the right one rolls over end markers, bobs its picture, starts from
// a trigger's default target, and in the sewer scene hums by its distance from the room's centre.
#include "chase_fixture.h"
#include "player/hero.h"

#include <vector>

namespace chase_test {
namespace {

class Daikon : public ChaseTest {};

std::string daikon(const char* kind, double x, const std::string& path, double move_speed = 0.1) {
    return placed(kind, x, floor_top - 256, machine_data(path, move_speed));
}

// The right daikon drives over a marker: no crash, no fall, its engine runs on.
TEST_F(Daikon, RightDaikonRollsOverTheEndMarker) {
    start(daikon("daikon_right", 300, "R10") + "," + placed("daikon_fall", 700, 400), "Level3", 2400);
    daikon_right* r = w->first<daikon_right>();
    r->user_event(0);
    frames(200);
    EXPECT_EQ(r->x, 620); // its whole path, over the marker
    EXPECT_FALSE(r->hit_fall);
    EXPECT_EQ(w->count<camera_peek_point>(), 0);
    EXPECT_TRUE(w->audio().is_playing("daikon_right_engine"));
    EXPECT_EQ(r->y, floor_top - 256);
}

// The crash of either left daikon peeks at the middle of the first one, 32 px lower; the crash stops both
// daikon engines. A borer crashing in a room with a left daikon frames the daikon too.
TEST_F(Daikon, CrashPeeksAtTheFirstLeftDaikonAndStopsBothEngines) {
    // The first daikon waits far right; the second drives onto the marker.
    start(daikon("daikon_left", 2000, "L1") + "," + daikon("daikon_left", 1200, "L20") + "," +
              daikon("daikon_right", 100, "R1") + "," + placed("daikon_fall", 900, 400),
          "Level3", 2600);
    std::vector<daikon_left*> lefts = w->all<daikon_left>().to_vector();
    ASSERT_EQ(lefts.size(), 2u);
    daikon_right* r = w->first<daikon_right>();
    lefts[1]->user_event(0);
    r->user_event(0);
    frames_until([&] { return lefts[1]->hit_fall; }, 300);
    ASSERT_TRUE(lefts[1]->hit_fall);
    camera_peek_point* peek = w->first<camera_peek_point>();
    ASSERT_TRUE(peek);
    EXPECT_EQ(peek->target_x, 2000 + 160);
    EXPECT_EQ(peek->target_y, floor_top - 256 + 128 + 32);
    EXPECT_FALSE(w->audio().is_playing("daikon_left_engine"));
    EXPECT_FALSE(w->audio().is_playing("daikon_right_engine"));

    fresh_world();
    start(left_chase() + "," + daikon("daikon_left", 2000, "L1"), "Level9", 2600);
    w->first<tunnelborer_left>()->user_event(0);
    frames_until([&] { return w->first<tunnelborer_left>()->hit_fall; }, 300);
    ASSERT_TRUE(w->first<camera_peek_point>());
    EXPECT_EQ(w->first<camera_peek_point>()->target_x, 2000 + 160);
}

// Both daikons show their picture at the machine's y plus the bob offset; the right one's picture is on
// the instance layer.
TEST_F(Daikon, PicturesBobAndTheRightOneIsOnTheInstanceLayer) {
    start(daikon("daikon_left", 1500, "L1") + "," + daikon("daikon_right", 300, "R1"), "Level3", 2600);
    frames(20);
    const double bob = w->first<daikon_y>()->y;
    EXPECT_GT(bob, 0);
    for (chase_machine* m : {static_cast<chase_machine*>(w->first<daikon_left>()),
                             static_cast<chase_machine*>(w->first<daikon_right>())})
        EXPECT_NEAR(m->image->y, m->y + bob, 1e-9);
    EXPECT_EQ(w->first<daikon_right>()->image->layer(), w->layer("Instances"));
}

// A trigger with no target of its own starts the right daikon.
TEST_F(Daikon, TriggerWithTheDefaultTargetStartsTheRightDaikon) {
    start(daikon("daikon_right", 300, "R1") + "," + placed("movement_trigger", 2460, floor_top - 64),
          "Level3", 2400);
    daikon_right* r = w->first<daikon_right>();
    ASSERT_TRUE(r->touch_to_start);
    hold(rt::Key::Right);
    frames_until([&] { return w->first<movement_trigger>()->done; }, 200);
    let_go(rt::Key::Right);
    EXPECT_FALSE(r->touch_to_start);
    EXPECT_EQ(frames_until([&] { return r->smashed; }, 100), 66);
}

// In the sewer scene the right daikon's engine runs from creation and its gain follows the room's centre,
// wherever the hero is.
TEST_F(Daikon, SewerDaikonHumsByItsDistanceFromTheRoomsCentre) {
    // The room is 2560 x 544: its centre (1280, 272) lies 250 px right of the daikon's box.
    load("CutsceneSewer", floor_rows(80, 17), placed("daikon_right", 1280 - 250 - 320, floor_top - 256));
    EXPECT_TRUE(w->audio().is_playing("daikon_right_engine"));
    frames(12);
    EXPECT_NEAR(w->audio().gain("daikon_right_engine"), 0.5, 0.003);
    w->create_on_layer(hero_type(), 900, floor_top - 24, "Instances"); // on top of it
    frames(12);
    EXPECT_NEAR(w->audio().gain("daikon_right_engine"), 0.5, 0.003);
}

} // namespace
} // namespace chase_test
