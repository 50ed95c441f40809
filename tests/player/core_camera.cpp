// The level camera: snapping, easing, zone bounds and widening, look-ahead, shake, zone triggers and the
// published view position.
#include "core_fixture.h"

namespace core {
namespace {

using rt::Key;

// A marker record for the instance layer.
std::string marker(const char* type, int x, int y) {
    return "{\"type\":\"" + std::string(type) + "\",\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + "}";
}

class Camera : public HeroTest {
  protected:
    static constexpr double W = 960, H = 540;
    // A 100 x 40 tile room (3200 x 1280) with a floor; zone 1 spans markers at the given corners.
    void zone_room(int left, int top, int right, int bottom, const std::string& more = "") {
        std::string inst =
            marker("camera1_boundary", left, top) + "," + marker("camera1_boundary", right, bottom);
        if (!more.empty()) inst += "," + more;
        load(floor_rows(100, 40), inst);
    }
    camera* cam(kibbet* k) { return k->camera_target.get(); }
};

TEST_F(Camera, SnapsOntoTheHeroInsideZoneOneAndPublishesTheViewCorner) {
    zone_room(0, 0, 3168, 1248);
    kibbet* k = spawn(1600, 608);
    camera* c = cam(k);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->depth, -10);
    EXPECT_EQ(c->x, k->x);
    EXPECT_EQ(c->y, k->y);
    EXPECT_EQ(global.camerax, c->x - W / 2);
    EXPECT_EQ(global.cameray, c->y - H / 2);
    // Near the zone's corner the view stops at the markers' centres (16 px in).
    fresh();
    zone_room(0, 0, 3168, 1248);
    k = spawn(64, 1184);
    EXPECT_EQ(cam(k)->x, 16 + W / 2);
    EXPECT_EQ(cam(k)->y, 1248 + 16 - H / 2);
    frames(1);
    EXPECT_EQ(w->view().x, global.camerax);
    EXPECT_EQ(w->view().y, global.cameray);
}

TEST_F(Camera, EasesAnEighthHorizontallyAndASixteenthVertically) {
    zone_room(0, 0, 3168, 1248);
    kibbet* k = spawn(1600, 1184);
    camera* c = cam(k);
    frames(2);
    // Teleport the hero: the target follows in the next step, then the centre eases toward it.
    k->x += 400;
    k->y -= 320;
    frames(1);
    for (int i = 0; i < 5; ++i) {
        const double rx = c->real_x, ry = c->real_y, tx = c->xTo, ty = c->yTo;
        frames(1);
        EXPECT_NEAR(c->real_x - rx, (tx - rx) / 8, 1e-9);
        EXPECT_NEAR(c->real_y - ry, (ty - ry) / 16, 1e-9);
    }
}

TEST_F(Camera, ASpawnInAnotherZoneSnapsInsideZoneOneThenGlidesIntoItsOwn) {
    // Zone 1 ends at x 1584 (its right marker's centre), zone 2 begins at 1616.
    zone_room(0, 0, 1568, 1248,
              marker("camera2_boundary", 1600, 0) + "," + marker("camera2_boundary", 3168, 1248));
    global.camera_boundary_number = 2; // as after a spawn at a checkpoint in zone 2
    kibbet* k = spawn(2000, 1184);
    camera* c = cam(k);
    EXPECT_EQ(c->camera_number, 2);
    EXPECT_EQ(c->x, 1584 - W / 2); // the snap uses zone 1's box
    frames(1);
    EXPECT_EQ(c->real_x, 1584 - W / 2);
    EXPECT_EQ(c->xTo, 1616 + W / 2); // zone 2's left limit holds the hero's x of 2016
    frames(1);
    EXPECT_NEAR(c->real_x, 1584 - W / 2 + ((1616 + W / 2) - (1584 - W / 2)) / 8,
                1e-9); // an eighth of the way
}

TEST_F(Camera, APeekGlidesToItsTargetAndBackAndEnds219FramesAfterItStarts) {
    zone_room(0, 0, 3168, 1248);
    kibbet* k = spawn(1000, 1184);
    camera* c = cam(k);
    auto* p = w->create<camera_peek_point>(k->x, k->y, 0);
    EXPECT_TRUE(global.camera_peek);
    p->target_x = 2000;
    p->target_y = 600;
    p->user_event(0);
    frames(70);
    EXPECT_EQ(c->follow.get(), p);
    EXPECT_NEAR(c->xTo, 2000, 1e-9);
    EXPECT_NEAR(c->yTo, 600, 1e-9);
    frames(218 - 70);
    EXPECT_TRUE(global.camera_peek);
    EXPECT_NEAR(p->x, k->x, 1e-9); // back over the hero
    frames(1);
    EXPECT_FALSE(global.camera_peek);
    EXPECT_EQ(w->first<camera_peek_point>(), nullptr);
    frames(1);
    EXPECT_EQ(c->follow.get(), k);
}

TEST_F(Camera, LookAheadAndRidingOffsetCountTwiceAwayFromTheLimits) {
    zone_room(0, 0, 3168, 1248);
    kibbet* k = spawn(1600, 608);
    camera* c = cam(k);
    k->lookahead = 64;
    k->riding_look_offset = 150;
    // The hero's own step eases both back toward 0 before the camera reads them.
    frames(1);
    EXPECT_NEAR(c->yTo, k->y + 2 * k->lookahead, 1e-9);
    EXPECT_NEAR(c->xTo, k->x + 2 * k->riding_look_offset, 1e-9);
    EXPECT_GT(k->lookahead, 50);
    // At the bottom limit the look-ahead is added once more beyond it.
    k->y = 1200;
    frames(1);
    EXPECT_NEAR(c->yTo, 1248 + 16 - H / 2 + k->lookahead, 1e-9);
}

TEST_F(Camera, ShakeMovesTheViewBySquaredStrengthTimesFiveAndDecays) {
    zone_room(0, 0, 3168, 1248);
    kibbet* k = spawn(1600, 1184);
    camera* c = cam(k);
    frames(30);
    shake_camera(1.8);
    double largest = 0;
    int frames_shaking = 0;
    while (c->shakeValue > 1e-9 && frames_shaking < 40) {
        const double a = c->shakeValue * c->shakeValue * 5;
        frames(1);
        ++frames_shaking;
        const double dx = std::fabs(c->x - c->real_x), dy = std::fabs(c->y - c->real_y);
        EXPECT_LE(dx, a + 1e-9);
        EXPECT_LE(dy, a + 1e-9);
        largest = std::max(largest, std::max(dx, dy));
    }
    EXPECT_GT(largest, 0.5 * 1.8 * 1.8 * 5); // it really shakes up to 16.2 px
    EXPECT_NEAR(frames_shaking, 18, 1);      // 0.1 less per frame
    // A long shake holds at 0.8; an open dialog stills it.
    c->long_shake = true;
    frames(5);
    EXPECT_NEAR(c->shakeValue, 0.7, 1e-9); // held at 0.8 in the step, less 0.1 after publishing
    global.dialog_box_open = true;
    frames(1);
    EXPECT_EQ(c->x, c->real_x);
    global.dialog_box_open = false;
}

// Anyone may shake the camera; a new strength replaces the running one, even a weaker one, and a room
// without a camera takes the request without effect.
TEST_F(Camera, AShakeRequestReplacesTheRunningShake) {
    zone_room(0, 0, 3168, 1248);
    camera* c = cam(spawn(1600, 1184));
    shake_camera(1.8);
    EXPECT_DOUBLE_EQ(c->shakeValue, 1.8);
    frames(1);
    shake_camera(0.6);
    EXPECT_DOUBLE_EQ(c->shakeValue, 0.6);
    c->destroy();
    frames(1);
    shake_camera(1);
    EXPECT_EQ(w->count<camera>(), 0);
}

TEST_F(Camera, ANarrowZoneIsWidenedOnceByHalfTheShortfallOnEachSide) {
    struct Case {
        int span;
        int widened;
    };
    for (Case cs : {Case{600, 960}, Case{601, 961}, Case{960, 960}}) {
        fresh();
        zone_room(1000, 0, 1000 + cs.span, 1248);
        kibbet* k = spawn(1200, 1184);
        camera* c = cam(k);
        frames(3);
        EXPECT_EQ(c->camera_right->x - c->camera_left->x, cs.widened) << cs.span;
        // The view's centre is then fixed in x for a zone as wide as the screen.
        if (cs.widened == 960) {
            const double cx = c->xTo;
            k->x += 200;
            frames(2);
            EXPECT_EQ(c->xTo, cx) << cs.span;
        }
    }
}

TEST_F(Camera, AZoneTriggerSwitchesTheZoneButAZoneWithoutMarkersKeepsTheBox) {
    const std::string zone2 =
        marker("camera2_boundary", 1600, 0) + "," + marker("camera2_boundary", 3168, 1248);
    const std::string swap =
        "{\"type\":\"camera_swap\",\"x\":1000,\"y\":1216,\"data\":{\"camera_number\":2}}";
    const std::string to3 = "{\"type\":\"camera_swap\",\"x\":1300,\"y\":1216,\"data\":{\"camera_number\":3}}";
    zone_room(0, 0, 1568, 1248, zone2 + "," + swap + "," + to3);
    kibbet* k = emerged(900, 1184);
    camera* c = cam(k);
    hold(Key::Right);
    for (int i = 0; i < 60 && c->camera_number != 2; ++i)
        frames(1);
    EXPECT_EQ(c->camera_number, 2);
    EXPECT_EQ(global.camera_boundary_number, 2);
    frames(2);
    EXPECT_EQ(c->camera_left->x, 1600);
    // Zone 3 has no markers: the box of zone 2 stays in use.
    for (int i = 0; i < 120 && c->camera_number != 3; ++i)
        frames(1);
    let_go(Key::Right);
    ASSERT_EQ(c->camera_number, 3);
    frames(2);
    ASSERT_TRUE(c->camera_left);
    EXPECT_EQ(c->camera_left->x, 1600);
    EXPECT_GE(c->xTo, 1616 + W / 2);
}

TEST_F(Camera, ZoneTriggersAreIgnoredOnceTheLevelIsOver) {
    const std::string swap =
        "{\"type\":\"camera_swap\",\"x\":1000,\"y\":1216,\"data\":{\"camera_number\":0}}";
    zone_room(0, 0, 3168, 1248, swap);
    kibbet* k = emerged(900, 1184);
    k->exiting = true;
    hold(Key::Right);
    frames(60);
    EXPECT_EQ(cam(k)->camera_number, 1);
    let_go(Key::Right);
}

TEST_F(Camera, ExitFramingKeepsTheViewInsideTheRoomAndGameOverFreezesTheView) {
    zone_room(1000, 0, 2000, 1248);
    kibbet* k = spawn(1400, 1184);
    camera* c = cam(k);
    c->exit_camera = true;
    c->exit_camera_x = 100; // near the room's left edge, outside the zone
    c->exit_camera_y = 1270;
    frames(1);
    EXPECT_EQ(c->xTo, W / 2);
    EXPECT_EQ(c->yTo, 1280 - H / 2);

    global.gameover = true;
    c->shakeValue = 1.0;
    const double vx = w->view().x, rx = c->real_x;
    frames(3);
    EXPECT_EQ(w->view().x, vx);    // the view stands still
    EXPECT_EQ(c->real_x, rx);      // no easing
    EXPECT_NE(global.camerax, vx); // what is published still shakes
}

} // namespace
} // namespace core
