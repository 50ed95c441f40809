// Level31's route asks for no leap near the hero's reach, in either mode.
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

// A standing double jump clears 213 px (tests/player/core_reach.cpp): the route keeps well inside it.
TEST(Level31Route, LeapsNowhereNearTheHerosReach) {
    constexpr double standing_double_reach = 213;
    EXPECT_LT(test::widest_leap("Level31", "Level31", false), 0.9 * standing_double_reach);
    EXPECT_LT(test::widest_leap("Level31", "Level31_hard", true), 0.9 * standing_double_reach);
}

} // namespace
