// The burglar of the first game: his defeat on landing (the rising key, the corpse raised 12 px, his four
// pieces and which shoe falls behind), the pieces' fall and blinking, the corpse's spring, and his arena,
// which keeps its hazards in the pits where his throw comes back down.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss1.h"
#include "bosses/boss_corpses.h"
#include "level/key.h"
#include "player/hero.h"
#include "shared/button_block.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "support/replay.h"

#include <cmath>

namespace {

using namespace boss_test;

constexpr double floor_top = 8 * 32;

class K1Boss1Test : public BossTest {
  protected:
    boss1* boss = nullptr;
    void arena() {
        global.boss_dialog_read[1] = true;
        load("ArenaBoss1", test::floor_rows(30, 10, 2));
        boss = w->create_on_layer<boss1>(300, floor_top - 71, "Instances");
    }
    // His last hit, taken in a pit: the pit is where the walker's gravity holds.
    void last_hit_in_pit() {
        boss->go = true;
        boss->fall = true;
        boss->boss_health = 1;
        w->create_on_layer<frame_fixture_spikes>(boss->x + 16, boss->y + 16, "Instances");
        frames(1);
        for (frame_fixture_spikes* s : w->all<frame_fixture_spikes>().to_vector())
            s->destroy();
    }
};

TEST_F(K1Boss1Test, HealthByModeAndTheLastHitThrowsHimUpToLandDead) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        frames(1);
        EXPECT_EQ(boss->boss_health, hard ? 5 : 3);
        EXPECT_NEAR(boss->walk_speed, 12, 1e-9) << "hard mode walks no faster";
    }
    fresh();
    arena();
    frames(1);
    const double x0 = boss->x;
    last_hit_in_pit();
    EXPECT_TRUE(boss->dead);
    EXPECT_NEAR(boss->gravity_speed, 24 * speed_unit, 1e-9);
    EXPECT_LT(boss->vspeed, 0) << "thrown up";
    EXPECT_EQ(played("boss_hurt"), 1);
    const int landed = frames_until([&] { return count<boss1>() == 0; }, 600);
    ASSERT_LT(landed, 600) << "he comes back down";
    ASSERT_EQ(count<boss1_dead>(), 1);
    const boss1_dead* corpse = w->first<boss1_dead>();
    EXPECT_EQ(corpse->sprite_index, rt::sprites().find("boss1_dead_left"));
    EXPECT_NEAR(corpse->x, x0, 1e-9);
    EXPECT_EQ(count<key>(), 1) << "the rising key";
    EXPECT_EQ(count<boss1_glasses>(), 4) << "glasses, hat and two shoes";
    EXPECT_EQ(count<boss1_hat>(), 1);
    EXPECT_EQ(count<boss1_shoe>(), 2);
    auto shoes = w->all<boss1_shoe>().to_vector();
    EXPECT_EQ(shoes[0]->depth, corpse->depth + 1) << "facing left, the first shoe falls behind the corpse";
    EXPECT_EQ(shoes[0]->sprite_index, rt::sprites().find("boss1_shoe_left"));
    EXPECT_EQ(played("big_thud"), 1) << "the landing";
    frames(19);
    EXPECT_EQ(played("big_thud"), 2) << "the corpse settles 18.6 steps after its creation";
}

// The hat and the shoes have the glasses' behaviour: a capped fall, blinking from step 36, gone below view.
TEST_F(K1Boss1Test, EveryPieceFallsBlinksAndLeavesBelowTheView) {
    load("ArenaBoss1", test::floor_rows(30, 10, 2));
    global.screen_height = 540;
    const rt::TypeInfo* kinds[] = {&rt::type_of<boss1_glasses>(), &rt::type_of<boss1_hat>(),
                                   &rt::type_of<boss1_shoe>()};
    for (const rt::TypeInfo* t : kinds) {
        SCOPED_TRACE(t->name);
        rt::Entity* e = w->create_on_layer(*t, 100, 100, "FrontTop");
        e->vspeed = -80 * speed_unit;
        frames(35);
        EXPECT_TRUE(e->visible);
        EXPECT_LE(e->vspeed, 22 * speed_unit + 1e-9);
        frames(4);
        EXPECT_FALSE(e->visible) << "blinking";
        const int gone = frames_until([&] { return w->count(*t) == 0; }, 900);
        EXPECT_LT(gone, 900);
    }
}

// The corpse throws the hero up once per 12 steps; touched again while it springs, it only stops him.
TEST_F(K1Boss1Test, TheCorpseSpringsOncePerTwelveSteps) {
    load("ArenaBoss1", test::floor_rows(30, 10, 2));
    rt::Entity* k = as_entity(hero_at(600, floor_top));
    auto* corpse = w->create_on_layer<boss1_dead>(300, floor_top - 71, "Instances");
    corpse->sprite_index = rt::sprites().find("boss1_dead_right");
    k->x = corpse->x + 32;
    k->y = corpse->y + 20;
    frames(1);
    EXPECT_TRUE(corpse->springing);
    EXPECT_EQ(corpse->sprite_index, rt::sprites().find("boss1_dead_spring_right"));
    EXPECT_EQ(played("bounce"), 1);
    k->x = corpse->x + 32;
    k->y = corpse->y + 20;
    frames(1);
    EXPECT_EQ(played("bounce"), 1) << "still springing";
    k->x = 700;
    frames(12);
    EXPECT_FALSE(corpse->springing);
    EXPECT_EQ(corpse->sprite_index, rt::sprites().find("boss1_dead_right"));
}

// The arena keeps its hazards in the pits: each lies below the floor line, under a hole the boss falls
// through, so every throw he takes is one that gravity brings back.
TEST(K1Boss1Arena, EveryHazardLiesInAPitUnderItsHole) {
    test::Replay r;
    r.room = "ArenaBoss1";
    r.frames = 1;
    r.after_start_up = true;
    r.draw = false;
    test::ReplayResult result = test::run_replay(r);
    ASSERT_TRUE(result.entered);
    rt::World& w = *result.world;
    const boss1* b = w.first<boss1>();
    ASSERT_NE(b, nullptr);
    const double floor_line = b->box().bottom;
    int hazards_seen = 0;
    for (hazards* h : w.all<hazards>()) {
        ++hazards_seen;
        const rt::Box hb = h->box();
        EXPECT_GT(hb.top, floor_line) << "below the floor";
        bool under_hole = false;
        for (button_block* blk : w.all<button_block>())
            under_hole = under_hole || (blk->boss_hole_sensor && blk->x >= hb.left - 1 && blk->x <= hb.right);
        EXPECT_TRUE(under_hole);
    }
    EXPECT_GT(hazards_seen, 0);
}

} // namespace
