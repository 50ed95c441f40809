// Chargers: the notice (its timing and reach), the hop and the charge up to its top speed, the skid round
// when the hero gets behind, the wall thud and stun, the give-up, the fling death, quicksand, the stroll,
// the hearts, and the cheese that flees instead.
#include "enemies_fixture.h"

#include "enemies/charger.h"
#include "enemies/chase_maureen.h"
#include "enemies/cheese.h"
#include "hazards/timer_block_kill.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "shared/crate_kinds.h"
#include "shared/hazards.h"
#include "shared/quicksand_area.h"
#include "shared/sick_sundae.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/puff.h"

namespace enemies_test {
namespace {

constexpr double su = speed_unit;
constexpr double floor_top = 352;

// 30 x 12 tiles with a floor in row 11 (top y 352): wider than the view is high, inside the view.
std::vector<std::string> floor_room() {
    return test::floor_rows(30, 12);
}

charger_fields& fields(rt::Entity* e) {
    if (auto* s = e->as<sick_sundae>()) return *s;
    return *e->as<cheese>();
}
double centre(const rt::Entity* e) {
    return e->x + e->sprite_width() / 2;
}
rt::SpriteId look(const char* name) {
    return rt::sprites().find(name);
}

class Chargers : public EnemiesTest {
  protected:
    // A charger of `type` standing on the floor with its box's left edge at `left`.
    rt::Entity* charger_at(const std::string& type, double left, const std::string& data = "{}",
                           const std::vector<std::string>& rows = floor_room(),
                           const char* room = "Level12") {
        load(room, rows, placed(type, left, 0, data));
        rt::Entity* e = w->all(*rt::types().find(type)).first();
        EXPECT_NE(e, nullptr);
        stand(e, left);
        return e;
    }
    void stand(rt::Entity* e, double left, double bottom = floor_top - 1) {
        e->x += left - e->bbox_left();
        e->y += bottom - e->bbox_bottom();
    }
    // A hero that has not emerged yet, held where the test puts him.
    kibbet* still_hero(double x, double y) {
        kibbet* k = w->create_on_layer<kibbet>(x, y, "Instances");
        pin = {x, y};
        hero = k;
        return k;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (hero) {
                hero->x = pin.first;
                hero->y = pin.second;
                hero->vspeed = 0;
            }
            w->frame();
        }
    }
    template <class F> int steps_until(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    // A quicksand strip 96 px wide whose top is 10 px above the charger's bottom.
    quicksand_area* quicksand_under(const rt::Entity* e) {
        auto* q = w->create_on_layer<quicksand_area>(e->bbox_left() - 32, e->bbox_bottom() - 10, "Instances");
        q->sprite_index = test::add_box_sprite("charger_test_quicksand", 96, 64);
        return q;
    }
    // Turns a charger into one charging toward `right` at `speed` speed units, the hero known.
    void charging(rt::Entity* e, bool right, double speed) {
        charger_fields& f = fields(e);
        f.charging = true;
        f.wander = false;
        f.dude = w->first<kibbet>();
        e->sprite_index = right ? f.looks.run_right : f.looks.run_left;
        e->hspeed = (right ? speed : -speed) * su;
    }
    // A new world for the next case; the held hero went with the old one.
    void renew() {
        fresh();
        hero = nullptr;
    }
    kibbet* hero = nullptr;
    std::pair<double, double> pin;
};

TEST_F(Chargers, TheHeroIsTakenAtTheFirstOnScreenCheckAndNoticedAtTheNextAtTheEarliest) {
    rt::Entity* e = charger_at("sick_sundae", 300);
    still_hero(centre(e) + 100, e->y);
    const int n = steps_until([&] { return fields(e).charging; }, 100);
    EXPECT_EQ(n, 12);
    // A hero who arrives later is taken at the next check and noticed at the one after.
    renew();
    e = charger_at("sick_sundae", 300);
    step(7);
    still_hero(centre(e) + 100, e->y);
    EXPECT_EQ(steps_until([&] { return fields(e).charging; }, 100), 12 - 7 + 6);
}

struct ReachCase {
    const char* what;
    double dx, dy; // the hero's x from the centre, y from the charger's y (or from its bottom: below)
    bool below;
    bool noticed;
};

TEST_F(Chargers, TheNoticeReachIsStrictlyUnder200AcrossAnd64AboveAndBelow) {
    const ReachCase cases[] = {
        {"199 right", 199, 0, false, true},         {"200 right", 200, 0, false, false},
        {"199 left", -199, 0, false, true},         {"200 left", -200, 0, false, false},
        {"63 above the top", 0, -63, false, true},  {"64 above the top", 0, -64, false, false},
        {"63 below the bottom", 0, 63, true, true}, {"64 below the bottom", 0, 64, true, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        renew();
        rt::Entity* e = charger_at("sick_sundae", 400, R"({"wait":true})"); // standing still
        still_hero(centre(e) + c.dx, e->y + (c.below ? e->sprite_height() : 0) + c.dy);
        step(30);
        EXPECT_EQ(fields(e).charging, c.noticed);
    }
}

struct NoticeCase {
    const char* type;
    bool hero_right;
    bool faces_right;
    const char* sound;
};

TEST_F(Chargers, ANoticeShoutsHopsShowsTheMarkAndRunsEighteenFramesLater) {
    const NoticeCase cases[] = {
        {"sick_sundae", true, true, "hey"},     {"sick_sundae", false, false, "hey"},
        {"chase_maureen", true, true, "hey"},   {"cheese", true, false, "cheese_yelp"},
        {"cheese", false, true, "cheese_yelp"},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.hero_right ? ", hero right" : ", hero left"));
        renew();
        rt::Entity* e = charger_at(c.type, 400);
        still_hero(centre(e) + (c.hero_right ? 150 : -150), e->y);
        steps_until([&] { return fields(e).charging; }, 100);
        charger_fields& f = fields(e);
        EXPECT_FALSE(f.wander);
        EXPECT_EQ(played(c.sound), 1);
        EXPECT_EQ(e->hspeed, 0);
        EXPECT_LT(e->vspeed, 0) << "the hop";
        EXPECT_EQ(e->sprite_index, c.faces_right ? f.looks.idle_right : f.looks.idle_left);
        auto* m = w->first<exclamation>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->sprite_index, c.faces_right ? look("exclamation") : look("exclamation_right"));
        EXPECT_DOUBLE_EQ(m->x, centre(e) - 14);
        // A fleeing one's mark rides along over its head; a chaser's stays where it appeared.
        EXPECT_DOUBLE_EQ(m->y, (e->is<cheese>() ? e->y.value() : e->yprevious) - 28);
        step(17);
        EXPECT_EQ(e->sprite_index, c.faces_right ? f.looks.idle_right : f.looks.idle_left);
        step(1);
        EXPECT_EQ(e->sprite_index, c.faces_right ? f.looks.run_right : f.looks.run_left);
        step(5);
        EXPECT_NE(w->first<exclamation>(), nullptr);
        step(1);
        EXPECT_EQ(w->first<exclamation>(), nullptr) << "the mark goes 24 frames after the notice";
    }
}

TEST_F(Chargers, TheChargeRunsUpToItsTopSpeedAndNoFurther) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        renew();
        global.hard_mode = hard;
        rt::Entity* e = charger_at("sick_sundae", 64);
        charging(e, true, 0);
        double top = 0;
        for (int i = 0; i < 60; ++i) {
            step();
            top = std::max(top, e->hspeed);
        }
        EXPECT_NEAR(top, (hard ? 27 : 18) * su, 1e-9);
    }
}

TEST_F(Chargers, AHeroWhoGetsBehindMakesItSkidRoundAtTheNextTurnCheck) {
    struct Case {
        bool right;
        double speed; // speed units at the turn
        bool dust;
    };
    for (const Case c : {Case{true, 18, true}, Case{false, 18, true}, Case{true, 4, false}}) {
        SCOPED_TRACE(std::string(c.right ? "running right" : "running left") + " at " +
                     std::to_string(c.speed));
        renew();
        rt::Entity* e = charger_at("sick_sundae", 400);
        charger_fields& f = fields(e);
        still_hero(centre(e) + (c.right ? -100 : 100), e->y); // behind it
        step(6);                                              // taken
        charging(e, c.right, c.speed);
        f.going_left = !c.right;
        f.charge_speed = c.speed * su; // holds the speed it turns at
        const int puffs = count<puff>();
        steps_until([&] { return f.slow_down; }, 30);
        EXPECT_EQ(w->frame_number(), 24) << "the check comes every 24 frames";
        EXPECT_EQ(f.face_left, c.right);
        EXPECT_EQ(e->sprite_index, c.right ? f.looks.idle_left : f.looks.idle_right);
        EXPECT_EQ(count<puff>() - puffs, c.dust ? 1 : 0);
        EXPECT_EQ(played("skid"), c.dust ? 1 : 0);
        // The skid slows it to a stop; 42 frames after the turn it runs the other way.
        step(41);
        EXPECT_TRUE(f.slow_down);
        EXPECT_EQ(e->hspeed, 0);
        step(1);
        EXPECT_FALSE(f.slow_down);
        EXPECT_EQ(e->sprite_index, c.right ? f.looks.run_left : f.looks.run_right);
    }
}

struct WallCase {
    const char* type;
    bool right;   // runs into a wall on its right
    double speed; // speed units at the hit
    bool hard;
    bool loud;      // shake, rumble, thud and puff
    int stun;       // frames
    bool runs_back; // after the stun it runs at the wall again (else away from it)
};

TEST_F(Chargers, AWallHitOnTheGroundThudsHopsReboundsAndStuns) {
    const WallCase cases[] = {
        {"sick_sundae", true, 18, false, true, 12, true},
        {"sick_sundae", false, 18, false, true, 12, true},
        {"sick_sundae", true, 5, false, false, 12, true},
        {"sick_sundae", true, 18, true, true, 12, true},
        {"chase_maureen", false, 18, false, true, 12, true},
        {"cheese", false, 18, false, true, 6, false},
        {"cheese", true, 18, false, true, 12, false},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.right ? " right wall at " : " left wall at ") +
                     std::to_string(c.speed) + (c.hard ? " hard" : ""));
        renew();
        global.hard_mode = c.hard;
        std::vector<std::string> rows = floor_room();
        for (int r = 8; r <= 10; ++r)
            rows[r][c.right ? 20 : 9] = '#'; // x 640..671 or 288..319
        rt::Entity* e = charger_at(c.type, 400, "{}", rows);
        e->x += c.right ? 600 - e->bbox_right() : 360 - e->bbox_left(); // 40 px from the wall
        charger_fields& f = fields(e);
        // Beyond the wall and high up: no notice and no turn.
        still_hero(c.right ? 900 : 60, floor_top - 400);
        step(6);
        charging(e, c.right, c.speed);
        if (c.speed < 18) f.charge_speed = c.speed * su; // holds the speed it hits at
        camera* cam = w->first<camera>();
        ASSERT_NE(cam, nullptr);
        steps_until([&] { return f.stunned; }, 60);
        ASSERT_TRUE(f.stunned);
        EXPECT_TRUE(f.bounce);
        EXPECT_DOUBLE_EQ(e->vspeed, -30 * su);
        EXPECT_DOUBLE_EQ(e->hspeed, (c.right ? -14 : 14) * su);
        EXPECT_EQ(e->sprite_index, c.right ? f.looks.idle_right : f.looks.idle_left);
        EXPECT_EQ(played("thud"), c.loud ? 1 : 0);
        EXPECT_EQ(controller->rumble_name,
                  c.loud ? (c.right ? "Small Thud Left" : "Small Thud Right") : "banana")
            << "Left when it is left of the hero";
        if (c.loud) {
            EXPECT_GE(cam->shakeValue, 0.7);
        }
        step(c.stun - 1);
        EXPECT_TRUE(f.stunned);
        step(1);
        EXPECT_FALSE(f.stunned);
        const bool runs_right = c.runs_back ? c.right : !c.right;
        EXPECT_EQ(e->sprite_index, runs_right ? f.looks.run_right : f.looks.run_left);
        // It resumes at 20; the charge clamps that to the top speed, or in hard mode runs on past it.
        const double expected =
            c.hard ? 20 * su + 0.6 * su * step_unit : std::min(20.0, f.charge_speed / su) * su;
        EXPECT_NEAR(std::abs(e->hspeed), expected, 1e-9);
        EXPECT_EQ(e->hspeed > 0, runs_right);
    }
}

TEST_F(Chargers, AWallMetInTheAirOnlyStopsItsRun) {
    std::vector<std::string> rows = floor_room();
    for (int r = 2; r <= 10; ++r)
        rows[r][20] = '#';
    rt::Entity* e = charger_at("sick_sundae", 560, "{}", rows);
    charger_fields& f = fields(e);
    e->y -= 150;
    charging(e, true, 18);
    steps_until([&] { return e->hspeed == 0; }, 30);
    EXPECT_EQ(e->hspeed, 0);
    EXPECT_FALSE(f.stunned);
    EXPECT_EQ(played("thud"), 0);
    EXPECT_LE(e->bbox_right(), 639);
}

TEST_F(Chargers, WithGiveUpTheSixthOutOfReachCheckEndsTheChargeEvenIfTheHeroCameBack) {
    rt::Entity* e = charger_at("sick_sundae", 400, R"({"can_give_up":true})");
    charger_fields& f = fields(e);
    // Back in reach he stands in its way, and he cannot die there: a death would freeze the scene.
    still_hero(centre(e) + 150, e->y)->hurt = true;
    steps_until([&] { return f.charging; }, 100);
    ASSERT_TRUE(f.charging);
    const long noticed = w->frame_number();
    // Out of reach (more than 120 above) for the checks at 24, 48 and 72, back for 96, away again after.
    pin = {centre(e), e->y - 500};
    int counted_at_72 = 0;
    while (w->frame_number() < 96 + 12) {
        if (w->frame_number() == 73) counted_at_72 = f.give_up;
        if (w->frame_number() == 90) pin = {centre(e) + 10, e->y};
        if (w->frame_number() == 100) pin = {centre(e), e->y - 500};
        step();
    }
    EXPECT_EQ(counted_at_72, 3);
    EXPECT_EQ(f.give_up, 3) << "a check in reach neither counts nor resets";
    EXPECT_TRUE(f.charging);
    steps_until([&] { return !f.charging; }, 200);
    EXPECT_FALSE(f.charging);
    EXPECT_TRUE(f.wander);
    EXPECT_EQ(f.give_up, 0);
    EXPECT_EQ(w->frame_number(), 168) << "the checks at 120 and 144 count to 5; the one at 168 gives up";
    EXPECT_GE(w->frame_number() - noticed, 120);
}

TEST_F(Chargers, WithoutGiveUpItChargesOnForever) {
    rt::Entity* e = charger_at("sick_sundae", 400);
    still_hero(centre(e) + 150, e->y);
    steps_until([&] { return fields(e).charging; }, 100);
    pin = {centre(e), e->y - 500};
    step(400);
    EXPECT_TRUE(fields(e).charging);
    EXPECT_EQ(fields(e).give_up, 0);
}

struct DeathCase {
    const char* killer; // a hazard or a huge crate
    double hspeed;      // speed units before the touch
    bool in_quicksand;
    bool removed_at_once;
};

TEST_F(Chargers, AHazardOrAHugeCrateFlingsItUpAndItFallsThroughEverything) {
    const DeathCase cases[] = {
        {"timer_block_kill", 10, false, false}, {"timer_block_kill", -10, false, false},
        {"huge_crate", 10, false, false},       {"timer_block_kill", 0, true, true},
        {"huge_crate", 0, true, false},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(std::string(c.killer) + (c.in_quicksand ? " in quicksand" : "") + " at " +
                     std::to_string(c.hspeed));
        renew();
        rt::Entity* e = charger_at("sick_sundae", 400);
        charger_fields& f = fields(e);
        if (c.in_quicksand) quicksand_under(e);
        step(6); // seen on screen at its first check
        EXPECT_EQ(f.in_quicksand, c.in_quicksand);
        f.wander = false;
        e->hspeed = c.hspeed * su;
        w->create_on_layer(rt::types().get(c.killer), e->bbox_left() + 4, e->bbox_top() + 4, "Instances");
        step(1);
        if (c.removed_at_once) {
            EXPECT_FALSE(w->exists(e));
            EXPECT_EQ(played("boss_hurt"), 1);
            continue;
        }
        ASSERT_TRUE(w->exists(e));
        EXPECT_TRUE(f.dead);
        EXPECT_EQ(e->depth, -1);
        EXPECT_EQ(played("boss_hurt"), 1);
        if (c.in_quicksand) {
            step(1);
            EXPECT_DOUBLE_EQ(e->vspeed, 3 * su) << "it sinks instead of flying";
        } else {
            // A crate in its way bounces it back first; a hazard it overlaps does not.
            if (e->is<sick_sundae>() && std::string(c.killer) == "timer_block_kill") {
                EXPECT_DOUBLE_EQ(e->hspeed, -c.hspeed * su) << "flung back the way it came";
            }
            EXPECT_DOUBLE_EQ(e->vspeed, -50 * su);
            EXPECT_EQ(e->sprite_index, e->hspeed < 0 ? f.looks.dead_left : f.looks.dead_right);
        }
        // Through the floor and gone below the view.
        steps_until([&] { return !w->exists(e); }, 2000);
        EXPECT_FALSE(w->exists(e));
    }
}

TEST_F(Chargers, NoChargerDiesOnAnotherCharger) {
    for (const char* other : {"sick_sundae", "chase_maureen", "cheese"})
        for (const char* type : {"sick_sundae", "chase_maureen", "cheese"}) {
            SCOPED_TRACE(std::string(type) + " against " + other);
            renew();
            rt::Entity* e = charger_at(type, 400);
            rt::Entity* o = w->create_on_layer(rt::types().get(other), e->x, e->y, "Instances");
            step(20);
            EXPECT_FALSE(fields(e).dead);
            EXPECT_FALSE(fields(o).dead);
        }
}

TEST_F(Chargers, TwoSundaesStrollingIntoEachOtherStopAsFriends) {
    rt::Entity* a = charger_at("sick_sundae", 300);
    rt::Entity* b = w->create_on_layer<sick_sundae>(0, 0, "Instances");
    b->as<sick_sundae>()->face_left = true;
    stand(b, 380);
    step(200);
    EXPECT_TRUE(fields(a).blocked_right);
    EXPECT_TRUE(fields(b).blocked_left);
    EXPECT_EQ(a->hspeed, 0);
    EXPECT_EQ(b->hspeed, 0);
    EXPECT_LT(a->bbox_left(), b->bbox_left()) << "neither walked through the other";
}

TEST_F(Chargers, MembershipSundaesAndMaureensAreHazardsTheCheeseOnlyADanger) {
    load("Level12", floor_room());
    EXPECT_TRUE(place<sick_sundae>(0, 0)->is<hazards>());
    EXPECT_TRUE(place<chase_maureen>(0, 0)->is<sick_sundae>()) << "thrown by springs, a friend of sundaes";
    rt::Entity* c = place<cheese>(0, 0);
    EXPECT_FALSE(c->is<hazards>()) << "a charger or a boss would die on it";
    EXPECT_TRUE(c->is<enemy_danger>());
    EXPECT_FALSE(c->is<sick_sundae>()) << "springs leave it alone";
}

TEST_F(Chargers, QuicksandStopsItForGoodAndItSinks) {
    // A pit in the floor (x 384..575) holding a quicksand strip; the charger stands over it.
    std::vector<std::string> rows = floor_room();
    for (int c = 12; c < 18; ++c)
        rows[11][c] = '.';
    rt::Entity* e = charger_at("sick_sundae", 420, "{}", rows);
    charger_fields& f = fields(e);
    charging(e, true, 10);
    const int puffs = count<puff>();
    quicksand_under(e);
    step(2);
    EXPECT_TRUE(f.in_quicksand);
    EXPECT_EQ(f.charge_speed, 0) << "it can never charge again";
    EXPECT_EQ(count<puff>() - puffs, 3);
    const double y0 = e->y;
    step(10);
    EXPECT_EQ(e->hspeed, 0);
    EXPECT_NEAR(e->y - y0, 10 * 3 * su, 1e-6) << "a steady sink";
}

TEST_F(Chargers, AStrollerTurnsAtLedgesAndTileWallsButNotAtAWallObject) {
    // A ledge from column 8 to 17 (x 256..575, top y 224) with a tile wall at column 15 standing on it,
    // and a wall object on the floor below.
    std::vector<std::string> rows = floor_room();
    rows[7] = "........##########............";
    rows[6][15] = '#';
    rt::Entity* e = charger_at("sick_sundae", 300, R"({"face_left":true})", rows);
    stand(e, 300, 223);
    charger_fields& f = fields(e);
    int lo = e->bbox_left(), hi = e->bbox_right(), turns = 0;
    bool facing = f.face_left;
    for (int i = 0; i < 900; ++i) {
        step();
        lo = std::min(lo, e->bbox_left());
        hi = std::max(hi, e->bbox_right());
        if (f.face_left != facing) ++turns, facing = f.face_left;
    }
    EXPECT_GE(turns, 2);
    EXPECT_GE(lo, 256 - 4 - 1) << "it turns at the ledge's end";
    EXPECT_LE(hi, 481) << "it turns at the tile wall";
    EXPECT_EQ(e->bbox_bottom(), 223) << "it never fell";

    renew();
    e = charger_at("sick_sundae", 300);
    test::ensure_sprite("charger_test_wall", 32, 32);
    auto* block = w->create_on_layer<walls>(500, floor_top - 32, "Instances");
    block->sprite_index = rt::sprites().find("charger_test_wall");
    step(400);
    EXPECT_FALSE(fields(e).face_left) << "a wall object does not turn it";
    EXPECT_EQ(e->bbox_right(), 499) << "it stands against it";
}

TEST_F(Chargers, AChargingSundaeGivesOffRisingHeartsTheCheeseNone) {
    for (const char* type : {"sick_sundae", "cheese"}) {
        SCOPED_TRACE(type);
        renew();
        rt::Entity* e = charger_at(type, 400);
        still_hero(centre(e) + 150, e->y);
        steps_until([&] { return fields(e).charging; }, 100);
        const bool sundae = e->is<sick_sundae>();
        heart* h = nullptr;
        steps_until([&] { return (h = w->first<heart>()) != nullptr; }, 40);
        ASSERT_EQ(h != nullptr, sundae);
        if (!sundae) continue;
        EXPECT_EQ(h->depth, -1);
        EXPECT_GE(h->x, e->x - 20);
        const double y0 = h->ystart;
        step(18);
        EXPECT_NEAR(h->y, y0 - 42, 1e-6);
        step(17);
        EXPECT_TRUE(w->exists(h));
        step(1);
        EXPECT_FALSE(w->exists(h));
    }
}

TEST_F(Chargers, TheCheeseFleesAndTurnsAwayWhenTheHeroComesAheadOfIt) {
    rt::Entity* e = charger_at("cheese", 400);
    charger_fields& f = fields(e);
    // It runs into him as it turns, and he cannot die there: a death would freeze the scene.
    still_hero(centre(e) - 150, e->y)->hurt = true;
    steps_until([&] { return f.charging; }, 100);
    step(40);
    EXPECT_GT(e->hspeed, 0) << "running away from the hero on its left";
    // The hero shows up ahead of it, within 200 px: it turns, yelps and runs the other way.
    pin = {centre(e) + 120, e->y};
    const int yelps = played("cheese_yelp");
    steps_until([&] { return f.slow_down; }, 30);
    ASSERT_TRUE(f.slow_down);
    EXPECT_TRUE(f.face_left);
    EXPECT_EQ(played("cheese_yelp"), yelps + 1);
    ASSERT_NE(w->first<exclamation>(), nullptr);
    step(12);
    EXPECT_EQ(e->sprite_index, f.looks.run_left);
    step(30);
    EXPECT_LT(e->hspeed, 0);
    // Its mark rides along over its head.
    pin = {centre(e) - 120, e->y};
    steps_until([&] { return f.slow_down; }, 30);
    step(1);
    exclamation* m = w->first<exclamation>();
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->x, centre(e) - 14);
    EXPECT_DOUBLE_EQ(m->y, e->y - 28);
}

TEST_F(Chargers, WithNoHeroInTheRoomItNeverNoticesAndAThudNeedsNoCamera) {
    std::vector<std::string> rows = floor_room();
    for (int r = 8; r <= 10; ++r)
        rows[r][20] = '#';
    rt::Entity* e = charger_at("sick_sundae", 500, "{}", rows);
    charger_fields& f = fields(e);
    step(60);
    EXPECT_FALSE(f.charging);
    EXPECT_FALSE(f.dude);
    f.charging = true;
    f.wander = false;
    e->sprite_index = f.looks.run_right;
    steps_until([&] { return f.stunned; }, 120);
    EXPECT_TRUE(f.stunned);
    EXPECT_EQ(played("thud"), 1);
    EXPECT_EQ(controller->rumble_name, "banana") << "no side without a hero";
}

} // namespace
} // namespace enemies_test
