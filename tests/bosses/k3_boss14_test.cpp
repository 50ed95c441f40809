// The caterpillar of the third game: the wave starts 6 steps after the fight's start at the head and 42
// steps after it at the tail, and the chain mirrors about its middle 600 steps in; the fight's start drops
// the first barrel, the sides alternate, and a barrel burst on a hurt chain still calls for the next; any
// segment takes a hit as the head does, each hit speeds the chain up; at the defeat the head's corpse
// bursts at 60 steps with the key and the segments' from 72 to 102.
#include "frame_fixture.h"

#include "bosses/boss14.h"
#include "level/key.h"
#include "shared/crate_kinds.h"

namespace {

using namespace boss_test;

class K3Boss14Test : public BossTest {
  protected:
    boss14* head = nullptr;
    boss14_crate_generator *left_gen = nullptr, *right_gen = nullptr;
    void arena(bool hard = false) {
        global.hard_mode = hard;
        load("Level140", test::floor_rows(50, 20, 2));
        head = w->create_on_layer<boss14>(384, 376, "Instances");
        left_gen = w->create_on_layer<boss14_crate_generator>(64, 32, "Instances");
        left_gen->left = true;
        right_gen = w->create_on_layer<boss14_crate_generator>(1400, 32, "Instances");
    }
    void start_fight() {
        head->user_event(boss_frame::ev_start_boss_fight);
        frames(12);
        ASSERT_TRUE(head->go);
    }
    boss14_body* segment(int i) { return head->segments[static_cast<std::size_t>(i)].get(); }
    // A barrel dropped onto a part of the chain.
    void barrel_on(const rt::Entity& part) {
        auto* c = w->create_on_layer<big_crate>(part.x + 4, part.y + 8, "Instances");
        c->boss14_barrel = true;
        frames(1);
    }
};

TEST_F(K3Boss14Test, TheWaveRunsDownTheChainAndTheChainMirrorsAboutItsMiddle) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        arena(hard);
        frames(1);
        EXPECT_DOUBLE_EQ(head->move_speed, hard ? 0.33 : 0.44);
        EXPECT_DOUBLE_EQ(segment(5)->move_speed, head->move_speed) << "the hard-mode factor applies once";
        const double start_y = head->y;
        start_fight();
        frames(5);
        EXPECT_EQ(head->y, start_y);
        frames(2);
        EXPECT_LT(head->y, start_y) << "the head rises 6 steps in";
        EXPECT_EQ(segment(5)->y, start_y);
        frames(42 - 7);
        EXPECT_LT(segment(5)->y, start_y) << "the tail 42 steps in";
        const double head_x = head->x, tail_x = segment(5)->x, middle_x = segment(2)->x;
        frames(600 - 42 + 240 + 1);
        EXPECT_DOUBLE_EQ(head->x, head_x + 432);
        EXPECT_DOUBLE_EQ(segment(5)->x, tail_x - 432);
        EXPECT_DOUBLE_EQ(segment(2)->x, middle_x);
        EXPECT_FALSE(head->left);
    }
}

TEST_F(K3Boss14Test, TheFightStartsTheSupplyAndEveryBurstOnTheChainCallsForTheNextBarrel) {
    arena();
    frames(1);
    start_fight();
    EXPECT_TRUE(head->crate_left) << "the first barrel, from the left-hand generators";
    EXPECT_GT(left_gen->alarm[0], 0);
    EXPECT_LE(right_gen->alarm[0], 0);
    frames(7);
    for (big_crate* c : w->all<big_crate>().to_vector())
        c->destroy(); // the first barrel, out of the way
    barrel_on(*segment(3));
    EXPECT_EQ(head->boss_health, 4) << "a segment takes the hit as the head does";
    EXPECT_TRUE(head->hurt);
    EXPECT_DOUBLE_EQ(head->move_speed, 0.41);
    EXPECT_DOUBLE_EQ(segment(0)->move_speed, 0.41);
    EXPECT_GT(right_gen->alarm[0], 0) << "the next barrel, from the other side";
    right_gen->alarm[0] = 0;
    barrel_on(*head);
    EXPECT_EQ(head->boss_health, 4) << "no hit while hurt";
    EXPECT_EQ(w->count<big_crate>(), 0);
    EXPECT_GT(left_gen->alarm[0], 0) << "but the burst still calls for the next barrel";
    frames(120);
    EXPECT_FALSE(head->hurt);
}

TEST_F(K3Boss14Test, TheChainBurstsFromHeadToTailAndOnlyTheHeadLeavesTheKey) {
    arena();
    frames(1);
    start_fight();
    head->boss_health = 1;
    barrel_on(*segment(0));
    EXPECT_EQ(w->count<boss14>(), 0);
    EXPECT_EQ(w->count<boss14_body>(), 0);
    ASSERT_EQ(w->count<boss14_body_dead>(), 6);
    ASSERT_EQ(w->count<boss14_dead>(), 7) << "the head's and the six segments'";
    frames(59);
    EXPECT_EQ(w->count<boss14_dead>(), 7);
    frames(1);
    EXPECT_EQ(w->count<boss14_dead>(), 6) << "the head's at 60";
    EXPECT_EQ(w->count<key>(), 1);
    frames(11);
    EXPECT_EQ(w->count<boss14_dead>(), 6);
    frames(1);
    EXPECT_EQ(w->count<boss14_dead>(), 5) << "the first segment's at 72";
    frames(30);
    EXPECT_EQ(w->count<boss14_dead>(), 0) << "the tail's at 102";
    EXPECT_EQ(w->count<key>(), 1);
    EXPECT_EQ(w->count<boss14_gibs>(), 56);
}

} // namespace
