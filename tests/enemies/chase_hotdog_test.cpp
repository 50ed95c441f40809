// The chase hot dog: its hover before the trigger, the trigger that starts every hot dog once, the re-aim
// every 18 frames with its picture and turn, the bounces off tiles in the direction it moves, walls and
// blockers that stop its sideways swim, the helper's push, the left daikon that runs it over, its falling
// body that blinks and goes below the view, and the hero against it.
#include "enemies_fixture.h"

#include "enemies/chase_hotdog.h"
#include "enemies/tunnel_borer.h"
#include "player/kibbet.h"
#include "runtime/canvas.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"

#include <cmath>

namespace enemies_test {
namespace {

constexpr double pi = 3.14159265358979323846;

class Hotdog : public EnemiesTest {
  protected:
    chase_hotdog* dog = nullptr;

    // A 40 x 20 room of tile rows (empty but for its floor by default) with a hot dog at (x, y).
    chase_hotdog* hotdog_at(double x, double y, std::vector<std::string> rows = test::floor_rows(40, 20),
                            const std::string& more = "") {
        load("Level3", rows, placed("chase_hotdog", x, y) + (more.empty() ? "" : "," + more));
        dog = w->first<chase_hotdog>();
        EXPECT_NE(dog, nullptr);
        return dog;
    }
    // A hero waiting in the ground at (x, y): the hot dog only reads his position.
    kibbet* hero_still(double x, double y) { return w->create_on_layer<kibbet>(x, y, "Instances"); }
};

TEST_F(Hotdog, BeforeItsTriggerItOnlyHoversEvenWithTheHeroClose) {
    hotdog_at(400, 300);
    hero_still(440, 300);
    double low = dog->y, high = dog->y;
    for (int f = 1; f <= 120; ++f) {
        w->frame();
        low = std::max(low, double(dog->y));
        high = std::min(high, double(dog->y));
        ASSERT_EQ(dog->hspeed, 0);
        ASSERT_EQ(dog->vspeed, 0);
        if (f == 25) {
            EXPECT_EQ(dog->y, 312) << "12 px down in 24 frames";
            EXPECT_TRUE(dog->up);
        }
        if (f == 55) {
            EXPECT_EQ(dog->y, 300) << "and back up";
        }
    }
    EXPECT_EQ(low, 312);
    EXPECT_EQ(high, 300);
    EXPECT_EQ(dog->sprite_index, rt::sprites().find("chase_hotdog")) << "the re-aim ticks changed nothing";
    EXPECT_EQ(dog->cool_angle, 0);
}

TEST_F(Hotdog, TheTriggerStartsEveryHotDogOnItsFirstTouchOnly) {
    hotdog_at(400, 200, test::floor_rows(40, 20),
              placed("chase_hotdog", 800, 200) + "," + placed("chase_hotdog_trigger", 1000, 544) + "," +
                  placed("chase_hotdog_trigger", 1100, 544));
    std::vector<chase_hotdog_trigger*> triggers = w->all<chase_hotdog_trigger>().to_vector();
    kibbet* k = hero_at(1016, 608);
    EXPECT_TRUE(triggers[0]->done);
    EXPECT_FALSE(triggers[1]->done);
    for (const chase_hotdog* h : w->all<chase_hotdog>()) {
        EXPECT_TRUE(h->chase);
    }
    // Stopped again by hand, a second touch of the same trigger starts nothing.
    for (chase_hotdog* h : w->all<chase_hotdog>())
        h->chase = false;
    k->x += 1;
    w->run_frames(5);
    for (const chase_hotdog* h : w->all<chase_hotdog>()) {
        EXPECT_FALSE(h->chase);
    }
}

struct AimCase {
    const char* what;
    double dx, dy;  // the hero from the hot dog
    double heading; // degrees
    double nudge;   // speed units added to the vertical speed
    const char* picture;
    double angle;
};

TEST_F(Hotdog, EveryEighteenFramesItReAimsAtTheHero) {
    const double up_left = std::atan2(300, -100) * 180 / pi,
                 down_right = 360 + std::atan2(-100, 300) * 180 / pi;
    const AimCase cases[] = {
        {"level, to the left", -300, 0, 180, 0, "chase_hotdog_rswim", 180},
        {"below, to the right: a little more down", 300, 100, down_right, 0.5, "chase_hotdog_lswim",
         down_right - 180},
        {"well above: already rising fast", -100, -300, up_left, 0, "chase_hotdog_rswim", up_left},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        hotdog_at(600, 300);
        hero_still(600 + c.dx, 300 + c.dy);
        dog->chase = true; // from the start, so no bob moves it
        w->run_frames(17);
        EXPECT_EQ(dog->hspeed, 0) << "nothing before the first tick, 18 frames from creation";
        w->frame();
        const double a = c.heading * pi / 180;
        EXPECT_NEAR(dog->hspeed, 16 * speed_unit * std::cos(a), 1e-9);
        EXPECT_NEAR(dog->vspeed, -16 * speed_unit * std::sin(a) + c.nudge * speed_unit, 1e-9);
        EXPECT_EQ(dog->sprite_index, rt::sprites().find(c.picture));
        EXPECT_NEAR(dog->cool_angle, c.angle, 1e-9);
        EXPECT_LT(dog->image_index, 0.5) << "its stroke started over this frame";
    }
}

TEST_F(Hotdog, ItKeepsItsVelocityBetweenTicksAndWithoutAHero) {
    hotdog_at(600, 300);
    kibbet* k = hero_still(300, 400);
    w->run_frames(5);
    dog->chase = true; // halfway through a bob
    w->run_frames(13);
    const double first = dog->hspeed;
    EXPECT_LT(first, 0);
    k->x = 900; // behind it now
    for (int f = 0; f < 17; ++f) {
        const double y = dog->y;
        w->frame();
        ASSERT_NEAR(dog->y - y, dog->vspeed, 1e-9) << "swimming, no bob holds its height";
    }
    EXPECT_EQ(dog->hspeed, first);
    w->frame();
    EXPECT_GT(dog->hspeed, 0) << "re-aimed on the next tick";
    k->destroy();
    const double h = dog->hspeed, v = dog->vspeed;
    w->run_frames(40);
    EXPECT_EQ(dog->hspeed, h);
    EXPECT_EQ(dog->vspeed, v);
}

struct BounceCase {
    const char* what;
    double x, y;   // where it starts
    double hs, vs; // speed units
    bool h_reversed, v_reversed;
};

TEST_F(Hotdog, ItBouncesOnlyOffTilesInTheDirectionItMoves) {
    // 40 x 20 tiles: a floor in row 19 (top y 608), a ceiling block in row 2 (bottom y 95), a wall in
    // column 30 (left x 960). The hot dog's box reaches 10 px above its y and 11 below, 21 left, 20 right.
    std::vector<std::string> rows = test::floor_rows(40, 20);
    rows[2] = std::string(40, '#');
    for (int r = 3; r < 19; ++r)
        rows[static_cast<std::size_t>(r)][30] = '#';
    const BounceCase cases[] = {
        {"down toward the floor", 400, 570, 0, 16, false, true},
        {"up, just above the floor", 400, 594, 0, -16, false, false},
        {"up toward the ceiling", 400, 130, 0, -16, false, true},
        {"down, just under the ceiling", 400, 108, 0, 16, false, false},
        {"right toward the wall", 920, 300, 16, 0, true, false},
        {"left, just off the wall", 1010, 300, 16, 0, false, false},
        {"left toward the room's edge", 40, 300, -16, 0, true, false},
    };
    for (const BounceCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        hotdog_at(c.x, c.y, rows);
        dog->chase = true; // no hero: it keeps the speeds it is given
        dog->hspeed = c.hs * speed_unit;
        dog->vspeed = c.vs * speed_unit;
        w->run_frames(15);
        EXPECT_EQ(dog->hspeed, (c.h_reversed ? -c.hs : c.hs) * speed_unit);
        EXPECT_EQ(dog->vspeed, (c.v_reversed ? -c.vs : c.vs) * speed_unit);
        for (int px = dog->bbox_left(); px <= dog->bbox_right(); px += 4) {
            EXPECT_FALSE(enemy::solid(dog->tiles, px, dog->bbox_top()) ||
                         enemy::solid(dog->tiles, px, dog->bbox_bottom()))
                << "it never swam into a tile";
        }
    }
}

TEST_F(Hotdog, WallsAndBlockersStopItsSidewaysSwimAndTheHelperPushesItUp) {
    for (const char* stopper : {"chase_hotdog_blocker", "brick_wall"}) {
        SCOPED_TRACE(stopper);
        fresh();
        hotdog_at(400, 300, test::floor_rows(40, 20), placed(stopper, 440, 284));
        dog->chase = true;
        dog->hspeed = 16 * speed_unit;
        dog->vspeed = 3 * speed_unit;
        w->run_frames(10);
        EXPECT_EQ(dog->hspeed, 0);
        EXPECT_EQ(dog->vspeed, 3 * speed_unit) << "the vertical swim goes on";
        EXPECT_LT(dog->bbox_right(), 440);
    }
    fresh();
    hotdog_at(400, 300, test::floor_rows(40, 20), placed("hotdog_helper_up", 400, 300));
    dog->chase = true;
    dog->vspeed = 3 * speed_unit;
    w->frame();
    EXPECT_DOUBLE_EQ(dog->vspeed, -20 * speed_unit);
}

TEST_F(Hotdog, TheLeftDaikonRunsItOverAndItsBodyBlinksOutOfView) {
    hotdog_at(400, 300, test::floor_rows(40, 20), placed("daikon_left", 600, 200));
    dog->chase = true;
    const double depth = dog->depth;
    dog->hspeed = 16 * speed_unit;
    frames_until([&] { return !w->exists(dog); }, 120);
    ASSERT_FALSE(w->exists(dog));
    chase_hotdog_dead* body = w->first<chase_hotdog_dead>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->depth, depth);
    EXPECT_EQ(played("boss_hurt"), 1);
    EXPECT_DOUBLE_EQ(body->vspeed, -10 * speed_unit) << "a small hop";
    EXPECT_FALSE(body->is<enemy_danger>() || body->is<hazards>());

    rt::Canvas blank(960, 540), drawn(960, 540);
    double fastest = 0;
    for (int f = 1; f <= 45; ++f) {
        w->frame();
        fastest = std::max(fastest, body->vspeed);
        EXPECT_EQ(body->flash_on, f >= 36 && (f - 36) % 6 < 3) << "frame " << f;
        rt::Canvas c(960, 540);
        body->on_draw(c);
        EXPECT_EQ(c.frame().pixels == blank.frame().pixels, body->flash_on) << "frame " << f;
    }
    EXPECT_TRUE(body->flash);
    frames_until([&] { return !w->exists(body); }, 300);
    EXPECT_FALSE(w->exists(body)) << "gone below the view";
    EXPECT_LE(fastest, 22 * speed_unit);
}

TEST_F(Hotdog, TheHeroDiesTouchingItFromTheSideOrFromAbove) {
    for (const bool from_above : {false, true}) {
        SCOPED_TRACE(from_above ? "from above" : "from the side");
        fresh();
        hotdog_at(700, 560);
        kibbet* k = hero_at(300, 608);
        EXPECT_TRUE(dog->is<enemy_danger>());
        EXPECT_FALSE(dog->is<hazards>()) << "a charger meeting it is not hurt";
        if (from_above) {
            k->x = dog->x;
            k->y = dog->y - 150;
            k->vspeed = 0;
            k->on_ground = false;
        } else {
            hold(rt::Key::Right);
        }
        frames_until([&] { return k->dead; }, 300);
        EXPECT_TRUE(k->dead);
    }
}

} // namespace
} // namespace enemies_test
