// The shooters' fixture room played headless by its input script: the hero springs over a corn, runs
// under a hotdog's sausage at the top of its hop and dies at the chocolate, whose block rises as he comes
// near. (kibbet4_headless plays the same room and script for PNG frames.)
#include "enemies/shooters.h"
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

TEST(ShooterFixtureRoom, TheHeroSpringsOverACornRunsUnderASausageAndDiesAtTheChocolate) {
    test::Replay r = test::fixture_room_replay("Level12", "tests/enemies/shooter_fixture_room.json",
                                               "tests/enemies/shooter_fixture_room.txt", 400);
    long frame = 0, sprang_over_corn = 0, passed_sausage = 0, died = 0;
    bool chocolate_shooting_at_death = false;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        const kibbet* k = test::first_live<kibbet>(w);
        const corn* c = test::first_live<corn>(w);
        const cheeky_chocolate* ch = test::first_live<cheeky_chocolate>(w);
        if (!k || !c || !ch) return false;
        if (!sprang_over_corn && k->springing && k->bbox_left() > c->bbox_right()) sprang_over_corn = frame;
        for (const hotdog_sausage* s : w.all<hotdog_sausage>())
            if (!passed_sausage && !k->dead && k->bbox_left() > s->bbox_right() && s->x > 600)
                passed_sausage = frame;
        if (!died && k->dead) {
            died = frame;
            chocolate_shooting_at_death = ch->shooting;
        }
        return false;
    };
    test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    EXPECT_GT(sprang_over_corn, 0) << "over the corn on the spring";
    EXPECT_GT(passed_sausage, sprang_over_corn) << "under a sausage, alive";
    EXPECT_GT(died, passed_sausage);
    EXPECT_TRUE(chocolate_shooting_at_death) << "the block rose as he came near";
}

} // namespace
