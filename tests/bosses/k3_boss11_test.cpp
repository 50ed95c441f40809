// The hot-dog cart of the third game: a crate costs a hit only while it is not hurt (before the fight
// too), and is smashed either way; a hit sends it to the other side, where the other set of buttons
// rises, and a missed crate raises that set too; the shot beat skips a hurt cart; its sausage stops only
// against a tile and is removed once out of the room; a button keeps the side set its level data gives.
#include "frame_fixture.h"

#include "bosses/boss11.h"
#include "bosses/boss_boundaries.h"
#include "bosses/boss_button.h"
#include "shared/crate_kinds.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"

namespace {

using namespace boss_test;

class K3Boss11Test : public BossTest {
  protected:
    boss11* boss = nullptr;
    void arena() {
        load("Level110", test::floor_rows(30, 17, 3),
             placed("boss_boundary_left", -96, 0) + "," + placed("boss_boundary_right", 880, 0) + "," +
                 placed("boss_button", 320, 416, R"({"boss":11,"button_number":1,"left":true})") + "," +
                 placed("boss_button", 576, 416, R"({"boss":11,"button_number":2,"hide":true})"));
        boss = w->create_on_layer<boss11>(64, 14 * 32 - 128, "Instances");
    }
    void crate_on_boss() {
        w->create_on_layer<big_crate>(boss->x + 60, boss->y + 10, "Instances");
        frames(1);
    }
};

TEST_F(K3Boss11Test, ACrateCostsAHitOnlyWhileNotHurtAndIsSmashedEitherWay) {
    arena();
    frames(1);
    EXPECT_EQ(boss->boss_health, 3);
    crate_on_boss(); // before the fight: it counts
    EXPECT_EQ(boss->boss_health, 2);
    EXPECT_EQ(count<big_crate>(), 0);
    crate_on_boss();
    EXPECT_EQ(boss->boss_health, 2) << "hurt: smashed without effect";
    EXPECT_EQ(count<big_crate>(), 0);
}

TEST_F(K3Boss11Test, AfterAHitItComesInOnTheOtherSideAndTheOtherSetRises) {
    arena();
    frames(1);
    boss_button* right_set = nullptr;
    for (boss_button* b : w->all<boss_button>())
        if (!b->left) right_set = b;
    ASSERT_NE(right_set, nullptr);
    EXPECT_EQ(count<boss_button>(), 2);
    int left_set = 0;
    for (boss_button* b : w->all<boss_button>())
        left_set += b->left;
    EXPECT_EQ(left_set, 1) << "the level data's side is kept at creation";
    EXPECT_TRUE(right_set->hide);
    crate_on_boss();
    frames(107);
    EXPECT_TRUE(boss->hurt) << "hurt for 108 steps";
    frames(2);
    EXPECT_FALSE(boss->hurt);
    EXPECT_TRUE(boss->left);
    EXPECT_NEAR(boss->x, 880 - 160, 1);
    frames(25);
    EXPECT_FALSE(right_set->hide) << "risen and re-armed";
}

TEST_F(K3Boss11Test, ASausageThatMeetsNoTileIsRemovedOutsideTheRoom) {
    arena();
    auto* s = w->create_on_layer<big_sausage>(900, 100, "FrontTop");
    s->hspeed = 32 * speed_unit;
    frames(120);
    EXPECT_EQ(count<big_sausage>(), 0);
    EXPECT_TRUE(rt::type_of<big_sausage>().is_a(rt::type_of<hazards>()));
}

// A missed crate is smashed by the zone and brings back the sunk buttons of the set the cart is not on;
// the barriers stay where they are.
TEST_F(K3Boss11Test, AMissedCrateRaisesTheOtherSetAndMovesNoBarrier) {
    arena();
    auto* zone = w->create_on_layer<boss11_crate_destroy>(600, 300, "Instances");
    auto* barrier = w->create_on_layer<boss11_barrier>(400, 100, "Instances");
    frames(1);
    boss_button* left_set = nullptr;
    for (boss_button* b : w->all<boss_button>())
        if (b->left) left_set = b;
    ASSERT_NE(left_set, nullptr);
    left_set->hide = true; // fired and sunk
    w->create_on_layer<big_crate>(zone->x + 10, zone->y, "Instances");
    frames(1);
    EXPECT_EQ(count<big_crate>(), 0);
    EXPECT_EQ(left_set->alarm[boss_button::al_rearm], 24) << "rising, re-armed 24 steps later";
    EXPECT_EQ(barrier->x, 400);
}

// The shot comes every 240 steps from the fight's start: a leap, then the sausage; a beat that finds the
// cart hurt is skipped, and the next beat still comes 240 steps later.
TEST_F(K3Boss11Test, TheShotBeatSkipsAHurtCartAndCarriesOn) {
    arena();
    frames(1);
    boss->user_event(boss_frame::ev_start_boss_fight);
    frames(12 + 240);
    EXPECT_EQ(boss->sprite_index, boss->pics.leap_right);
    frames_until([&] { return count<big_sausage>() > 0; }, 60);
    ASSERT_EQ(count<big_sausage>(), 1);
    EXPECT_GT(w->first<big_sausage>()->hspeed, 0) << "from the left spot, to the right";
    frames_until([&] { return boss->alarm[boss11::al_shot] == 1; }, 300);
    boss->hurt = true;
    frames(1);
    EXPECT_NE(boss->sprite_index, boss->pics.leap_right) << "skipped while hurt";
    EXPECT_EQ(boss->alarm[boss11::al_shot], 240);
}

} // namespace
