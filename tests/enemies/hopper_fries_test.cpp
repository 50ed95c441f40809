// The fries: hops along a ledge and turns at its ends, hops straight up on a conveyor, hops on the spot
// when boxed in on both sides, sleeps until the hero comes near, and is squashed by a falling huge crate.
#include "enemies_fixture.h"

#include "enemies/hoppers.h"
#include "player/hero.h"
#include "shared/crate_kinds.h"
#include "shell/snooze_z.h"

namespace enemies_test {
namespace {

// 20 x 10 tiles: a ledge in row 6 from column 2 to 11 (x 64 to 383, top y 192), a floor in row 9.
std::vector<std::string> ledge_rows() {
    std::vector<std::string> rows(10, empty_row(20));
    rows[6] = "..##########........";
    rows[9] = std::string(20, '#');
    return rows;
}

class Fries : public EnemiesTest {
  protected:
    // A fries standing with its box bottom on `floor_top` - 1.
    freaky_fries* fries(double x, double floor_top, const std::string& data = "{}",
                        std::vector<std::string> rows = ledge_rows()) {
        load("Level12", rows, placed("freaky_fries", x, floor_top - 40, data));
        return w->first<freaky_fries>();
    }
};

TEST_F(Fries, HopsAlongTheLedgeTurningAtBothEndsWithoutFallingOff) {
    freaky_fries* f = fries(200, 192);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->hopping) << "a waking fries hops at once";
    const double y0 = f->start_y;
    int lo = f->bbox_left(), hi = f->bbox_right(), turns = 0;
    bool facing = f->left;
    for (int i = 0; i < 2400; ++i) {
        w->frame();
        ASSERT_LE(f->y, y0) << "never below its ground";
        lo = std::min(lo, f->bbox_left());
        hi = std::max(hi, f->bbox_right());
        if (f->left != facing) ++turns, facing = f->left;
    }
    EXPECT_GE(turns, 2);
    EXPECT_GE(lo, 64 - 16);
    EXPECT_LE(hi, 383 + 16);
    EXPECT_GT(played("thud"), 10);
}

TEST_F(Fries, OnAConveyorItHopsStraightUpAndNeverTurns) {
    freaky_fries* f = fries(300, 192, R"({"conveyor":true})");
    const double x0 = f->x;
    bool rose = false;
    for (int i = 0; i < 600; ++i) {
        w->frame();
        ASSERT_EQ(f->x, x0);
        ASSERT_FALSE(f->left);
        rose = rose || f->y < f->start_y - 8;
    }
    EXPECT_TRUE(rose);
}

TEST_F(Fries, BoxedInOnBothSidesItHopsOnTheSpotInsteadOfTurningEveryFrame) {
    // A one-tile pit in row 5 between wall tiles at columns 4 and 6, floored at row 6.
    std::vector<std::string> rows(10, empty_row(20));
    rows[5][4] = rows[5][6] = '#';
    rows[6] = std::string(20, '#');
    freaky_fries* f = fries(5 * 32, 192, "{}", rows);
    w->audio().clear_calls();
    const double x0 = f->x;
    int hops = 0;
    bool was_up = false;
    for (int i = 0; i < 300; ++i) {
        w->frame();
        ASSERT_EQ(f->x, x0);
        const bool up = f->y < f->start_y - 4;
        if (up && !was_up) ++hops;
        was_up = up;
    }
    EXPECT_GE(hops, 3) << "it keeps hopping";
    EXPECT_LE(played("thud"), hops + 1) << "one thud a landing, not one a frame";
}

TEST_F(Fries, ASleeperWakesOnlyWhenTheHeroIsNearAndInItsHeightBandThenHopsLeft) {
    std::vector<std::string> rows(12, empty_row(30));
    rows[11] = std::string(30, '#');
    freaky_fries* f = fries(600, 352, R"({"sleeping":true})", rows);
    rt::Entity* k = hero_entity_at(200, 352);
    w->run_frames(200);
    EXPECT_FALSE(f->charging) << "the hero is far off";
    EXPECT_GT(w->count<snooze_z>(), 0);
    EXPECT_GT(played("snore"), 0);
    // Near, to its left... then to its right: it wakes and starts its first hop to the left all the same.
    k->x = f->x + 120;
    frames_until([&] { return f->charging; }, 12);
    ASSERT_TRUE(f->charging);
    EXPECT_NE(f->exclamation.get(), nullptr);
    EXPECT_EQ(w->count<snooze_z>(), 0) << "its wake-up clears the Zs";
    EXPECT_EQ(played("boss_voice_e_high"), 1);
    k->x = 100; // out of the way
    frames_until([&] { return f->hspeed != 0; }, 200);
    EXPECT_LT(f->hspeed, 0);
    EXPECT_EQ(f->exclamation.get(), nullptr) << "the mark is gone 18 frames after the wake-up";
}

TEST_F(Fries, AFallingHugeCrateSquashesItAndItSplatsTwentyFourFramesAfterLanding) {
    freaky_fries* f = fries(200, 192, R"({"conveyor":true})");
    frames_until([&] { return f->on_ground && !f->hopping; }, 100);
    auto* crate = place<huge_crate>(f->x, f->y - 8);
    crate->vspeed = 3;
    w->frame();
    EXPECT_TRUE(f->squashed);
    crate->destroy();
    frames_until([&] { return f->sprite_index == rt::sprites().find("freaky_fries_squashed"); }, 120);
    EXPECT_EQ(played("crumble"), 1);
    const int n = frames_until([&] { return !w->exists(f); }, 60);
    EXPECT_EQ(n, 24);
    EXPECT_EQ(played("splat"), 1);
}

TEST_F(Fries, TheHeroDiesRunningIntoAHoppingFries) {
    std::vector<std::string> rows(12, empty_row(30));
    rows[11] = std::string(30, '#');
    freaky_fries* f = fries(500, 352, R"({"conveyor":true})", rows);
    rt::Entity* k = hero_entity_at(200, 352);
    hold(rt::Key::Right);
    frames_until([&] { return hero_dead(*k); }, 300);
    EXPECT_TRUE(hero_dead(*k));
    EXPECT_TRUE(w->exists(f)) << "the hero never hurts it";
}

} // namespace
} // namespace enemies_test
