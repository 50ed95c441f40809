// Swoopers: the flying pizza punk's dips, whose sides rely on alarm 0 running before alarm 2 in the same
// frame, its still form in Level50 and its sinking once dead; the floss's swoop and bomb; the bomb's blast
// (silent off screen) and its stop in quicksand.
#include "enemies_fixture.h"

#include "enemies/swoopers.h"
#include "player/hero.h"
#include "shared/quicksand_area.h"
#include "shared/speed_units.h"

namespace enemies_test {
namespace {

// Checks the punk, the floss and its bomb by stepping a room and comparing positions, alarms and
// sounds with expected frame numbers. swooper_in loads the room and a swooper together, so a frame
// number read just after it is the swooper's time zero. The bomb tests create the bomb directly
// and give it its falling speed. The floss's random decision is met by a branch for each outcome,
// with its own timing.
class Swoopers : public EnemiesTest {
  protected:
    // type and T have to name the same object: the room is filled by the string, and first<T> then
    // looks for the class.
    template <class T>
    T* swooper_in(const char* type, const std::string& data = "{}", const std::string& room = "Level12") {
        load(room, test::floor_rows(40, 20), placed(type, 400, 100, data));
        return w->first<T>();
    }
};

TEST_F(Swoopers, APunkDipsRightTwiceThenAlternatesBecauseItsDipRunsBeforeItsTurn) {
    flying_pizza_punk* p = swooper_in<flying_pizza_punk>("flying_pizza_punk");
    ASSERT_NE(p, nullptr);
    const long start = w->frame_number();
    // The frame each dip starts and the way it goes, read from the x tweener's motion, which shows from the
    // frame after the dip's alarm.
    std::vector<std::pair<long, int>> dips;
    double last_x = p->x_tweener->x;
    int moving = 0;
    while (w->frame_number() - start < 700) {
        w->frame();
        const double nx = p->x_tweener->x;
        const int dir = nx > last_x ? 1 : nx < last_x ? -1 : 0;
        // A dip is recorded when motion starts or reverses. Resetting moving on a still frame lets
        // two dips the same way, such as 61 and 265, count as two.
        if (dir != 0 && dir != moving) dips.emplace_back(w->frame_number() - start, dir);
        if (dir != 0) moving = dir;
        if (dir == 0) moving = 0;
        last_x = nx;
    }
    // The beat is 204 frames: 61, 265, 469, 673, with the next at 877, beyond the 700 run. A turn
    // due in the same frame as a dip affects the following dip only, which is why the second still
    // goes right.
    const std::vector<std::pair<long, int>> expected = {{61, 1}, {265, 1}, {469, -1}, {673, 1}};
    EXPECT_EQ(dips, expected) << "right at 60 and 264, then alternating";
    EXPECT_EQ(p->x, p->x_tweener->x);
    EXPECT_EQ(p->y, p->y_tweener->y);
}

TEST_F(Swoopers, InHardModeOnlyThePunksBeatQuickens) {
    global.hard_mode = true;
    flying_pizza_punk* p = swooper_in<flying_pizza_punk>("flying_pizza_punk");
    w->run_frames(61);
    // At frame 60 the dip sets its alarm to 150.6 in place of the usual 204, and frame 61 has
    // taken 1 off.
    EXPECT_DOUBLE_EQ(p->alarm[flying_pizza_punk::al_dip], 150.6 - 1);
}

TEST_F(Swoopers, InLevel50APunkStaysStillAndADeadOneSinksTwoPixelsMoreEachFrame) {
    // The level data asks for swooping, yet the room Level50 overrides it.
    flying_pizza_punk* p =
        swooper_in<flying_pizza_punk>("flying_pizza_punk", R"({"no_swoop":false})", "Level50");
    EXPECT_TRUE(p->no_swoop);
    w->run_frames(300);
    EXPECT_EQ(p->x, 400);
    EXPECT_EQ(p->y, 100);
    p->dead = true;
    w->frame();
    EXPECT_EQ(p->sprite_index, rt::sprites().find("flying_pizza_punk_dead"));
    // 102, 104, 106: each frame starts again from the path at 100 and adds a speed that has grown
    // by 2. Adding the speeds up would give 102, 106, 112.
    EXPECT_EQ(p->y, 102);
    w->frame();
    EXPECT_EQ(p->y, 104) << "put back on its path, then its speed of 4";
    w->frame();
    EXPECT_EQ(p->y, 106);
    EXPECT_TRUE(w->exists(p)) << "never removed";
}

TEST_F(Swoopers, TheFlossSwoopsUpAndAcrossThenDecidesOnABomb) {
    floss* f = swooper_in<floss>("floss");
    const long start = w->frame_number();
    const double y0 = f->y;
    double top = y0;
    frames_until([&] {
        top = std::min(top, double(f->y));
        return w->frame_number() - start == 196;
    });
    EXPECT_NEAR(top, y0 - 50, 0.5) << "up a quarter of its distance";
    EXPECT_NEAR(f->x, 400 - 200, 0.5) << "left its whole distance";
    EXPECT_NEAR(f->y, y0, 0.5) << "back at its height";
    // The decision came at 186: a bomb 60 frames later, or (one time in four) none and a new swoop at 198.
    if (f->sprite_index == rt::sprites().find("floss_drop_bomb")) {
        // From frame 196, 50 more reach 186 + 60 = 246, so the limit of 60 is enough.
        frames_until([&] { return count<floss_bomb>() > 0; }, 60);
        EXPECT_EQ(w->frame_number() - start, 246);
        EXPECT_EQ(w->first<floss_bomb>()->xstart, f->x + 23);
        EXPECT_EQ(f->sprite_index, rt::sprites().find("floss_surprised"));
    } else {
        // Frame 196 is 2 short of the new swoop at 198.
        EXPECT_EQ(f->alarm[floss::al_swoop], 2);
        EXPECT_FALSE(f->left) << "turned 6 frames after the decision";
    }
}

TEST_F(Swoopers, ABombLandsAndBlastsSixFramesLaterQuietlyOffScreen) {
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "on screen" : "off screen");
        fresh();
        load("Level12", test::floor_rows(40, 20));
        hero_at(100, 608);
        // A marker value: if it is still there at the end, the blast off screen asked for no
        // rumble.
        controller->rumble_name = "banana";
        auto* b = w->create<floss_bomb>(seen ? 600 : 1200, 500, 0);
        b->vspeed = 16 * speed_unit;
        frames_until([&] { return b->vspeed == 0; }, 200);
        EXPECT_EQ(b->sprite_index, rt::sprites().find("floss_bomb_exploding"));
        EXPECT_EQ(frames_until([&] { return !w->exists(b); }, 20), 6);
        EXPECT_EQ(played("explosion"), seen ? 1 : 0);
        EXPECT_EQ(controller->rumble_name, seen ? "Explode Right" : "banana");
    }
}

TEST_F(Swoopers, ABombInQuicksandBlastsWhereverTheGroundIs) {
    load("Level12", test::floor_rows(40, 20));
    auto* sand = place<quicksand_area>(560, 300);
    sand->sprite_index = rt::sprites().require("popcorn");
    sand->image_xscale = 8;
    auto* b = w->create<floss_bomb>(600, 260, 0);
    b->vspeed = 16 * speed_unit;
    frames_until([&] { return b->dead; }, 100);
    EXPECT_TRUE(b->dead);
    // The floor is at 608, so a blast above 320 comes from the sand and not from a landing.
    EXPECT_LT(b->y, 320);
    EXPECT_EQ(frames_until([&] { return !w->exists(b); }, 20), 6);
}

TEST_F(Swoopers, ABombFallingOutOfTheRoomIsRemoved) {
    load("Level12", test::floor_rows(40, 20, 0));
    auto* b = w->create<floss_bomb>(600, 500, 0);
    b->vspeed = 16 * speed_unit;
    frames_until([&] { return !w->exists(b); }, 600);
    EXPECT_FALSE(w->exists(b));
    EXPECT_EQ(count<floss_bomb>(), 0);
}

TEST_F(Swoopers, TheHeroDiesTouchingASwooper) {
    load("Level12", test::floor_rows(40, 20));
    rt::Entity* k = hero_entity_at(300, 608);
    w->create_on_layer<flying_pizza_punk>(k->x - 16, k->y - 20, "Instances")->no_swoop = true;
    frames_until([&] { return hero_dead(*k); }, 10);
    EXPECT_TRUE(hero_dead(*k));
}

} // namespace
} // namespace enemies_test
