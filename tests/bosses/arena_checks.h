#pragma once
// What a boss arena's script must leave at its end: the hero alive, the key taken, the locked block
// opened, and no restart on the way.
#include "level/key.h"
#include "level/locked_block.h"
#include "player/hero.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace boss_test {

inline void expect_won_through(const test::ReplayResult& r, const char* mode) {
    const rt::Entity* k = world_hero(*r.world);
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(hero_dead(*k)) << mode;
    EXPECT_EQ(r.world->count<key>(), 0) << mode << ": taken";
    EXPECT_EQ(r.world->count<locked_block>(), 0) << mode << ": the block opened";
    EXPECT_EQ(r.rooms.size(), 1u) << mode << ": no restart on the way";
}

} // namespace boss_test
