// The dolphin: its greeting once per level (skipped in possum mode and on a retry), the swim started by
// the first touch of its back, the bob, the swim puffs and the turn at a rocket stop.
#include "mechanisms_fixture.h"

#include "hazards/dolphin.h"
#include "level/dialog_box.h"
#include "player/hero.h"

namespace mechanisms_test {
namespace {

constexpr double floor_top = 512;

class Dolphin : public MechanismTest {
  protected:
    rt::Entity* k = nullptr;
    the_dolphin* d = nullptr;
    // A hero at the left and a dolphin at x (top-left), well above the floor.
    void start(double x, const std::string& data = "", int columns = 40) {
        room(placed("the_dolphin", x, 300, data), columns, 17);
        k = as_entity(emerged(32, floor_top - 48));
        d = w->first<the_dolphin>();
    }
    the_dolphin_image::Look look() const { return d->dolphimage->look; }
};

TEST_F(Dolphin, GreetsSixFramesAfterTheHeroComesNearAndIsReadyTwelveFramesAfterTheTalkCloses) {
    start(1000, "", 60);
    EXPECT_FALSE(d->has_entered); // the hero is far off
    k->x = 860;
    frames_until([&] { return d->has_entered; }, 30);
    ASSERT_TRUE(d->has_entered);
    const int n = frames_until([&] { return global.dialog_box_open; }, 30);
    EXPECT_EQ(n, 6);
    ASSERT_TRUE(global.dialog_box_open);
    dialog_box* box = w->first<dialog_box>();
    EXPECT_EQ(box->dialog_text.rfind("hello my friend|hello my buddy", 0), 0u);
    EXPECT_EQ(box->character_1, "kibbet");
    EXPECT_EQ(box->character_2, "boss15");
    EXPECT_EQ(box->the_parent.get(), d);

    d->user_event(0); // start_ride_after_dialog, as the box does at its close
    EXPECT_EQ(look(), the_dolphin_image::Look::right);
    frames(11);
    EXPECT_FALSE(d->go);
    frames(1);
    EXPECT_TRUE(d->go);
    EXPECT_TRUE(global.dolphin_dialog_read);
}

struct Skip {
    const char* name;
    bool possum, read_before;
};

class DolphinSkip : public Dolphin, public ::testing::WithParamInterface<Skip> {};

TEST_P(DolphinSkip, SkipsTheTalkAndKeepsFacingLeft) {
    global.possum_mode = GetParam().possum;
    global.dolphin_dialog_read = GetParam().read_before;
    room(placed("the_dolphin", 1000, 300), 60, 17);
    k = as_entity(emerged(32, floor_top - 48));
    d = w->first<the_dolphin>();
    k->x = 860;
    frames_until([&] { return d->has_entered; }, 30);
    ASSERT_TRUE(d->has_entered);
    const int n = frames_until([&] { return d->go; }, 60); // 6 frames to the decision, 6 more to the flag
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(global.dolphin_dialog_read);
    EXPECT_EQ(w->count<dialog_box>(), 0);
    EXPECT_EQ(look(), the_dolphin_image::Look::left);
}

INSTANTIATE_TEST_SUITE_P(Cases, DolphinSkip,
                         ::testing::Values(Skip{"PossumMode", true, false}, Skip{"Retry", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dolphin, ADolphinOnTheViewsEdgeIsNotGreetedUntilTheViewReachesIt) {
    start(1000, "", 60);
    EXPECT_FALSE(d->has_entered); // the hero is far off
    k->x = 860;
    for (int i = 0; i < 5; ++i) {
        global.camerax = d->x - global.screen_width; // its origin exactly on the right edge
        frames(1);
    }
    EXPECT_FALSE(d->has_entered);
    frames(2); // the camera's own view has it inside
    EXPECT_TRUE(d->has_entered);
}

TEST_F(Dolphin, TheFirstTouchOfItsBackStartsTheSwimAndMovesThePlatformOnTenPixels) {
    start(1000, R"("path_string":"R150","move_speed":0.3)", 60);
    the_dolphin_platform* p = d->platform.get();
    EXPECT_DOUBLE_EQ(p->depth, -2);
    EXPECT_TRUE(p->set_path);
    EXPECT_FALSE(p->rotator_object);
    frames(1);
    EXPECT_DOUBLE_EQ(p->x, d->x + 17);
    EXPECT_DOUBLE_EQ(p->y, d->dolphimage->y + 14);

    // The hero lands on its back: the swim look at once, the first step 6 frames later (delay 0 + 0.1 s).
    k->x = p->x + 32;
    k->y = p->y - 40;
    k->vspeed = 0;
    frames_until([&] { return p->started; }, 60);
    ASSERT_TRUE(p->started);
    EXPECT_FALSE(d->touch_to_start);
    EXPECT_DOUBLE_EQ(d->alarm[0], 6);
    EXPECT_EQ(look(), the_dolphin_image::Look::swim);
    frames(1);
    EXPECT_DOUBLE_EQ(p->x, d->x + 27);
    EXPECT_DOUBLE_EQ(p->tracker_x_speed, 0);

    // A second touch does nothing more.
    d->alarm[0] = -1;
    frames(3);
    EXPECT_LT(d->alarm[0], 0);
}

struct Crossing {
    const char* name;
    const char* path;
    bool hard;
    double tiles;
    long frames; // of the move
};

class DolphinCrossing : public Dolphin, public ::testing::WithParamInterface<Crossing> {};

TEST_P(DolphinCrossing, SwimsTheFirstStepOfItsPathAtConstantSpeedWithTheHeroAboard) {
    global.hard_mode = GetParam().hard;
    start(1000, std::string(R"("move_speed":0.3,"path_string":")") + GetParam().path + "\"", 200);
    const double x0 = d->x;
    d->platform->user_event(0); // no event of its own: nothing starts it but a touch
    EXPECT_TRUE(d->touch_to_start);
    k->x = d->platform->x + 32;
    k->y = d->platform->y - 40;
    frames_until([&] { return d->platform->started; }, 60);
    ASSERT_TRUE(d->platform->started);
    frames(6); // delay 0 + 0.1 s
    EXPECT_DOUBLE_EQ(d->target_x, 32 * GetParam().tiles);
    frames(1); // the first frame of the move, which the rider takes up a frame behind
    const double offset = k->x - d->platform->x;
    frames(static_cast<int>(GetParam().frames) / 2);
    EXPECT_NEAR(d->x - x0, 16 * GetParam().tiles, 32 * GetParam().tiles / GetParam().frames + 1e-9);
    EXPECT_NEAR(k->x - d->platform->x, offset, 1e-9); // standing still, carried along
    frames(static_cast<int>(GetParam().frames) / 2 + 120);
    EXPECT_DOUBLE_EQ(d->x, x0 + 32 * GetParam().tiles); // and nothing after the first step
}

INSTANTIATE_TEST_SUITE_P(Paths, DolphinCrossing,
                         ::testing::Values(Crossing{"Ten", "R10|L10", false, 10, 180},
                                           Crossing{"TenHard", "R10|L10", true, 10, 135},
                                           Crossing{"ThreeDigits", "R150", false, 150, 2700}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dolphin, ItBobsEightPixelsAndCarriesItsPictureAndBackAlong) {
    start(1000, "", 60);
    const the_dolphin_y* bob = d->dolph_y.get();
    double low = 100, high = -100;
    for (int i = 0; i < 84; ++i) {
        frames(1);
        low = std::min(low, bob->y.value());
        high = std::max(high, bob->y.value());
        ASSERT_DOUBLE_EQ(d->dolphimage->y, d->y + bob->y);
        ASSERT_DOUBLE_EQ(d->platform->y, d->dolphimage->y + 14);
    }
    EXPECT_DOUBLE_EQ(low, 0);
    EXPECT_DOUBLE_EQ(high, 8);
}

TEST_F(Dolphin, WhileSwimmingItPuffsAndSplashesUntilARocketStopTurnsIt) {
    room(placed("the_dolphin", 400, 300) + "," + placed("rocket_stop", 900, 300), 40, 17);
    k = as_entity(emerged(32, floor_top - 48));
    d = w->first<the_dolphin>();
    w->audio().clear_calls();
    frames(30);
    EXPECT_FALSE(played("dolphin_swim")); // waiting: no puffs
    d->dolphimage->set_look(the_dolphin_image::Look::swim);
    frames(12);
    EXPECT_TRUE(played("dolphin_swim"));
    int small = 0;
    for (puff* p : w->all<puff>())
        small += rt::sprites().get(p->sprite_index).name == "puff_small";
    EXPECT_EQ(small, 1);

    d->x = 880; // meets the stop
    frames(2);
    EXPECT_EQ(look(), the_dolphin_image::Look::right);
    w->audio().clear_calls();
    frames(24);
    EXPECT_FALSE(played("dolphin_swim"));
}

} // namespace
} // namespace mechanisms_test
