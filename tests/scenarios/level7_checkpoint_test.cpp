// Level7's ride ends about halfway, on solid ground beside the checkpoint: a hero who dies on foot after
// the ride starts again there, on foot, not back at the start before the ride.
#include "player/hero.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Level7Checkpoint, ADeathAfterTheRideStartsAgainOnFootAtTheCheckpoint) {
    // The golden replay up to the column after the checkpoint, then running on into the saw below it.
    test::Replay r;
    r.room = "Level7";
    r.after_start_up = true;
    r.draw = false;
    r.frames = 2000;
    r.script = test::golden_script_before("Level7", 1732);
    int deaths = 0;
    bool was_dead = false;
    r.after_frame = [&](rt::World& w) {
        const rt::Entity* k = test::first_live(w, hero_type());
        if (k && hero_dead(*k) && !was_dead) ++deaths;
        was_dead = k && hero_dead(*k);
        return false;
    };
    const test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(res.room_changes.size(), 1u) << "one restart";
    EXPECT_EQ(res.rooms.back(), "Level7");
    const rt::Entity* k = world_hero(*res.world);
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(hero_dead(*k));
    EXPECT_FALSE(hero_riding(*k));
    EXPECT_GT(k->x, 2900) << "past the ride, by the checkpoint";
    EXPECT_LT(k->x, 3100);
}

} // namespace
