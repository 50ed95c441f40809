// The pieces the bosses borrow: glass drops splash where they first land; glass shards bounce until their
// time is up and then splat, and splat at once against a wall; the crane's barrel hangs inert, falls once
// released and goes off on the hero or at the room's bottom, whatever the room's height.
#include "bosses/boss4_pieces.h"
#include "bosses/boss6_barrel.h"
#include "enemies/enemies_fixture.h"
#include "objects/explosions.h"
#include "player/kibbet.h"
#include "shared/speed_units.h"
#include "shell/puff.h"

namespace enemies_test {
namespace {

class BossPieces : public EnemiesTest {
  protected:
    // A room 20 tiles wide whose floor's top is at y = 320 (tiles 10 and 11 solid).
    void floor_room(const std::string& placed = "") { load("Level20", test::floor_rows(20, 12, 2), placed); }
};

TEST_F(BossPieces, ADropFallsUnderItsOwnCapAndSplashesOnceWhereItFirstLands) {
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        w = test::make_world(seed, false);
        SetUp();
        floor_room();
        auto* d = place<boss4_drop>(300, 100);
        d->vspeed = -60 * speed_unit;
        d->hspeed = 10 * speed_unit;
        const double cap = d->gravity_speed;
        EXPECT_GE(cap, 28);
        EXPECT_LE(cap, 48);
        double fastest = 0;
        const int n = frames_until([&] {
            if (!w->exists(d)) return true;
            fastest = std::max(fastest, d->vspeed);
            return false;
        });
        EXPECT_LT(n, 600);
        EXPECT_NEAR(fastest, cap * speed_unit, 1e-9) << "seed " << seed;
        EXPECT_EQ(played("splat"), 1);
        int splash = 0;
        for (puff* p : w->all<puff>())
            splash += p->sprite_index == rt::sprites().find("puff_drink_splash");
        EXPECT_EQ(splash, 4);
    }
}

TEST_F(BossPieces, AShardBouncesOnTheFloorUntilItsTimeIsUpAndThenSplats) {
    floor_room();
    auto* s = place<boss4_shard>(300, 200);
    EXPECT_GE(s->alarm[boss4_shard::al_times_up], 60);
    EXPECT_LE(s->alarm[boss4_shard::al_times_up], 180);
    EXPECT_EQ(s->turning_speed, 0);
    int bounces = 0;
    double last_v = 0;
    const int n = frames_until([&] {
        if (!w->exists(s)) return true;
        if (s->vspeed < 0 && last_v > 0) {
            ++bounces;
            // The bounce, then this frame's gravity.
            const double g = 2 * speed_unit * step_unit;
            EXPECT_GE(s->vspeed, -64 * speed_unit + g - 1e-9);
            EXPECT_LE(s->vspeed, -50 * speed_unit + g + 1e-9);
            EXPECT_FALSE(s->times_up);
        }
        last_v = s->vspeed;
        EXPECT_EQ(s->image_angle, 0) << "a shard never turns";
        return false;
    });
    EXPECT_LT(n, 600);
    EXPECT_GE(bounces, 1);
    EXPECT_EQ(played("glass_bounce"), bounces + 1) << "each bounce and the splat";
}

TEST_F(BossPieces, AShardThatMeetsAWallSplatsAtOnce) {
    // A wall column at tiles 12 and up; the shard flies right into it.
    auto rows = test::floor_rows(20, 12, 2);
    for (auto& r : rows)
        r[12] = '#';
    load("Level20", rows);
    auto* s = place<boss4_shard>(360, 250);
    s->hspeed = 24 * speed_unit;
    s->vspeed = -10 * speed_unit;
    const int n = frames_until([&] { return !w->exists(s); });
    EXPECT_LT(n, 15);
    EXPECT_EQ(played("glass_bounce"), 1);
}

TEST_F(BossPieces, AHangingBarrelIgnoresTheHeroAndTheRoomsBottom) {
    floor_room();
    kibbet* k = hero_at(300, 320);
    auto* hung = place<boss6_barrel>(k->x - 29, k->y - 40);
    auto* low = place<boss6_barrel>(500, 330);
    w->run_frames(30);
    EXPECT_FALSE(hung->flash_white);
    EXPECT_FALSE(low->flash_white);
    EXPECT_EQ(hung->vspeed, 0);
    EXPECT_EQ(count<explosion>(), 0);
}

TEST_F(BossPieces, AReleasedBarrelReachesFullSpeedInItsSecondFrameAndPassesThroughTiles) {
    floor_room();
    auto* b = place<boss6_barrel>(100, 100);
    b->user_event(boss6_barrel::ev_release_barrel);
    w->frame();
    EXPECT_NEAR(b->vspeed, 2 * step_unit * step_unit, 1e-9);
    w->frame();
    EXPECT_NEAR(b->vspeed, 48 * speed_unit, 1e-9);
    frames_until([&] { return b->flash_white; });
    EXPECT_GT(b->y, 320) << "the floor did not stop it";
}

struct BarrelCase {
    const char* what;
    int room_height;
    bool hero_below;
};

TEST_F(BossPieces, AFallingBarrelGoesOffOnTheHeroOrAtTheRoomsBottomAndExplodesSixFramesLater) {
    const BarrelCase cases[] = {
        {"a short room's bottom", 12 * 32, false},
        {"a tall room's bottom", 40 * 32, false},
        {"the hero", 12 * 32, true},
    };
    for (const BarrelCase& c : cases) {
        fresh();
        load("Level30", test::floor_rows(20, c.room_height / 32, 2));
        const double floor_top = c.room_height - 64;
        kibbet* k = c.hero_below ? hero_at(300, floor_top) : nullptr;
        // The barrel goes off on him but does not kill him: a death would freeze the scene.
        if (k) k->hurt = true;
        auto* b = place<boss6_barrel>(c.hero_below ? k->x - 29 : 100, 20);
        b->user_event(boss6_barrel::ev_release_barrel);
        frames_until([&] { return b->flash_white; }, 400);
        ASSERT_TRUE(b->flash_white) << c.what;
        EXPECT_EQ(b->vspeed, 0) << c.what;
        if (c.hero_below)
            EXPECT_TRUE(b->box().overlaps(k->box())) << c.what;
        else
            EXPECT_GE(b->bbox_bottom(), c.room_height - 1) << c.what;
        const double cx = b->x + b->sprite_width() / 2, cy = b->y + b->sprite_height() / 2;
        w->run_frames(5);
        EXPECT_EQ(count<explosion>(), 0) << c.what;
        w->frame();
        EXPECT_FALSE(w->exists(b)) << c.what;
        explosion* e = w->first<explosion>();
        ASSERT_NE(e, nullptr) << c.what;
        EXPECT_EQ(e->x, cx - 80) << c.what;
        EXPECT_EQ(e->y, cy - 80) << c.what;
        EXPECT_EQ(played("explosion"), 1) << c.what;
    }
}

} // namespace
} // namespace enemies_test
