// Ledge walkers: turning at ledge ends and walls without falling, the kinds' speeds and shot periods with
// their hard-mode factors and room exceptions, the skipped shot of a turning mustard, the chicken leg's and
// the mustard ball's ends, and the hero against a walker and its spring.
#include "enemies_fixture.h"

#include "enemies/ledge_walkers.h"
#include "objects/springs.h"
#include "player/kibbet.h"
#include "shared/speed_units.h"
#include "shell/puff.h"

namespace enemies_test {
namespace {

// 20 x 10 tiles: a ledge in row 6 from column 2 to 11 (x 64 to 383, top y 192), a floor in row 9.
std::vector<std::string> ledge_rows() {
    std::vector<std::string> rows(10, empty_row(20));
    rows[6] = "..##########........";
    rows[9] = std::string(20, '#');
    return rows;
}

class Walkers : public EnemiesTest {
  protected:
    // A walker of `type` standing on the ledge with its box bottom on y 191.
    ledge_walker* walker(const std::string& type, double x, const std::string& data = "{}",
                         const std::string& room = "Level12", std::vector<std::string> rows = ledge_rows()) {
        load(room, rows, placed(type, x, 0, data));
        auto* wk = static_cast<ledge_walker*>(w->all(*rt::types().find(type)).first());
        EXPECT_NE(wk, nullptr);
        if (wk) wk->y = 191 - (wk->bbox_bottom() - wk->y);
        return wk;
    }
};

TEST_F(Walkers, EachKindTurnsAtBothLedgeEndsAndNeverFalls) {
    for (const char* type : {"burger_bully", "bad_bucket", "musty_mustard"})
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(type) + (left ? " facing left" : " facing right"));
            fresh();
            ledge_walker* wk =
                walker(type, 200, left ? R"({"face_left":true,"walk_speed":24})" : R"({"walk_speed":24})");
            const double y0 = wk->y;
            int lo = wk->bbox_left(), hi = wk->bbox_right(), turns = 0;
            bool facing = wk->face_left;
            for (int i = 0; i < 1200; ++i) {
                w->frame();
                lo = std::min(lo, wk->bbox_left());
                hi = std::max(hi, wk->bbox_right());
                if (wk->face_left != facing) ++turns, facing = wk->face_left;
                ASSERT_EQ(wk->y, y0) << "no gravity: it keeps its height";
            }
            EXPECT_GE(turns, 2);
            // It turns once its probe 4 px inside its leading edge finds no ground.
            EXPECT_GE(lo, 64 - 4 - 5);
            EXPECT_LE(hi, 383 + 4 + 5);
        }
}

TEST_F(Walkers, AWallOnTheLedgeTurnsItBack) {
    std::vector<std::string> rows = ledge_rows();
    rows[5][8] = '#'; // a wall at x 256 to 287 standing on the ledge
    ledge_walker* wk = walker("burger_bully", 150, R"({"walk_speed":24})", "Level12", rows);
    int hi = wk->bbox_right();
    frames_until([&] {
        hi = std::max(hi, wk->bbox_right());
        return wk->face_left;
    });
    EXPECT_TRUE(wk->face_left);
    EXPECT_LT(hi, 256 + 5) << "it turns where its edge meets the wall";
    w->run_frames(20);
    EXPECT_TRUE(wk->face_left) << "a turn is final";
    EXPECT_LT(wk->bbox_right(), 256);
}

struct SpeedCase {
    const char* type;
    bool hard;
    const char* room;
    double speed;  // speed units
    double period; // frames between shots (0: none)
};

TEST_F(Walkers, SpeedsAndShotPeriodsFollowKindHardModeAndRoom) {
    const SpeedCase cases[] = {
        {"burger_bully", false, "Level12", 8, 0},     {"burger_bully", true, "Level12", 12, 0},
        {"burger_bully", true, "Level36", 9.6, 0},    {"burger_bully", false, "Level36", 8, 0},
        {"bad_bucket", false, "Level12", 4, 240},     {"bad_bucket", true, "Level12", 6, 180},
        {"bad_bucket", true, "Level49", 4, 240},      {"musty_mustard", false, "Level12", 2.4, 240},
        {"musty_mustard", true, "Level12", 3.6, 120}, {"musty_mustard", true, "Level49", 3.6, 120},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.hard ? " hard in " : " in ") + c.room);
        fresh();
        global.hard_mode = c.hard;
        ledge_walker* wk = walker(c.type, 200, "{}", c.room);
        w->frame();
        EXPECT_NEAR(std::abs(wk->hspeed), c.speed * speed_unit, 1e-9);
        EXPECT_DOUBLE_EQ(wk->frequency * 60, c.period);
    }
}

TEST_F(Walkers, AStandingBucketStillThrowsTwoLegsOnTime) {
    global.hard_mode = true;
    ledge_walker* wk = walker("bad_bucket", 200, R"({"walk_speed":0,"face_left":true})");
    EXPECT_EQ(wk->sprite_index, rt::sprites().find("bad_bucket_walk_left"));
    const double x0 = wk->x;
    const long start = w->frame_number();
    frames_until([&] { return wk->shoot; });
    const long first = w->frame_number();
    EXPECT_EQ(first - start, 180);
    EXPECT_EQ(wk->sprite_index, rt::sprites().find("bad_bucket_charge_left"));
    const int legs = frames_until([&] { return count<chicken_leg>() > 0; });
    EXPECT_EQ(legs, 54);
    EXPECT_EQ(count<chicken_leg>(), 2);
    EXPECT_EQ(played("sausage_shot"), 1);
    frames_until([&] { return !wk->shoot; });
    EXPECT_EQ(wk->sprite_index, rt::sprites().find("bad_bucket_walk_left"));
    EXPECT_EQ(wk->x, x0);
    // The next shot comes a full period after the first fell due.
    frames_until([&] { return wk->shoot; });
    EXPECT_EQ(w->frame_number() - first, 180);
}

TEST_F(Walkers, AShotDueWhileTheMustardTurnsIsSkipped) {
    // Facing right with no ground ahead: it turns at once and plays the turn picture while its shot is due.
    ledge_walker* wk = walker("musty_mustard", 300, R"({"walk_speed":0})");
    auto* m = static_cast<musty_mustard*>(wk);
    const long start = w->frame_number();
    w->run_frames(238);
    EXPECT_EQ(m->sprite_index, rt::sprites().find("musty_mustard_walk_right"));
    // Stand it past the ledge's right end, so that it turns in the frame before its shot falls due.
    m->x += 388 - m->bbox_right();
    w->frame();
    EXPECT_EQ(m->sprite_index, m->turn_right_left);
    w->frame();
    EXPECT_EQ(w->frame_number() - start, 240);
    EXPECT_FALSE(m->shoot) << "the shot is skipped";
    frames_until([&] { return m->sprite_index != m->turn_right_left; });
    EXPECT_EQ(m->sprite_index, rt::sprites().find("musty_mustard_walk_left"));
    // The next one comes a full period later.
    frames_until([&] { return m->shoot; });
    EXPECT_EQ(w->frame_number() - start, 480);
}

TEST_F(Walkers, TheMustardSquirtsABallThatFliesStraightUntilItBursts) {
    ledge_walker* wk = walker("musty_mustard", 200, R"({"walk_speed":0,"face_left":true})");
    frames_until([&] { return count<mustard_ball>() > 0; });
    auto* ball = w->first<mustard_ball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->xstart, wk->x);
    EXPECT_EQ(ball->ystart, wk->y + 20);
    EXPECT_DOUBLE_EQ(ball->hspeed, -20 * speed_unit);
    EXPECT_EQ(played("squirt"), 1);
    // It leaves the ledge behind and meets the room's left edge (outside the map reads as solid).
    frames_until([&] { return !w->exists(ball); });
    EXPECT_FALSE(w->exists(ball));
    EXPECT_EQ(count<mustard_ball>(), 0);
}

TEST_F(Walkers, ABallBurstingInItsStartPictureAndOffScreenBurstsQuietly) {
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "on screen" : "off screen");
        fresh();
        load("Level12", ledge_rows());
        auto* ball = place<mustard_ball>(100, 100);
        ball->sprite_index = rt::sprites().require("mustard_ball_start_left");
        global.camerax = seen ? 0 : 2000;
        const int puffs = count<puff>();
        const double width = ball->sprite_width();
        ball->user_event(mustard_ball::ev_burst);
        EXPECT_FALSE(w->exists(ball));
        EXPECT_EQ(played("fire_out"), seen ? 1 : 0);
        EXPECT_EQ(count<puff>() - puffs, seen ? 2 : 0);
        for (puff* p : w->all<puff>()) {
            EXPECT_EQ(p->x, 100 + width - 16) << "the start picture counts as the right side";
        }
    }
}

TEST_F(Walkers, ABallFliesOnThroughACannonItMeetsFromBehindButBurstsOnOneFacingIt) {
    struct Case {
        const char* cannon;
        bool passes;
    };
    for (const Case c : {Case{"cannon_left", true}, Case{"cannon_right", false}}) {
        SCOPED_TRACE(c.cannon);
        fresh();
        std::vector<std::string> rows(10, empty_row(30));
        load("Level12", rows, placed(c.cannon, 300, 80, R"({"boss_cannon":true})"));
        auto* ball = w->create<mustard_ball>(200, 100, 0);
        ball->sprite_index = rt::sprites().require("mustard_ball_right");
        ball->hspeed = 20 * speed_unit;
        w->run_frames(60);
        EXPECT_EQ(w->exists(ball), c.passes);
        if (c.passes) {
            EXPECT_GT(ball->x, 340);
        }
    }
}

TEST_F(Walkers, AChickenLegRisesPastALedgeAndSplatsWhereItLands) {
    // Thrown up from below the ledge's top, left of it: it rises past the ledge's end and lands on it.
    load("Level12", ledge_rows());
    auto* leg = w->create<chicken_leg>(30, 225, 0);
    leg->sprite_index = rt::sprites().require("chicken_leg_right");
    leg->hspeed = 12 * speed_unit;
    leg->vspeed = -50 * speed_unit;
    double top = leg->y;
    w->frame();
    EXPECT_DOUBLE_EQ(leg->hspeed, 8 * speed_unit) << "from its first step it travels at 8";
    frames_until([&] {
        if (!w->exists(leg)) return true;
        top = std::min(top, double(leg->y));
        return false;
    });
    EXPECT_FALSE(w->exists(leg));
    EXPECT_LT(top, 192 - 12) << "it rose above the ledge";
    EXPECT_EQ(played("splat"), 1);
    EXPECT_EQ(count<puff>(), 4);
}

TEST_F(Walkers, AChickenLegFallingOutOfTheRoomIsRemoved) {
    // A room without a floor under the leg's path and without a collision layer: nothing to splat on.
    test::Room("Open", 320, 320).layer("Instances", 0).add_to(*w);
    ASSERT_TRUE(w->start_room("Open"));
    auto* leg = w->create<chicken_leg>(100, 100, 0);
    leg->sprite_index = rt::sprites().require("chicken_leg_left");
    frames_until([&] { return !w->exists(leg); }, 300);
    EXPECT_FALSE(w->exists(leg));
    EXPECT_EQ(played("splat"), 0);
}

TEST_F(Walkers, ASpringRidesOnTheWalkersHead) {
    ledge_walker* wk = walker("burger_bully", 200, R"({"has_spring":true,"walk_speed":24})");
    ::spring* s = wk->spring.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->depth, wk->depth - 1);
    for (int i = 0; i < 90; ++i) {
        w->frame();
        EXPECT_EQ(s->x, wk->x + 2);
        EXPECT_EQ(s->y, wk->y - 12);
    }
}

TEST_F(Walkers, WalkersAndTheirShotsAreDangersButNotHazards) {
    load("Level12", ledge_rows());
    for (const rt::Entity* e : {static_cast<rt::Entity*>(place<burger_bully>(0, 0)),
                                static_cast<rt::Entity*>(place<bad_bucket>(0, 0)),
                                static_cast<rt::Entity*>(place<musty_mustard>(0, 0)),
                                static_cast<rt::Entity*>(place<chicken_leg>(0, 0)),
                                static_cast<rt::Entity*>(place<mustard_ball>(0, 0))}) {
        EXPECT_TRUE(e->is<enemy_danger>()) << e->type_name();
        EXPECT_FALSE(e->is(rt::types().get("hazards")))
            << e->type_name() << ": a charger or a boss would hurt itself on it";
    }
}

} // namespace
} // namespace enemies_test

namespace enemies_test {
namespace {

// 30 x 12 tiles with a floor in row 11 (top y 352).
std::vector<std::string> floor_room() {
    return test::floor_rows(30, 12);
}

TEST_F(Walkers, TheHeroDiesWalkingIntoAnyWalker) {
    for (const char* type : {"burger_bully", "bad_bucket", "musty_mustard"}) {
        SCOPED_TRACE(type);
        fresh();
        load("Level12", floor_room(), placed(type, 400, 0, R"({"walk_speed":0,"face_left":true})"));
        auto* wk = static_cast<ledge_walker*>(w->all(*rt::types().find(type)).first());
        wk->y = 351 - (wk->bbox_bottom() - wk->y);
        kibbet* k = hero_at(200, 352);
        hold(rt::Key::Right);
        frames_until([&] { return k->dead; }, 300);
        EXPECT_TRUE(k->dead);
        EXPECT_LT(k->bbox_right(), wk->bbox_right()) << "it met the walker from its side";
    }
}

TEST_F(Walkers, TheHeroBouncesOffTheSpringOnAWalkersHeadAndLives) {
    load("Level12", floor_room(), placed("burger_bully", 400, 0, R"({"walk_speed":0,"has_spring":true})"));
    auto* wk = w->first<burger_bully>();
    wk->y = 351 - (wk->bbox_bottom() - wk->y);
    kibbet* k = hero_at(200, 352);
    w->frame();
    // Dropped from above onto the spring.
    ::spring* s = wk->spring.get();
    ASSERT_NE(s, nullptr);
    k->x = s->x + s->sprite_width() / 2;
    k->y = s->y - 120;
    k->vspeed = 0;
    k->on_ground = false;
    frames_until([&] { return k->springing || k->dead; }, 120);
    EXPECT_TRUE(k->springing);
    EXPECT_FALSE(k->dead);
    EXPECT_LT(k->vspeed, 0);
    w->run_frames(20);
    EXPECT_FALSE(k->dead);
    EXPECT_LT(k->bbox_bottom(), wk->bbox_top()) << "thrown clear of the walker";
}

} // namespace
} // namespace enemies_test
