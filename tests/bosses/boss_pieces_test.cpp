// The pieces the bosses borrow: glass drops splash where they first land; glass shards bounce until their
// time is up and then splat, and splat at once against a wall.
#include "bosses/boss4_pieces.h"
#include "enemies/enemies_fixture.h"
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
        EXPECT_GE(d->gravity_speed, 28);
        EXPECT_LE(d->gravity_speed, 48);
        double fastest = 0;
        const int n = frames_until([&] {
            if (!w->exists(d)) return true;
            fastest = std::max(fastest, d->vspeed);
            return false;
        });
        EXPECT_LT(n, 600);
        EXPECT_NEAR(fastest, d->gravity_speed * speed_unit, 1e-9) << "seed " << seed;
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

} // namespace
} // namespace enemies_test
