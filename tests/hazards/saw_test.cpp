// Saws and spiked balls: static, on a path (reversed, once), and carried by a pivot.
#include "path_fixture.h"

#include "hazards/saws.h"
#include "shared/start_point.h"

#include <cmath>

namespace path_test {
namespace {

class Saws : public PathTest {};

// A path runs only with set_path set and rotator_object cleared; reverse swaps the directions; no_repeat
// stops the saw where its last step leaves it.
TEST_F(Saws, PathGateReverseAndNoRepeat) {
    struct Case {
        const char* data;
        double after_first_move; // y offset 108 frames into the path
        bool moves;
    } cases[] = {
        {R"("path_string":"U6|D6","move_speed":0.3,"ease":true,"set_path":true,"rotator_object":false)", -192,
         true},
        {R"("path_string":"U6|D6","move_speed":0.3,"ease":true,"set_path":true,"rotator_object":false,"reverse":true)",
         192, true},
        {R"("path_string":"U6|D6","move_speed":0.3,"set_path":true)", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        w = test::make_world();
        SetUp();
        load(placed("saw", 300, 300, c.data));
        saw* s = w->first<saw>();
        frames(6 + 108);
        EXPECT_DOUBLE_EQ(s->y - 300, c.after_first_move);
        frames(400);
        EXPECT_EQ(s->set_path, c.moves);
        EXPECT_EQ(s->rotator_object, false);
    }
}

TEST_F(Saws, NoRepeatComesBackAndStays) {
    load(placed(
        "saw", 300, 300,
        R"("path_string":"R8|L8","move_speed":0.1,"set_path":true,"rotator_object":false,"no_repeat":true)"));
    saw* s = w->first<saw>();
    frames(6 + 48); // a move of 48 frames, a step every 51 (50.4 counted up)
    EXPECT_EQ(s->x, 300 + 256);
    frames(51);
    EXPECT_EQ(s->x, 300);
    EXPECT_EQ(s->alarm[0], -1); // nothing scheduled after the last step
    frames(300);
    EXPECT_EQ(s->x, 300);
    EXPECT_EQ(s->move_count, 0);
}

// Placed with its defaults, a spiked ball reads path "0" and a saw "empty"; both stay put as static hazards,
// trailed by the tracker of their rotatee set-up.
TEST_F(Saws, PlacedWithTheirDefaultsBothStayPut) {
    load(placed("saw", 200, 300) + "," + placed("spiked_ball", 400, 300));
    saw* s = w->first<saw>();
    spiked_ball* b = w->first<spiked_ball>();
    EXPECT_EQ(s->path_string, "empty");
    EXPECT_EQ(b->path_string, "0");
    frames(120);
    for (path_hazard* h : std::initializer_list<path_hazard*>{s, b}) {
        EXPECT_EQ(h->y, 300);
        EXPECT_FALSE(h->set_path || h->rotator_object);
        EXPECT_NE(h->speed_tracker.get(), h);
        EXPECT_EQ(h->tracker_x_speed, 0);
    }
}

// Attached to a pivot it measures its arm and turns with it: 0.6 degrees a frame at rotate_speed 60.
TEST_F(Saws, APivotCarriesItRoundItsCentre) {
    load(placed("start_point", 400, 400) + "," + placed("spiked_ball", 400 - 17 + 96, 400 - 17));
    rt::Entity* hub = w->first<start_point>();
    spiked_ball* b = w->first<spiked_ball>();
    ASSERT_FALSE(b->rotator_object); // placed with no pivot: a static hazard
    b->rotate_origin_actor = hub;
    b->rotate_speed = 60;
    b->rotator_object = true;
    b->user_event(path_hazard::ev_attach_to_rotator);
    const double cx = hub->x + hub->sprite_width() / 2, cy = hub->y + hub->sprite_height() / 2;
    EXPECT_NEAR(b->rotate_distance, std::hypot(b->x + 17 - cx, b->y + 17 - cy), 1e-9);
    const double start = b->rotate_direction;
    frames(150); // a quarter turn, clockwise on screen
    EXPECT_NEAR(b->rotate_direction, std::fmod(start + M_PI / 2, 2 * M_PI), 1e-9);
    EXPECT_NEAR(b->x + 17 - cx, b->rotate_distance * std::cos(b->rotate_direction), 1e-6);
    EXPECT_NEAR(b->y + 17 - cy, b->rotate_distance * std::sin(b->rotate_direction), 1e-6);
}

} // namespace
} // namespace path_test
