// The Yard's rules by room name, acting in the levels themselves: Level17's right cannons keep their
// pace in hard mode, and Level19's tunnel borer bursts its bank into the room's own rubble.
#include "enemies/tunnel_borer.h"
#include "objects/cannons.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Level17's eight cannons face left from the right of each gate: in hard mode they still fire every two
// seconds, the first 0.3 or 0.5 s after the room starts, by their delays.
TEST(YardRules, Level17sCannonsKeepTheirPaceInHardMode) {
    test::Replay r = test::golden_replay("Level17");
    r.setup = test::golden_replay_hard_setup();
    r.frames = 300;
    std::vector<long> shots; // frames in which the first cannon's muzzle held a new ball
    long frame = 0;
    int cannons = 0;
    std::set<int> seen;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        cannons = 0;
        for (cannon_right* c : w.all<cannon_right>()) {
            ++cannons;
            EXPECT_DOUBLE_EQ(c->frequency, 2);
        }
        // A new ball at the first cannon's muzzle is its shot.
        const cannon_right* first = w.first<cannon_right>();
        for (const cannon_ball* b : w.all<cannon_ball>())
            if (first && seen.insert(b->id()).second && std::abs(b->y - (first->y + 32)) < 8 &&
                std::abs(b->x - (first->x + 32)) < 16)
                shots.push_back(frame);
        return false;
    };
    ASSERT_TRUE(test::run_replay(r).entered);
    EXPECT_EQ(cannons, 8);
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(shots[1] - shots[0], 120);
}

// The borer of Level19 bursts out of its bank at the first trigger: the rubble takes the Yard's set.
TEST(YardRules, Level19sBorerBurstsItsBankIntoTheYardsRubble) {
    test::Replay r = test::golden_replay("Level19");
    r.frames = 300;
    int pieces = 0, yard_pieces = 0;
    r.after_frame = [&](rt::World& w) {
        const tunnelborer_right* m = w.first<tunnelborer_right>();
        if (!m || !m->smashed) return false;
        for (const daikon_debris* d : w.all<daikon_debris>()) {
            const std::string name = rt::sprites().get(d->sprite_index).name;
            ++pieces;
            yard_pieces +=
                name == "daikon_rubble1a" || name == "daikon_rubble2a" || name == "daikon_rubble3a";
        }
        return true;
    };
    ASSERT_TRUE(test::run_replay(r).entered);
    EXPECT_EQ(pieces, 120);
    EXPECT_EQ(yard_pieces, pieces);
}

} // namespace
