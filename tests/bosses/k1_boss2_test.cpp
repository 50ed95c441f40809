// The blob of the first game: its silent first landing and the hop 6 steps after every landing, four hits
// in either mode with hops 1.3 times longer after each, no second hit while hurt, and the defeat: back on
// its floor line it becomes its springy corpse, which drops the key 18.6 steps later.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss2.h"
#include "bosses/boss_corpses.h"
#include "level/key.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 8 * 32;

class K1Boss2Test : public BossTest {
  protected:
    boss2* boss = nullptr;
    void arena() {
        global.boss_dialog_read[2] = true;
        load("ArenaBoss2", test::floor_rows(30, 10, 2),
             placed("boss_boundary_left", 32, floor_top - 32) + "," +
                 placed("boss_boundary_right", 32 + 800, floor_top - 32));
        boss = w->create_on_layer<boss2>(400, floor_top - 95, "Instances");
        boss->go = true; // the fight runs
    }
    // A hazard on the boss for one step.
    void hit() {
        auto* s = w->create_on_layer<frame_fixture_spikes>(boss->x + 40, boss->y + 60, "Instances");
        frames(1);
        s->destroy();
    }
};

TEST_F(K1Boss2Test, TheFirstLandingIsSilentAndEveryLandingHopsSixStepsLater) {
    arena();
    frames(1);
    EXPECT_TRUE(boss->on_ground);
    EXPECT_EQ(played("big_thud"), 0) << "the fight's first step";
    frames(5);
    EXPECT_TRUE(boss->on_ground);
    frames(1);
    EXPECT_FALSE(boss->on_ground) << "the hop";
    EXPECT_LT(boss->vspeed, 0);
    EXPECT_LT(boss->hspeed, 0) << "toward its facing";
    const int n = frames_until([&] { return boss->on_ground; }, 200);
    ASSERT_LT(n, 200);
    EXPECT_EQ(played("big_thud"), 1) << "every later landing thuds";
}

TEST_F(K1Boss2Test, FourHitsInEitherModeEachMakingTheHopsLonger) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        frames(1);
        EXPECT_EQ(boss->boss_health, 4);
        const double start = hard ? 18 : 12;
        EXPECT_NEAR(boss->walk_speed, start, 1e-9);
        hit();
        EXPECT_EQ(boss->boss_health, 3);
        EXPECT_NEAR(boss->walk_speed, start * 1.3, 1e-9);
        EXPECT_TRUE(boss->no_gravity) << "it hangs where it was hit";
        hit();
        EXPECT_EQ(boss->boss_health, 3) << "a hit while hurt costs nothing";
        for (int i = 0; i < 3; ++i) {
            frames_until([&] { return !boss->hurt; }, 300);
            hit();
        }
        EXPECT_TRUE(boss->dead);
        const int n = frames_until([&] { return count<boss2_dead>() > 0; }, 300);
        ASSERT_LT(n, 300) << "back on its floor line it becomes its corpse";
        EXPECT_EQ(count<boss2>(), 0);
        EXPECT_EQ(count<key>(), 0);
        frames(19);
        EXPECT_EQ(count<key>(), 1) << "the corpse drops the key 18.6 steps after its creation";
    }
}

// The talk: five paragraphs from the hero, or the two of the screech exchange in possum mode; the fight
// starts 12 steps after it closes.
TEST_F(K1Boss2Test, ItTalksOnceInItsGamesFormsAndFightsTwelveStepsAfterTheClose) {
    for (const bool possum : {false, true}) {
        SCOPED_TRACE(possum ? "possum" : "normal");
        fresh();
        global.possum_mode = possum;
        load("ArenaBoss2", test::floor_rows(30, 10, 2),
             placed("boss_boundary_left", 32, floor_top - 32) + "," +
                 placed("boss_boundary_right", 32 + 800, floor_top - 32));
        boss = w->create_on_layer<boss2>(400, floor_top - 95, "Instances");
        hero_at(200, floor_top);
        frames_until([&] { return w->first<dialog_box>() != nullptr; }, 200);
        dialog_box* box = w->first<dialog_box>();
        ASSERT_NE(box, nullptr);
        int paragraphs = 1;
        const std::string& text = box->dialog_text; // the box's text ends with a "|"
        for (char ch : text.substr(0, text.find_last_not_of('|') + 1))
            paragraphs += ch == '|';
        EXPECT_EQ(paragraphs, possum ? 2 : 5);
        EXPECT_EQ(box->character_1, possum ? "baby6" : "kibbet");
        EXPECT_EQ(box->character_2, "boss2");
        const long closed = read_dialog();
        frames_until([&] { return boss->go; }, 60);
        EXPECT_EQ(w->frame_number() - closed, 12);
        EXPECT_TRUE(global.boss_dialog_read[2]);
    }
}

} // namespace
