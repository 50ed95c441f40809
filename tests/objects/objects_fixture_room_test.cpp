// The objects' fixture room played headless by its input script from the first press: the hero walks into
// a barrel cannon and is shot across the pit, pushes a crate onto a floor button that opens the blocks
// ahead, hops over the crate, is thrown by a spring onto a ledge too high to jump, and rides a tube from
// the ledge down to its exit. (kibbet4_headless plays the same room and script for PNG frames.)
#include "player/kibbet.h"
#include "shared/button_block.h"
#include "shared/crate_kinds.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

constexpr double ledge_top = 352; // 4 tiles above the floor at 480
constexpr double tube_exit_x = 2112;

test::Replay fixture(long frames) {
    return test::fixture_room_replay("Level12", "tests/objects/objects_fixture_room.json",
                                     "tests/objects/objects_fixture_room.txt", frames);
}

// Frames at which each stage of the run was first seen (-1: never).
struct Stages {
    long across_pit = -1, blocks_open = -1, on_ledge = -1, in_tube = -1, out_of_tube = -1;
    long deaths = 0;
};

Stages play(long frames) {
    Stages s;
    test::Replay r = fixture(frames);
    long f = 0;
    bool was_dead = false;
    r.after_frame = [&](rt::World& w) {
        ++f;
        const kibbet* k = w.first<kibbet>();
        if (!k) return false;
        if (s.across_pit < 0 && k->x > 17 * 32 && k->on_ground) s.across_pit = f;
        if (s.blocks_open < 0 && w.count<button_block>() == 0) s.blocks_open = f;
        if (s.on_ledge < 0 && k->on_ground && k->y < ledge_top) s.on_ledge = f;
        if (s.in_tube < 0 && k->in_tube) s.in_tube = f;
        if (s.in_tube >= 0 && s.out_of_tube < 0 && !k->in_tube && k->on_ground) s.out_of_tube = f;
        if (k->dead && !was_dead) ++s.deaths;
        was_dead = k->dead;
        return false;
    };
    test::ReplayResult res = test::run_replay(r);
    EXPECT_TRUE(res.entered);
    return s;
}

TEST(ObjectsFixtureRoom, BarrelCrateOnButtonSpringAndTubeInTurn) {
    const Stages s = play(900);
    EXPECT_EQ(s.deaths, 0);
    ASSERT_GT(s.across_pit, 0);
    ASSERT_GT(s.blocks_open, s.across_pit);
    ASSERT_GT(s.on_ledge, s.blocks_open);
    ASSERT_GT(s.in_tube, s.on_ledge);
    EXPECT_GT(s.out_of_tube, s.in_tube);
}

TEST(ObjectsFixtureRoom, TheCrateRestsOnTheButtonAndTheTubeLeavesTheHeroPastItsExit) {
    test::ReplayResult end = test::run_replay(fixture(900));
    const kibbet* k = end.world->first<kibbet>();
    const crate* c = end.world->first<crate>();
    ASSERT_TRUE(k && c);
    EXPECT_FALSE(k->dead);
    EXPECT_TRUE(c->on_ground);
    EXPECT_GT(c->x, 960 - 32); // pushed onto the button, not past the spring
    EXPECT_LT(c->x, 1408 - 32);
    EXPECT_GT(k->x, tube_exit_x);
    EXPECT_TRUE(k->on_ground);
    EXPECT_FALSE(k->in_tube);
}

// Without the spring the ledge is out of reach: the same run with the spring taken out never gets on it.
TEST(ObjectsFixtureRoom, TheLedgeNeedsTheSpring) {
    test::Replay r = fixture(900);
    long on_ledge = -1, f = 0;
    r.after_frame = [&](rt::World& w) {
        ++f;
        if (f == 1)
            for (rt::Entity* e : w.live_entities())
                if (e->type_name() == "spring") e->destroy();
        const kibbet* k = w.first<kibbet>();
        if (k && on_ledge < 0 && k->on_ground && k->y < ledge_top) on_ledge = f;
        return false;
    };
    test::run_replay(r);
    EXPECT_EQ(on_ledge, -1);
}

} // namespace
