// The exploding crate's fuse, flashes and blast, its replacement, explosions and their orbs, the ground
// bomb, the brick wall and the huge fake crate.
#include "objects_fixture.h"

#include "objects/brick_wall.h"
#include "objects/crate_debris.h"
#include "objects/explosions.h"
#include "objects/springs.h"
#include "player/hero.h"
#include "shell/puff.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace objects_test {
namespace {

// Each test places an object in a small world, sets it off, steps the world frame by frame and
// checks what is left behind: pieces, explosions, smoke, sounds, speeds and replacements. SetUp
// stands the hero on the floor first, because some results depend on where he is, such as the
// rumble's side and when a crate may return. Tests that start over with fresh() must place him
// again and reassign k. The objects destroy themselves, so the tests ask the world whether one
// still exists before reading it.
class Explosions : public ObjectsTest {
  protected:
    rt::Entity* k = nullptr;
    void SetUp() override {
        ObjectsTest::SetUp();
        k = as_entity(hero_on_floor());
    }
    // Three frames let the crate settle. The check on detonate proves that landing alone does not
    // light the fuse, so whatever a test does next is the cause.
    exploding_crate* resting_crate(double x) {
        auto* c = place<exploding_crate>(x, floor_top - 62);
        w->run_frames(3);
        EXPECT_TRUE(c->on_ground);
        EXPECT_FALSE(c->detonate);
        return c;
    }
};

TEST_F(Explosions, ANudgedCrateFlashesEverFasterSmokesAndBlastsAboutSevenSecondsLater) {
    auto* c = resting_crate(600);
    const int id = c->id();
    c->x = c->x + 1; // nudged one pixel
    w->frame();
    ASSERT_TRUE(c->detonate);
    c->x = c->start_x; // pushed back: it burns on
    std::vector<int> flashes;
    // The frame of the nudge is not counted: frame 1 is the first one after the fuse is seen lit.
    int smoke_from = -1, frame = 1;
    const rt::SpriteId flash = rt::sprites().find("exploding_crate_flash");
    bool was_flash = false;
    for (; w->find(id) && frame < 600; ++frame) {
        // Clearing before every frame makes played() speak for that frame alone. After the loop,
        // the calls left are those of the blast frame, which the sound counts below rely on.
        w->audio().clear_calls();
        w->frame();
        // The crate is gone after its blast, so c must not be read past this point.
        if (!w->find(id)) break;
        // Only the change into the flash sprite is recorded, so a flash lasting several frames
        // counts once.
        if (c->sprite_index == flash && !was_flash) flashes.push_back(frame);
        was_flash = c->sprite_index == flash;
        if (c->smoke && smoke_from < 0) smoke_from = frame;
        if (played("alarm")) {
            EXPECT_EQ(c->sprite_index, flash);
        }
    }
    // At 60 frames a second, 420 to 436 frames is 7.0 to about 7.3 seconds.
    EXPECT_GE(frame, 420);
    EXPECT_LE(frame, 436);
    EXPECT_GE(flashes.size(), 10u);
    EXPECT_LE(flashes.size(), 14u);
    // Ever faster.
    ASSERT_GE(flashes.size(), 3u);
    // Compares the last gap between flashes with the first. With only two flashes both would be
    // the same gap, hence the minimum of three.
    EXPECT_LT(flashes.back() - flashes[flashes.size() - 2], flashes[1] - flashes[0]);
    // Smoke with under 180 frames left.
    EXPECT_GT(smoke_from, 480 - 180 - 20);
    // The blast: eight pieces, the break sound twice, the explosion once, an explosion centred on it and a
    // replacement at its start.
    EXPECT_EQ(w->count<crate_debris>(), 8);
    EXPECT_EQ(played("crate_break"), 2);
    EXPECT_EQ(played("explosion"), 1);
    ASSERT_EQ(w->count<explosion>(), 1);
    // The crate is back at x 600, so its centre is 632; an explosion reaching 80 px to each side
    // of that starts at 552.
    EXPECT_DOUBLE_EQ(w->first<explosion>()->x, 600 + 32 - 80);
    ASSERT_EQ(w->count<exploding_crate_generator>(), 1);
    EXPECT_DOUBLE_EQ(w->first<exploding_crate_generator>()->x, 600);
    EXPECT_TRUE(controller->rumble_name == "Explode Right"); // the hero is left of the crate
}

TEST_F(Explosions, ACrateThatIsNotRestoredOrIsLostToQuicksandDoesNotComeBack) {
    auto* a = resting_crate(500);
    // Must be set before the blast, which is what would otherwise leave the generator.
    a->dont_restore = true;
    a->blast();
    EXPECT_EQ(w->count<exploding_crate_generator>(), 0);
    w->audio().clear_calls();
    // Destroyed without a blast (as quicksand does): four slow pieces and one break sound.
    auto* b = resting_crate(800);
    // Pieces of the first crate may still be in flight, so the second is judged by the difference.
    const int before = w->count<crate_debris>();
    b->destroy();
    EXPECT_EQ(w->count<crate_debris>() - before, 4);
    EXPECT_EQ(played("crate_break"), 1);
    EXPECT_EQ(played("explosion"), 0);
    EXPECT_EQ(w->count<exploding_crate_generator>(), 0);
}

TEST_F(Explosions, TheReplacementComesBackAtABlinkOnceTheHeroIsMoreThan50PxAway) {
    auto* g = place<exploding_crate_generator>(k->x - 32, floor_top - 62); // centred on the hero
    w->run_frames(300);
    EXPECT_EQ(w->count<exploding_crate>(), 0); // the hero stands on the spot
    EXPECT_TRUE(g->flash);
    k->x = k->x + 200;
    // The wait ends only at a blink, so a few frames may pass. Reaching the limit of 20 would fail
    // the next check.
    const int waited = frames_until([&] { return w->count<exploding_crate>() > 0; }, 20);
    EXPECT_LE(waited, 9);
    ASSERT_EQ(w->count<exploding_crate>(), 1);
    EXPECT_DOUBLE_EQ(w->first<exploding_crate>()->x, 144 - 32);
}

TEST_F(Explosions, OrbsFlyFarFromABigExplosionAndNearFromASmallOneAndBothLeaveSmoke) {
    for (bool small : {false, true}) {
        fresh();
        k = as_entity(hero_on_floor());
        rt::Entity* e = w->create_on_layer(small ? rt::type_of<explosion_small>() : rt::type_of<explosion>(),
                                           400, 100, "Instances");
        ASSERT_EQ(w->count<explosion_orb>(), 4);
        std::vector<explosion_orb*> orbs;
        for (explosion_orb* o : w->all<explosion_orb>())
            orbs.push_back(o);
        const double x0 = orbs[0]->x, y0 = orbs[0]->y;
        // The explosion's centre is 400 + 80 = 480, and an orb centred there starts 48 px to the
        // left, at 432.
        EXPECT_DOUBLE_EQ(x0, 400 + 80 - 48);
        // The explosion plays once and leaves its smoke; the orbs fly out for 36 frames.
        const int id = e->id();
        // A puff lives through several frames; collecting ids counts each one once.
        std::set<int> smoke;
        double farthest = 0;
        for (int f = 0; f < 35; ++f) {
            w->frame();
            for (puff* p : w->all<puff>())
                if (p->sprite_index == rt::sprites().find("puff_smoke")) smoke.insert(p->id());
            // Measured on the 35th frame, while the orb pointers are still valid. The larger of
            // the two axis distances counts, not the diagonal.
            if (f == 34)
                for (auto* o : orbs)
                    farthest = std::max({farthest, std::fabs(o->x - x0), std::fabs(o->y - y0)});
        }
        EXPECT_EQ(w->find(id), nullptr);
        EXPECT_NEAR(farthest, small ? 32 : 96, 1.0); // a frame before landing
        w->run_frames(2);
        EXPECT_EQ(w->count<explosion_orb>(), 0);
        EXPECT_EQ(smoke.size(), 6u);
    }
}

TEST_F(Explosions, AGroundBombUnderALastingExplosionGoesSixFramesAfterTheContactEnds) {
    auto* b = place<bomb_ground>(600, 300);
    auto* e = place<explosion_orb>(560, 260);
    e->visible = false;
    // Twenty frames of contact outlast the six-frame delay several times over, so the bomb's
    // survival shows that the delay runs from the last contact, not the first.
    w->run_frames(20);
    EXPECT_TRUE(w->exists(b));
    EXPECT_TRUE(b->flash_white);
    e->destroy();
    w->run_frames(5);
    EXPECT_TRUE(w->exists(b));
    w->frame();
    EXPECT_FALSE(w->exists(b));
    EXPECT_EQ(played("crumble"), 1);
}

TEST_F(Explosions, ACrumbledWallsThreeBricksAllFlyRight) {
    auto* wall = place<brick_wall>(600, 300);
    // No frame runs between the event and the checks, so the speeds read below are those the
    // bricks start with.
    wall->user_event(brick_wall::ev_crumble_brick_wall);
    EXPECT_FALSE(w->exists(wall));
    ASSERT_EQ(w->count<brick_wall_brick>(), 3);
    for (brick_wall_brick* b : w->all<brick_wall_brick>()) {
        EXPECT_NEAR(b->hspeed, 38 * sa, 1e-12);
        EXPECT_GE(b->turning_speed, -100);
        EXPECT_LE(b->turning_speed, 100);
    }
    w->run_frames(300);
    EXPECT_EQ(w->count<brick_wall_brick>(), 0); // gone below the view
}

TEST_F(Explosions, AHugeFakeCrateCarriesThreeBigSpringsThatSpareItAndAnotherThrowsIt) {
    fresh();
    k = as_entity(
        hero_on_floor("Level12", R"({"type":"huge_fake_crate","x":600,"y":318,"data":{"has_spring":true}})"));
    auto* h = w->first<huge_fake_crate>();
    ASSERT_TRUE(h);
    w->frame();
    ASSERT_EQ(w->count<big_spring>(), 3);
    std::vector<double> xs;
    for (big_spring* s : w->all<big_spring>()) {
        EXPECT_FALSE(s->can_hit_big_boy);
        EXPECT_DOUBLE_EQ(s->y, h->y - s->sprite_height());
        xs.push_back(s->x - h->x);
    }
    // The order in which the world lists the springs does not matter once the offsets are sorted.
    std::sort(xs.begin(), xs.end());
    const double sw = w->first<big_spring>()->sprite_width();
    // Across the crate's 128 px, the outer springs stand 8 px in from each edge and the middle one
    // is centred on 64.
    EXPECT_EQ(xs, (std::vector<double>{8, 64 - sw / 2, 128 - (sw + 8)}));
    // Upward speed is negative, so zero or more means its own springs have not thrown it.
    EXPECT_GE(h->vspeed, 0);
    // This spring keeps its default can_hit_big_boy and is placed within the crate, so the next
    // frame throws it upward.
    place<big_spring>(h->x + 40, h->y + 100);
    w->frame();
    EXPECT_NEAR(h->vspeed, -132 * sa, 1e-9);
}

} // namespace
} // namespace objects_test
