// Level2's vine pit: a hero who lets go of the first vine too early drops into the pit, and its right
// wall has a step one tile below the top: a double jump, even one of short presses, lands on the step,
// and a jump from there climbs out; a single jump leaves him in the pit. Played from the golden replay's
// start, as far as the vine.
#include "player/hero.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Level2Pit, ADoubleJumpReachesTheStepAndASingleJumpDoesNot) {
    // Let go of the vine at the bottom of its swing, run right along the pit floor to the wall, jump
    // there, and jump again a moment later.
    const std::string drop = "575 press space\n580 release space\n600 press right\n";
    const std::string again = "770 press space\n782 release space\n";
    const struct {
        const char* what;
        std::string jumps;
        bool out;
    } cases[] = {
        {"short double jump", "700 press space\n705 release space\n709 press space\n714 release space\n",
         true},
        {"single jump", "700 press space\n712 release space\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Replay r;
        r.room = "Level2";
        r.after_start_up = true;
        r.draw = false;
        r.frames = 840;
        r.script = test::golden_script_before("Level2", 500) + drop + c.jumps + again + "840 release right\n";
        bool fell_in = false;
        r.after_frame = [&fell_in](rt::World& w) {
            if (const rt::Entity* k = world_hero(w); k && k->x > 1000 && k->x < 1150 && k->y > 450)
                fell_in = true; // on the pit floor
            return false;
        };
        test::ReplayResult res = test::run_replay(r);
        ASSERT_TRUE(res.entered);
        EXPECT_TRUE(fell_in) << "the early release drops him into the pit";
        const rt::Entity* k = world_hero(*res.world);
        ASSERT_NE(k, nullptr);
        EXPECT_FALSE(hero_dead(*k));
        EXPECT_EQ(k->x > 1248 && k->y < 384, c.out) << "hero at " << k->x << "," << k->y;
    }
}

} // namespace
