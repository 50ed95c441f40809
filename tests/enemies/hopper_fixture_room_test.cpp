// The hoppers' fixture room played headless by its input script: the hero springs over a fries hopping on
// a conveyor, jumps (and the old ice block on the ledge jumps with him), waits for the pizza punk to leap,
// runs under it and dies walking into the loaf's row. The ice cream and the donut play on the ledges.
// (kibbet4_headless plays the same room and script for PNG frames.)
#include "enemies/hoppers.h"
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(HopperFixtureRoom, TheHeroSpringsOverAFriesRunsUnderAPunkAndDiesOnTheLoaf) {
    test::Replay r = test::fixture_room_replay("Level12", "tests/enemies/hopper_fixture_room.json",
                                               "tests/enemies/hopper_fixture_room.txt", 520);
    long frame = 0, sprang_over_fries = 0, old_block_jumped = 0, past_punk = 0, died = 0;
    bool killed_by_bread = false;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        const kibbet* k = w.first<kibbet>();
        const freaky_fries* f = w.first<freaky_fries>();
        const pizza_punk* p = w.first<pizza_punk>();
        const iceblock_old* b = w.first<iceblock_old>();
        if (!k || !f || !p || !b) return false;
        if (!sprang_over_fries && k->springing && k->bbox_left() > f->bbox_right()) sprang_over_fries = frame;
        if (!old_block_jumped && b->y < b->start_y) old_block_jumped = frame;
        if (!past_punk && !k->dead && k->bbox_left() > p->bbox_right()) past_punk = frame;
        if (!died && k->dead) {
            died = frame;
            for (const bread* piece : w.all<lazy_loaf>())
                killed_by_bread |= std::abs(piece->x - k->x) < 64;
            for (const bread* piece : w.all<lazy_loaf_slice>())
                killed_by_bread |= std::abs(piece->x - k->x) < 64;
        }
        return false;
    };
    test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    EXPECT_GT(sprang_over_fries, 0) << "over the fries on the spring";
    EXPECT_GT(old_block_jumped, 270) << "the old ice block jumps when the hero does";
    EXPECT_LT(old_block_jumped, 290);
    EXPECT_GT(past_punk, 0) << "under the punk while it is up";
    EXPECT_GT(died, past_punk);
    EXPECT_TRUE(killed_by_bread);
}

} // namespace
