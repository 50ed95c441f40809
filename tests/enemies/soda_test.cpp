// The suspicious soda: its walking, idle and floating forms with the hard-mode speed, the notice distance
// and the first step that does not look, the fuse (halved in hard mode) with its fizz and growing dirt, the
// blast with its explosion and four bits, the bits' bounces and splats, and the hero against a soda.
#include "enemies_fixture.h"

#include "enemies/suspicious_soda.h"
#include "objects/explosions.h"
#include "objects/springs.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/puff.h"

#include <cmath>
#include <set>

namespace enemies_test {
namespace {

// Drives sodas and their bits frame by frame in a small tile room and checks their fields, the
// sounds played and the objects they leave. A test normally loads through place_soda, which fills
// the shared soda pointer, and then adds a hero with hero_beside, which reads that pointer, so the
// order matters. A further scene in the same test starts with fresh(), after which the soda has to
// be placed again. Fuse times are counted in frames from the moment detonate is seen.
constexpr double floor_top = 352; // 30 x 12 tiles, the last row solid

class Soda : public EnemiesTest {
  protected:
    suspicious_soda* soda = nullptr;

    // A soda standing on the floor at x (or hovering at y for a floater), with its level data.
    suspicious_soda* place_soda(double x, const std::string& data = "{}", double y = -1) {
        load("Level12", test::floor_rows(30, 12), placed("suspicious_soda", x, y < 0 ? 0 : y, data));
        soda = w->first<suspicious_soda>();
        EXPECT_NE(soda, nullptr);
        // Keeps the offset from the origin to the box bottom and moves that bottom to 351, the
        // last pixel row above the tiles (11 free rows of 32 px end at 352). A walker is loaded at
        // y 0 first, because the offset is read from the live soda.
        if (soda && y < 0) soda->y = floor_top - 1 - (soda->bbox_bottom() - soda->y);
        return soda;
    }
    // A hero still waiting in the ground, `dx` right of the soda's middle and level with it.
    kibbet* hero_beside(double dx) {
        // Needs a soda first. He is level with its middle, so dx alone decides whether he is
        // noticed.
        return w->create_on_layer<kibbet>(soda->middle_x() + dx, soda->middle_y(), "Instances");
    }
    // Dirt puffs made since the last call (puffs remove themselves once played, so each is counted once).
    int new_dirt() {
        // insert reports true just for an id not yet in seen, so a puff alive over several calls
        // is counted in one of them, and a second call in the same frame gives 0.
        int n = 0;
        const rt::SpriteId d = rt::sprites().find("puff_dirt");
        for (const puff* p : w->all<puff>())
            if (p->sprite_index == d && seen.insert(p->id()).second) ++n;
        return n;
    }
    std::set<int> seen;
};

struct NoticeCase {
    const char* what;
    const char* data;
    double distance;
    bool hard;
    long fuse; // frames from the notice to the explode picture; 0: no notice
};

TEST_F(Soda, NoticesTheHeroInsideItsDistanceAndBurnsItsFuse) {
    // The pairs 99/100 and 149/150 pin the limits from both sides: a distance equal to the limit
    // is already too far. Hard mode turns the 48 frames into 24. A walk_speed of 0 keeps the
    // distance from changing while the test runs.
    const NoticeCase cases[] = {
        {"a walker, just inside", R"({"walk_speed":0})", 99, false, 48},
        {"a walker, just outside", R"({"walk_speed":0})", 100, false, 0},
        {"hard mode halves the fuse", R"({"walk_speed":0})", 60, true, 24},
        {"an idle one still goes off", R"({"left_idle":true})", 60, false, 48},
        {"a floater, further out", R"({"floater":true})", 149, false, 48},
        {"a floater, just outside", R"({"floater":true})", 150, false, 0},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        global.hard_mode = c.hard;
        place_soda(400, c.data, std::string(c.data).find("floater") != std::string::npos ? 160 : -1);
        kibbet* k = hero_beside(-c.distance);
        w->run_frames(2); // the first step only looks him up
        frames_until([&] { return soda->detonate; }, 2);
        EXPECT_EQ(soda->detonate, c.fuse > 0);
        if (c.fuse == 0) {
            EXPECT_EQ(played("fizz"), 0);
            continue;
        }
        EXPECT_NEAR(k->x, soda->middle_x() - c.distance, 1.5) << "the hero has not moved";
        EXPECT_EQ(soda->hspeed, 0);
        EXPECT_EQ(soda->sprite_index, rt::sprites().find(soda->face_left ? "suspicious_soda_detonate_left"
                                                                         : "suspicious_soda_detonate_right"));
        EXPECT_EQ(played("fizz"), 1);
        EXPECT_TRUE(w->audio().is_playing("fizz"));
        // Counts from the notice to the explode picture. That picture then shows for 6 frames
        // before the explosion exists, in hard mode too: 48 + 6 = 54 frames from notice to blast
        // normally, 24 + 6 = 30 in hard mode.
        const int waited =
            frames_until([&] { return soda->sprite_index == rt::sprites().find("suspicious_soda_explode"); });
        EXPECT_EQ(waited, c.fuse);
        EXPECT_FALSE(w->audio().is_playing("fizz")) << "the fizz stops when the fuse is out";
        EXPECT_EQ(count<explosion>(), 0);
        EXPECT_EQ(frames_until([&] { return count<explosion>() > 0; }), 6);
    }
}

TEST_F(Soda, TheFirstStepDoesNotLookAndAnExitingOrDeadHeroSetsNothingOff) {
    place_soda(400, R"({"walk_speed":0})");
    hero_beside(-30);
    w->frame();
    EXPECT_FALSE(soda->detonate) << "the first step only looks the hero up";
    w->frame();
    EXPECT_TRUE(soda->detonate);

    for (const bool exiting : {true, false}) {
        SCOPED_TRACE(exiting ? "exiting" : "dead");
        fresh();
        place_soda(400, R"({"walk_speed":0})");
        kibbet* k = hero_beside(-30);
        (exiting ? k->exiting : k->dead) = true;
        // 60 frames are longer than a full fuse of 48, so a notice that came late would still show
        // in detonate or in the fizz count.
        w->run_frames(60);
        EXPECT_FALSE(soda->detonate);
        EXPECT_EQ(played("fizz"), 0);
    }
    // No hero in the room on its first step: it never goes off, and reads nothing that is not there.
    fresh();
    place_soda(400, R"({"walk_speed":0})");
    w->run_frames(30);
    EXPECT_FALSE(soda->detonate);
}

// Each can stops only the fizz it started: a second can still burning its fuse keeps fizzing.
TEST_F(Soda, AFuseEndingStopsOnlyItsOwnFizz) {
    // The cans stand 400 px apart, so a hero 30 px left of one is at least 370 px from the other
    // and sets off one at a time.
    load("Level12", test::floor_rows(30, 12),
         placed("suspicious_soda", 200, 0, R"({"walk_speed":0})") + "," +
             placed("suspicious_soda", 600, 0, R"({"walk_speed":0})"));
    const auto cans = w->all<suspicious_soda>().to_vector();
    ASSERT_EQ(cans.size(), 2u);
    for (suspicious_soda* c : cans)
        c->y = floor_top - 1 - (c->bbox_bottom() - c->y);
    // hero_beside measures from soda, so it has to point at the first can before the call.
    soda = cans[0];
    kibbet* k = hero_beside(-30);
    frames_until([&] { return cans[0]->detonate; }, 5);
    ASSERT_TRUE(cans[0]->detonate);
    // Staggers the fuses: the first can is some 20 frames into its 48 when the second starts,
    // which leaves the second burning for about that long after the first is done.
    w->run_frames(20);
    k->x = cans[1]->middle_x() - 30;
    frames_until([&] { return cans[1]->detonate; }, 5);
    ASSERT_TRUE(cans[1]->detonate);
    EXPECT_EQ(played("fizz"), 2);

    const rt::SpriteId explode = rt::sprites().find("suspicious_soda_explode");
    frames_until([&] { return cans[0]->sprite_index == explode; }, 60);
    ASSERT_EQ(cans[0]->sprite_index, explode);
    // is_playing asks by sound name, so it stays true while one of the two fizzes is left. A first
    // can that stopped the sound by name would silence both and fail here.
    EXPECT_TRUE(w->audio().is_playing("fizz")) << "the second can is still fizzing";
    frames_until([&] { return cans[1]->sprite_index == explode; }, 60);
    ASSERT_EQ(cans[1]->sprite_index, explode);
    EXPECT_FALSE(w->audio().is_playing("fizz"));
}

TEST_F(Soda, FormsWalkStandOrHoverAndHardModeDoublesTheWalk) {
    struct Case {
        const char* what;
        const char* data;
        bool hard;
        double speed; // speed units, signed
        const char* picture;
        bool hovers;
    };
    // Signed speeds carry the direction: 8 to the right, and face_left with hard mode gives -8 x 2
    // = -16. In the idle right case right_idle wins over face_left, and the floater uses the
    // walking picture while its hspeed stays 0.
    const Case cases[] = {
        {"walking right", "{}", false, 8, "suspicious_soda_walk_right", false},
        {"walking left, hard", R"({"face_left":true})", true, -16, "suspicious_soda_walk_left", false},
        {"idle left", R"({"left_idle":true})", false, 0, "suspicious_soda_idle_left", false},
        {"idle right", R"({"right_idle":true,"face_left":true})", false, 0, "suspicious_soda_idle_right",
         false},
        {"floating", R"({"floater":true})", false, 0, "suspicious_soda_walk_right", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        global.hard_mode = c.hard;
        place_soda(400, c.data, c.hovers ? 160 : -1);
        const double x0 = soda->x, y0 = soda->y;
        double low = y0, high = y0;
        for (int i = 0; i < 90; ++i) {
            w->frame();
            low = std::max(low, double(soda->y));
            high = std::min(high, double(soda->y));
        }
        EXPECT_NEAR(soda->hspeed, c.speed * speed_unit, 1e-9);
        EXPECT_EQ(soda->sprite_index, rt::sprites().find(c.picture));
        if (c.speed == 0) {
            EXPECT_EQ(soda->x, x0);
        }
        // y grows downwards, so low - y0 is the deepest point of the bob, exactly 12 for a floater
        // and 0 for one on the ground. high equal to y0 says that it never rises above its start.
        EXPECT_DOUBLE_EQ(low - y0, c.hovers ? 12 : 0) << "a floater bobs 12 px down and back";
        EXPECT_DOUBLE_EQ(high, y0);
        if (c.hovers) {
            EXPECT_NEAR(soda->image_angle, soda->turning_speed * 0.0174 * 90, 1e-6) << "and spins";
        } else {
            EXPECT_EQ(soda->image_angle, 0);
        }
    }
}

TEST_F(Soda, DirtGrowsWithTheFuseFromItsTopOrAFloatersMiddle) {
    for (const bool floater : {false, true}) {
        SCOPED_TRACE(floater ? "floater" : "walker");
        fresh();
        place_soda(400, floater ? R"({"floater":true})" : R"({"walk_speed":0})", floater ? 160 : -1);
        hero_beside(-40);
        frames_until([&] { return soda->detonate; }, 3);
        ASSERT_TRUE(soda->detonate);
        std::vector<int> per_tick;
        std::set<double> heights;
        // Empties the record left by the walker's pass, since an id used again in the floater's
        // room would be taken for a puff already counted.
        seen.clear();
        for (int tick = 0; tick < 7; ++tick) {
            // Stops once the timer has passed tick, so entry n of per_tick holds the dirt made for
            // a tick count of n. Entry 3 gives 1.5, rounded up to 2 puffs; entry 4 gives 2 as
            // well.
            frames_until([&] { return soda->detonate_timer > tick; }, 7);
            per_tick.push_back(new_dirt());
            for (const puff* p : w->all<puff>()) {
                heights.insert(p->ystart);
                EXPECT_GE(p->x, std::floor(soda->middle_x()) - 16);
                EXPECT_LE(p->x, std::floor(soda->middle_x()));
                EXPECT_EQ(p->depth, soda->depth + 1);
            }
        }
        // Half the ticks so far, to the nearest whole number (halves up).
        EXPECT_EQ(per_tick, (std::vector<int>{0, 1, 1, 2, 2, 3, 3}));
        if (floater) {
            // Its middle less 8 (its top + 12), wherever its bob (0 to 12 px down) has taken it.
            EXPECT_GE(*heights.begin(), soda->ystart + 12);
            // For a ystart of 160 the puffs must start between 172 and 184: 12 below the top, plus
            // the 0 to 12 px of the bob.
            EXPECT_LE(*heights.rbegin(), soda->ystart + 24);
        } else {
            EXPECT_EQ(heights, std::set<double>{soda->y}) << "at its top";
        }
    }
}

TEST_F(Soda, TheBlastLeavesAnExplosionFourBitsAndItsSpring) {
    place_soda(400, R"({"walk_speed":0,"has_spring":true,"face_left":true})");
    hero_beside(-60);
    frames_until([&] { return soda->detonate; }, 3);
    // Copied while the soda is alive, because it is gone by the time the blast is checked.
    const double x = soda->x, y = soda->y, depth = soda->depth, mx = soda->middle_x(), my = soda->middle_y();
    ::spring* s = soda->spring.get();
    ASSERT_NE(s, nullptr);
    frames_until([&] { return !w->exists(soda); }, 60);
    ASSERT_FALSE(w->exists(soda));
    EXPECT_EQ(played("explosion"), 1);
    ASSERT_NE(w->first<camera>(), nullptr);
    EXPECT_NEAR(w->first<camera>()->shakeValue, 0.8, 0.11);
    EXPECT_EQ(controller->rumble_name, "Explode Right") << "the hero is left of the soda";
    explosion* e = w->first<explosion>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->xstart, mx - 80);
    EXPECT_EQ(e->ystart, my - 80);
    EXPECT_EQ(e->depth, depth);
    std::vector<soda_bits*> bits = w->all<soda_bits>().to_vector();
    ASSERT_EQ(bits.size(), 4u);
    // The rows follow the order in which the bits are listed, so picture number and direction are
    // checked together: soda_bits1 goes left at 30 speed units, soda_bits2 right at the same
    // speed.
    const double speeds[][2] = {{-30, -30}, {30, -30}, {-30, 30}, {30, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bits[i]->xstart, x - 8);
        EXPECT_EQ(bits[i]->ystart, y - 4);
        EXPECT_EQ(bits[i]->sprite_index, rt::sprites().find("soda_bits" + std::to_string(i + 1)));
        EXPECT_DOUBLE_EQ(bits[i]->hspeed, speeds[i][0] * speed_unit);
        EXPECT_FALSE(bits[i]->is<enemy_danger>() || bits[i]->is<hazards>()) << "the explosion is the danger";
    }
    ASSERT_TRUE(w->exists(s));
    const double sx = s->x, sy = s->y;
    w->run_frames(30);
    EXPECT_EQ(s->x, sx) << "its spring stays where the soda's head was";
    EXPECT_EQ(s->y, sy);
}

TEST_F(Soda, ABitBouncesForASecondThenSplatsAtItsNextLandingOrATileAhead) {
    place_soda(400, R"({"walk_speed":0})");
    global.camerax = 5000; // off screen: the splat still sounds
    auto* b = w->create<soda_bits>(300, floor_top - 40, 0);
    b->hspeed = 0;
    b->vspeed = 30 * speed_unit;
    EXPECT_GE(b->gravity_speed, 28);
    EXPECT_LE(b->gravity_speed, 48);
    int bounces = 0;
    long landed_after = -1;
    // The frame number is noted when the bit disappears, and its existence is tested before its
    // fields are read, because the step itself can remove it.
    for (long f = 1; f <= 400 && w->exists(b); ++f) {
        const int before = played("metal_bounce");
        w->frame();
        if (!w->exists(b)) {
            landed_after = f;
            break;
        }
        if (played("metal_bounce") > before) {
            ++bounces;
            EXPECT_FALSE(b->times_up);
            // Thrown back up, and already one frame's gravity slower.
            const double g = 2 * speed_unit * step_unit;
            // Negative is upwards: a bounce throws the bit up at 50 to 64 speed units, and the
            // bounds are shifted by the gravity g that the same frame has already added.
            EXPECT_LE(b->vspeed, -50 * speed_unit + g + 1e-9);
            EXPECT_GE(b->vspeed, -64 * speed_unit + g - 1e-9);
        }
    }
    EXPECT_GE(bounces, 1);
    EXPECT_GT(landed_after, 60) << "the first landing after its first second splats";
    // The splat makes the same sound as a bounce, hence the one extra play.
    EXPECT_EQ(played("metal_bounce"), bounces + 1);
    EXPECT_EQ(count<puff>(), 4);

    // Flying at a wall of tiles it splats at once, bouncing time or not.
    fresh();
    place_soda(400, R"({"walk_speed":0})");
    b = w->create<soda_bits>(20, floor_top - 100, 0);
    b->hspeed = -30 * speed_unit;
    // 20 frames end long before the bit's second is up, so a removal here comes from what lies
    // ahead and not from a late landing.
    frames_until([&] { return !w->exists(b); }, 20);
    EXPECT_FALSE(w->exists(b)) << "the room's edge reads as solid";
}

TEST_F(Soda, ABitFallingOutOfTheRoomIsRemoved) {
    test::Room("Open", 320, 320).layer("Instances", 0).add_to(*w);
    ASSERT_TRUE(w->start_room("Open"));
    auto* b = w->create<soda_bits>(100, 100, 0);
    b->hspeed = 30 * speed_unit;
    frames_until([&] { return !w->exists(b); }, 300);
    EXPECT_FALSE(w->exists(b));
}

TEST_F(Soda, TheHeroDiesWalkingIntoASodaAndBouncesOffTheSpringOnItsHead) {
    place_soda(600, R"({"walk_speed":0,"face_left":true})");
    kibbet* k = hero_at(200, floor_top);
    EXPECT_TRUE(soda->is<enemy_danger>());
    EXPECT_FALSE(soda->is<hazards>()) << "a charger meeting a soda is not hurt by it";
    hold(rt::Key::Right);
    frames_until([&] { return k->dead; }, 400);
    EXPECT_TRUE(k->dead);

    fresh();
    place_soda(600, R"({"walk_speed":0,"has_spring":true})");
    k = hero_at(200, floor_top);
    w->frame();
    ::spring* s = soda->spring.get();
    ASSERT_NE(s, nullptr);
    k->x = s->x + s->sprite_width() / 2;
    k->y = s->y - 100;
    k->vspeed = 0;
    k->on_ground = false;
    // Waiting for either outcome makes a death show at once instead of as a spent limit. He may
    // light the fuse as he comes near, but its 48 frames and the 6 after them leave time to land.
    frames_until([&] { return k->springing || k->dead; }, 120);
    EXPECT_TRUE(k->springing) << "thrown up by the spring before the can goes off";
    EXPECT_FALSE(k->dead);
}

} // namespace
} // namespace enemies_test
