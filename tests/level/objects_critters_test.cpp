// Ambient critters: they react only to the hero's position.
#include "level/crab.h"
#include "level/fish.h"
#include "level/flies.h"
#include "level/mouse.h"
#include "level/perching_birds.h"
#include "objects_fixture.h"
#include "player/hero.h"
#include "shared/hurt_area.h"
#include "shared/speed_units.h"
#include "shell/global.h"
#include "support/room_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// An entity without a sprite gives an empty name, so the sprite table is not asked for the
// no_sprite index.
std::string sprite_name(const rt::Entity& e) {
    return e.sprite_index == rt::no_sprite ? "" : rt::sprites().get(e.sprite_index).name;
}

// GoogleTest builds a new fixture object for each test, so w and critter never carry over between
// tests. A loop over cases inside one test gets no such renewal and has to call fresh() and then
// start() for each case.
struct CritterFixture : ::testing::Test {
    std::unique_ptr<rt::World> w = test::make_world();
    rt::Entity* critter = nullptr;

    // A room with one critter at (400, 300) and, when asked, the hero far away from it.
    void start(const std::string& room, const std::string& type, bool hero = true,
               const std::string& data = "{}") {
        objects_test::ensure_hero_box();
        std::string inst = R"({"type":")" + type + R"(","x":400,"y":300,"data":)" + data + "}";
        // At x 3000 the hero stands 2600 px from the critter, far beyond the largest gap used here
        // (300), so nothing reacts until a test moves it.
        if (hero) inst += R"(,{"type":"kibbet","x":3000,"y":300})";
        objects_test::add_room(*w, room, inst, 4000);
        ASSERT_TRUE(w->start_room(room));
        critter = w->all(*rt::types().find(type)).first();
    }
    // Puts the hero level with the critter, `gap` px from its box on one side.
    rt::Entity* hero_beside(double gap, bool right_side = true) {
        rt::Entity* k = world_hero(*w);
        const rt::Box c = critter->box(), h = k->box();
        // Shifts the hero by the difference between box edges, so the gap holds wherever the
        // origin sits in either sprite. With c.right 420, gap 60 and h.left 2990 the shift is
        // -2510, which puts the hero's left edge at 480.
        k->x += right_side ? (c.right + gap) - h.left : (c.left - gap) - h.right;
        k->y += (c.top + c.bottom) / 2.0 - (h.top + h.bottom) / 2.0;
        return k;
    }
    // Afterwards critter still points into the old world, so start() must run before it is used
    // again.
    void fresh() {
        w.reset();
        w = test::make_world();
    }
};

TEST_F(CritterFixture, MouseRunsAwayForGoodUnlessFearless) {
    struct Case {
        std::string room, data;
        double gap;
        bool hero_right;
        double hspeed;
    };
    // The gaps 89 and 91 bracket the distance at which the mouse takes fright. The last two cases
    // stand well inside it at 10 and still expect no reaction, one because of its data and one
    // because of its room.
    const std::vector<Case> cases = {
        {"Level3", "{}", 60, true, -2.61}, // hero to its right: runs left
        {"Level3", "{}", 60, false, 2.61}, {"Level3", "{}", 89, true, -2.61},
        {"Level3", "{}", 91, true, 0},     {"Level3", R"({"no_fear":true})", 10, true, 0},
        {"MapSewer", "{}", 10, true, 0},
    };
    for (const Case& c : cases) {
        fresh();
        start(c.room, "mouse", true, c.data);
        rt::Entity* hero = hero_beside(c.gap, c.hero_right);
        w->run_frames(2);
        auto* m = static_cast<mouse*>(critter);
        EXPECT_DOUBLE_EQ(m->hspeed, c.hspeed) << c.room << " " << c.gap;
        EXPECT_EQ(m->fly, c.hspeed != 0);
        if (c.hspeed == 0) continue;
        hero->x = 9000; // it never stops of its own accord
        w->run_frames(120);
        EXPECT_DOUBLE_EQ(m->hspeed, c.hspeed);
    }
}

TEST_F(CritterFixture, WanderersStayWithinTwoTilesOfTheirStart) {
    for (const std::string type : {"mouse", "crab"}) {
        fresh();
        start("Level3", type, false); // no hero: never frightened
        // static_cast makes no run-time check, so every type named in the loop's list must derive
        // from wanderer.
        auto* c = static_cast<wanderer*>(critter);
        int steps = 0;
        bool was_moving = false;
        for (int f = 0; f < 6000; ++f) {
            w->frame();
            ASSERT_LE(std::fabs(c->x - 400), 64 + 1e-9) << type;
            ASSERT_LE(std::abs(c->distance), 2);
            // Counts only the change from standing to moving. The sequence still, moving, moving,
            // still, moving adds 2, however long each step lasts.
            steps += c->moving && !was_moving;
            was_moving = c->moving;
        }
        EXPECT_GT(steps, 20) << type; // it does wander
    }
}

TEST_F(CritterFixture, BirdsPauseAtTheStartOfEveryPeck) {
    for (const auto& [bird, peck_speed] : {std::pair{"bird_1", 0.3}, std::pair{"crow", 0.9}}) {
        SCOPED_TRACE(bird);
        fresh();
        start("Level3", bird, false);
        auto* b = static_cast<perching_bird*>(critter);
        std::vector<int> starts, ends;
        bool waiting = false;
        for (int f = 1; f <= 1500; ++f) {
            w->frame();
            // A change to waiting is logged in starts and a change back in ends. A pause that
            // begins at frame 1 and is over at frame 31 logs 1 and 31, a length of 30.
            if (b->wait != waiting) (b->wait ? starts : ends).push_back(f);
            waiting = b->wait;
            if (f > 1) {
                EXPECT_DOUBLE_EQ(b->image_speed, waiting ? 0.0 : peck_speed);
            }
        }
        // The flag begins false, so every end has an earlier start and starts[i] exists for each i
        // below ends.size(). A pause still running at the last frame has no end and is not
        // measured.
        ASSERT_GE(ends.size(), 3u);
        EXPECT_EQ(starts.front(), 1); // the first peck waits too
        for (std::size_t i = 0; i < ends.size(); ++i) {
            EXPECT_GE(ends[i] - starts[i], 20);
            EXPECT_LE(ends[i] - starts[i], 100);
        }
    }
}

TEST_F(CritterFixture, BirdsNoticeAtTheirOwnGapAndFlyFromTheHerosSide) {
    struct Case {
        std::string bird;
        double gap;
        bool flies;
    };
    // Each pair of gaps lies one pixel either side of that bird's own limit: 120 for bird_1, 90
    // for bird_2.
    for (const Case& c : {Case{"bird_1", 119, true}, Case{"bird_1", 121, false}, Case{"bird_2", 89, true},
                          Case{"bird_2", 91, false}, Case{"toucan", 89, true}}) {
        fresh();
        start("Level3", c.bird);
        hero_beside(c.gap);
        w->run_frames(2);
        auto* b = static_cast<perching_bird*>(critter);
        EXPECT_EQ(b->fly, c.flies) << c.bird << " " << c.gap;
        if (!c.flies) continue;
        EXPECT_LT(b->hspeed, 0); // the hero is to its right: up and left
        EXPECT_LT(b->vspeed, 0);
        // The bird is removed during these frames, so b must not be read after them; the check
        // counts by type instead.
        w->run_frames(200); // gone once above the room's top edge
        EXPECT_EQ(w->count(*rt::types().find(c.bird)), 0);
    }
}

TEST_F(CritterFixture, MouseSplashesOnceAndStaysMutant) {
    start("Level3", "mouse", false);
    stage_test::ensure_sprite("objects_test_liquid", 320, 32);
    auto* liquid = w->create<hurt_area>(240, 290, 0);
    liquid->sprite_index = rt::sprites().find("objects_test_liquid");
    auto* m = static_cast<mouse*>(critter);
    // Cleared before the first frame runs, so a splash on first contact is counted along with any
    // later repeat.
    w->audio().clear_calls();
    w->run_frames(2);
    m->mutant = true; // a drip drop touched it on screen
    w->run_frames(400);
    int splashes = 0;
    for (const std::string& name : w->audio().played())
        splashes += name == "splash";
    EXPECT_EQ(splashes, 1);
    EXPECT_TRUE(m->splash);
    // Wherever it wanders it shows only its mutant images.
    EXPECT_EQ(sprite_name(*m).rfind("mouse_mutant_", 0), 0u) << sprite_name(*m);
}

TEST_F(CritterFixture, WanderersHopAtAFallMarkerAndVanishAtAnEndMarker) {
    const double sa = speed_unit;
    for (const std::string type : {"mouse", "crab"}) {
        SCOPED_TRACE(type);
        fresh();
        start("Level3", type, false);
        w->create<mouse_fall>(critter->x - 8, critter->y - 8, 0);
        w->run_frames(1);
        auto* c = static_cast<wanderer*>(critter);
        ASSERT_TRUE(c->fall);
        EXPECT_NEAR(c->vspeed, -15 * sa, 1e-9);
        w->run_frames(10); // no step adjustment on the way down, and one hop only
        // The fall adds one speed unit a frame: -15 + 10 = -5. A second hop would have set the
        // speed back to -15 and missed this value.
        EXPECT_NEAR(c->vspeed, -5 * sa, 1e-9);
        // The critter has moved since the first marker, so this one is placed from its present
        // position.
        w->create<mouse_end>(c->x - 8, c->y - 8, 0);
        w->run_frames(1);
        EXPECT_EQ(w->count(*rt::types().find(type)), 0);
    }
}

TEST_F(CritterFixture, CrabHidesNearTheHeroAndComesOutOnlyFarAway) {
    start("Level3", "crab");
    auto* c = static_cast<crab*>(critter);
    hero_beside(60);
    w->run_frames(60);
    EXPECT_TRUE(c->hidden);
    EXPECT_DOUBLE_EQ(c->y, 300 + 32);
    // The gap is measured from the crab's box as it is now. The same 200 px would not bring a
    // hidden crab out, while 300 does.
    hero_beside(200); // between the two gaps: stays hidden
    w->run_frames(60);
    EXPECT_TRUE(c->hidden);
    hero_beside(300);
    w->run_frames(40);
    EXPECT_FALSE(c->hidden);
    EXPECT_FALSE(c->hiding);
    EXPECT_DOUBLE_EQ(c->y, 300);
}

TEST_F(CritterFixture, FishDartsOnlyOnceSlowAndFleesEveryTwelveFramesExceptInTheSeaMap) {
    const double sa = speed_unit;
    struct Case {
        std::string room;
        bool hero_near;
        bool flees, darts; // whether it ever flees, ever darts
    };
    // In Level3 fleeing and darting exclude each other: a near hero causes only the first, a
    // distant one only the second. In MapSea the fish darts even with the hero beside it.
    for (const Case& c : {Case{"Level3", false, false, true}, Case{"Level3", true, true, false},
                          Case{"MapSea", true, false, true}}) {
        SCOPED_TRACE(c.room + (c.hero_near ? " near" : " far"));
        fresh();
        start(c.room, "fish");
        auto* f = static_cast<fish*>(critter);
        std::vector<int> flee_frames;
        int darts = 0;
        for (int frame = 1; frame <= 400; ++frame) {
            // Repeated before every frame because the fish moves; placed once, the hero would soon
            // be left behind.
            if (c.hero_near) hero_beside(40); // the hero keeps to its right
            const double h0 = f->hspeed, v0 = f->vspeed, s0 = f->speed();
            w->frame();
            // Only a frame that raises the speed is an event; gliding and slowing down are
            // skipped.
            if (f->speed() <= s0 + 1e-9) continue;
            // Size tells the two events apart. A rise to more than 20 units is a flight, any
            // smaller one a dart, so a rise to 12 would fail the dart's limit of 8.
            if (f->speed() > 20 * sa) {
                flee_frames.push_back(frame);
                EXPECT_LT(f->hspeed, 0); // away from the hero
            } else {
                ++darts;
                EXPECT_LT(std::fabs(h0), 5 * sa);
                EXPECT_LT(std::fabs(v0), 5 * sa);
                EXPECT_LT(f->speed(), 8 * sa + 1e-9);
            }
        }
        EXPECT_EQ(!flee_frames.empty(), c.flees);
        EXPECT_EQ(darts > 0, c.darts);
        // Starts at 1 to compare each flight with the one before, such as frames 1, 13 and 25.
        // With no flights or a single one the loop does nothing.
        for (std::size_t i = 1; i < flee_frames.size(); ++i)
            EXPECT_EQ(flee_frames[i] - flee_frames[i - 1], 12);
    }
}

TEST(Fish, BouncesOffTheCollisionTiles) {
    auto w = test::make_world();
    // A wall one tile wide at column 13, floor to ceiling.
    const std::vector<std::string> rows(20, std::string(13, '.') + "#" + std::string(26, '.'));
    test::Room("T").tiles(rows).layer("Instances", 0, R"({"type":"fish","x":400,"y":300})").add_to(*w);
    ASSERT_TRUE(w->start_room("T"));
    fish* f = w->first<fish>();
    // At 2 px a frame, 20 frames could cover 40 px, more than the 16 px between the fish's x of
    // 400 and the wall.
    f->hspeed = 2; // the wall's face is at x = 416
    bool bounced = false;
    for (int i = 0; i < 20; ++i) {
        w->frame();
        // Checked on every frame, so a fish that slipped into the wall and came back out would
        // still fail.
        EXPECT_LE(f->box().right, 416); // the whole-pixel box may graze the face, never pass it
        bounced = bounced || f->hspeed < 0;
    }
    EXPECT_TRUE(bounced);
}

TEST_F(CritterFixture, FliesScatterOnlyWhenTheFigureIsStrictlyInsideTheSquare) {
    struct Case {
        std::string room;
        double dx;
        bool scatter;
    };
    // 99 and 100 test the edge of the square, where 100 itself counts as outside. The other two
    // rooms put the figure at the very centre and still expect calm.
    for (const Case& c : {Case{"Level13", 99, true}, Case{"Level13", 100, false}, Case{"MapYard", 0, false},
                          Case{"CutsceneYard", 0, false}}) {
        fresh();
        start(c.room, "flies");
        auto* f = static_cast<flies*>(critter);
        rt::Entity* hero = world_hero(*w);
        // Sets the hero's origin directly, not its box edge as hero_beside does, because dx is a
        // distance from the swarm's centre.
        hero->x = f->xc + c.dx;
        hero->y = f->yc;
        w->run_frames(13);
        EXPECT_EQ(f->fly_away, c.scatter) << c.room << " " << c.dx;
        EXPECT_EQ(w->count<fly>(), 8);
        if (!c.scatter) continue;
        for (fly* one : w->all<fly>())
            EXPECT_TRUE(one->scattered);
        // Once the figure leaves, after the cool-down, the swarm calls its flies back.
        hero->x = f->xc + 500;
        w->run_frames(72);
        EXPECT_FALSE(f->fly_away);
        for (fly* one : w->all<fly>())
            EXPECT_FALSE(one->scattered);
    }
}

} // namespace
