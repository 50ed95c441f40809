#pragma once
// What a boss arena's script must leave at its end: the hero alive, the key taken, the locked block
// opened, and no restart on the way.
#include "level/key.h"
#include "level/locked_block.h"
#include "player/kibbet.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace boss_test {

inline void expect_won_through(const test::ReplayResult& r, const char* mode) {
    kibbet* k = r.world->first<kibbet>();
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->dead) << mode;
    EXPECT_EQ(r.world->count<key>(), 0) << mode << ": taken";
    EXPECT_EQ(r.world->count<locked_block>(), 0) << mode << ": the block opened";
    EXPECT_EQ(r.rooms.size(), 1u) << mode << ": no restart on the way";
}

} // namespace boss_test
