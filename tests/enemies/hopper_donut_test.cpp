// The donut: its speed builds to the top in 200 frames (100 in hard mode); a wall or another donut throws
// it back in an arc with a thud and a shake (silent off screen); it stops dead where it comes down and rolls
// off the other way 48 frames after the hit.
#include "enemies_fixture.h"

#include "enemies/hoppers.h"
#include "player/camera.h"
#include "player/kibbet.h"

namespace enemies_test {
namespace {

class Donut : public EnemiesTest {
  protected:
    // A corridor 60 tiles long with walls at both ends; the floor's top is y 288.
    void corridor(const std::string& placed_donuts) {
        std::vector<std::string> rows(10, empty_row(60));
        for (int r = 0; r < 10; ++r)
            rows[static_cast<std::size_t>(r)][0] = rows[static_cast<std::size_t>(r)][59] = '#';
        rows[9] = std::string(60, '#');
        load("Level12", rows, placed_donuts);
    }
};

TEST_F(Donut, ItReachesTopSpeedInTwoHundredFramesOrAHundredInHardMode) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        corridor(placed("dodgy_donut", 100, 288 - 32));
        dodgy_donut* d = w->first<dodgy_donut>();
        const int n = frames_until([&] { return d->hspeed >= d->charge_speed; });
        EXPECT_EQ(n, hard ? 100 : 200);
        EXPECT_GT(d->hspeed, 0) << "the look donut_left rolls right";
    }
}

TEST_F(Donut, AWallThrowsItBackItStopsWhereItLandsAndRollsOffTheOtherWay) {
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "on screen" : "off screen");
        fresh();
        corridor(placed("dodgy_donut", 1800, 288 - 32));
        dodgy_donut* d = w->first<dodgy_donut>();
        kibbet* k = hero_at(seen ? 1400 : 300, 288);
        k->x = seen ? 1500 : 300;
        w->frame();
        global.camerax = seen ? 1000 : 0;
        w->audio().clear_calls();
        frames_until([&] { return !d->charging; });
        const long hit = w->frame_number();
        EXPECT_LT(d->hspeed, 0) << "thrown back from the wall on its right";
        EXPECT_LT(d->vspeed, 0);
        EXPECT_EQ(played("thud"), seen ? 1 : 0);
        EXPECT_NEAR(k->camera_target->shakeValue, seen ? 0.6 : 0, 0.11);
        frames_until([&] { return d->hspeed == 0; }, 100);
        EXPECT_EQ(d->y, d->start_y) << "down at its start height, stopped dead";
        frames_until([&] { return d->charging; }, 100);
        EXPECT_EQ(w->frame_number() - hit, 48);
        EXPECT_EQ(d->sprite_index, rt::sprites().find("donut_right"));
        w->run_frames(10);
        EXPECT_LT(d->hspeed, 0) << "rolls off left from a standstill";
    }
}

TEST_F(Donut, TwoDonutsRollingIntoEachOtherBothBounceBack) {
    corridor(placed("dodgy_donut", 300, 288 - 32) + "," +
             placed("dodgy_donut", 600, 288 - 32, R"({"face_left":false})"));
    std::vector<dodgy_donut*> ds;
    for (dodgy_donut* d : w->all<dodgy_donut>())
        ds.push_back(d);
    ASSERT_EQ(ds.size(), 2u);
    frames_until([&] { return !ds[0]->charging || !ds[1]->charging; });
    w->frame();
    EXPECT_FALSE(ds[0]->charging);
    EXPECT_FALSE(ds[1]->charging);
    EXPECT_LT(ds[0]->hspeed, 0) << "the left one goes back left";
    EXPECT_GT(ds[1]->hspeed, 0) << "the right one goes back right";
    EXPECT_EQ(played("thud"), 2);
}

TEST_F(Donut, TheHeroDiesWhenADonutRollsIntoHim) {
    corridor(placed("dodgy_donut", 100, 288 - 32));
    kibbet* k = hero_at(600, 288);
    frames_until([&] { return k->dead; }, 400);
    EXPECT_TRUE(k->dead);
}

} // namespace
} // namespace enemies_test
