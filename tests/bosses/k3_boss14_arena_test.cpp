// The caterpillar's arena behind its key's peek: the key's touch turns the camera to zone 2 and looks at
// (1408, 896), where the way out lies: a tunnel whose gate the same key opens, leading to daylight. The
// fight before it is not touched by that part of the room.
#include "arena_replay.h"

#include "enemies/enemy_toolkit.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/camera.h"
#include "shell/global.h"

#include <gtest/gtest.h>

namespace {

using namespace boss_test;

TEST(K3Boss14Arena, TheKeysPeekLooksAtTheWayOutThatTheKeyOpens) {
    const ArenaRun a{"Level140", "boss14", "boss14_dead", false, 5, 0, 4196, 11, "Sky"};
    Watch seen;
    bool peeked = false, gate_shut_before = false;
    long touched = -1, frame = 0;
    test::Replay r = arena_replay(a, read_text(replay_name(a)), a.frames, seen);
    const auto watch = r.after_frame;
    r.after_frame = [&](rt::World& w) {
        const bool stop = watch(w);
        ++frame;
        int gate = 0;
        for (locked_block* b : w.all<locked_block>())
            gate += b->y > 800;
        if (touched < 0 && w.count<key>() == 0 && seen.key_seen) touched = frame;
        if (touched < 0) gate_shut_before = gate == 3;
        // 150 steps after the touch the peek has arrived and the gate has opened, block by block.
        if (touched > 0 && frame == touched + 150) {
            const camera* c = w.first<camera>();
            EXPECT_TRUE(c && c->camera_number == 2);
            EXPECT_LT(global.camerax, 1408);
            EXPECT_GT(global.camerax + global.screen_width, 1408);
            EXPECT_LT(global.cameray, 896);
            EXPECT_GT(global.cameray + global.screen_height, 896);
            EXPECT_FALSE(enemy::solid(enemy::collision_layer(), 1408, 896)) << "the tunnel, not the ground";
            EXPECT_EQ(gate, 0) << "the way out is open";
            peeked = true;
        }
        return stop;
    };
    test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    EXPECT_TRUE(gate_shut_before) << "the gate stays shut through the fight";
    EXPECT_TRUE(peeked);
    EXPECT_EQ(seen.hits, 5);
}

} // namespace
