// The glass of the first game: every landing thuds, its first one included; before the fight its turn
// toward the hero changes only its facing (it never slides off its place); a touch of the spikes knocks
// it up and costs a hit, a landing on spikes still out costs another at once; the defeat on its floor
// line: white, then 6 steps later forty pieces and a key that does not rise.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss4.h"
#include "bosses/boss4_pieces.h"
#include "level/key.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 8 * 32;

class K1Boss4Test : public BossTest {
  protected:
    boss4* boss = nullptr;
    void arena() {
        load("ArenaBoss4", test::floor_rows(30, 10, 2),
             placed("boss_boundary_left", 32, floor_top - 32) + "," +
                 placed("boss_boundary_right", 32 + 800, floor_top - 32));
        boss = w->create_on_layer<boss4>(400, floor_top - 95, "Instances");
    }
};

TEST_F(K1Boss4Test, BeforeTheFightATurnTowardTheHeroLeavesItWhereItStands) {
    arena();
    hero_at(700, floor_top);
    const double x0 = boss->x;
    const int n = frames_until([&] { return !boss->face_left; }, 120);
    ASSERT_LT(n, 120) << "it turns within its 108-step round";
    frames(20);
    EXPECT_FALSE(boss->go);
    EXPECT_EQ(boss->hspeed, 0);
    EXPECT_EQ(boss->x, x0);
    EXPECT_EQ(boss->sprite_index, boss->hop_right);
}

TEST_F(K1Boss4Test, EveryLandingThudsAndTheSpikesKnockItUp) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        EXPECT_EQ(boss->boss_health, hard ? 5 : 4);
        EXPECT_NEAR(boss->walk_speed, hard ? 11 : 10, 1e-9);
        boss->go = true;
        frames(1);
        EXPECT_EQ(played("big_thud"), 1) << "the fight's first step is a landing too";
        // Spikes all along its floor: the hop that follows the landing cannot take it off them.
        std::vector<frame_fixture_spikes*> spikes;
        for (double sx = 64; sx < 900; sx += 32)
            spikes.push_back(w->create_on_layer<frame_fixture_spikes>(sx, floor_top - 32, "Instances"));
        frames(1);
        EXPECT_EQ(boss->boss_health, hard ? 4 : 3);
        EXPECT_LT(boss->vspeed, 0) << "knocked up";
        EXPECT_NEAR(boss->walk_speed, (hard ? 11 : 10) * 1.15, 1e-9);
        const int before = boss->boss_health;
        const int n = frames_until([&] { return boss->boss_health < before; }, 200);
        ASSERT_LT(n, 200) << "landing back on spikes still out hits it again";
        EXPECT_EQ(boss->y, boss->starting_y) << "on the step of its landing";
    }
}

TEST_F(K1Boss4Test, BackOnItsFloorLineDeadItShattersIntoFortyPiecesAndTheKey) {
    arena();
    boss->go = true;
    boss->boss_health = 1;
    frames(8); // in the air, its hop under way
    auto* s = w->create_on_layer<frame_fixture_spikes>(boss->x + 20, boss->y + 60, "Instances");
    frames(1);
    s->destroy();
    EXPECT_TRUE(boss->dead);
    frames_until([&] { return boss->dead_on_ground; }, 200);
    EXPECT_TRUE(boss->flash_white) << "white on its floor line";
    const double kx = boss->x + boss->sprite_width() / 2 - 16, ky = boss->y + boss->sprite_height() / 2 - 16;
    frames(6);
    EXPECT_EQ(count<boss4>(), 0);
    EXPECT_EQ(count<boss4_drop>(), 20);
    EXPECT_EQ(count<boss4_shard>(), 20);
    EXPECT_EQ(played("glass_smash"), 1);
    ASSERT_EQ(count<key>(), 1);
    frames(30);
    EXPECT_EQ(w->first<key>()->x, kx);
    EXPECT_EQ(w->first<key>()->y, ky) << "the key does not rise";
}

} // namespace
