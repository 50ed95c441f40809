// The objects' fixture room played headless by its input script from the first press: the hero walks into
// a barrel cannon, is shot up and right across the pit, lands alive and pushes a crate along the floor.
// (kibbet4_headless plays the same room and script for PNG frames.)
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "shared/crate_kinds.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string read(const std::string& rel) {
    std::ifstream f(rt::data_path(rel));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

test::Replay fixture(long frames) {
    test::Replay r;
    r.room = "Level12";
    r.frames = frames;
    r.draw = false;
    r.script = read("tests/objects/objects_fixture_room.txt");
    const std::string room = read("tests/objects/objects_fixture_room.json");
    r.setup = [room](rt::World& w) { w.rooms().add_json("Level12", room); };
    return r;
}

TEST(ObjectsFixtureRoom, TheBarrelShootsTheHeroAcrossThePitAndHePushesTheCrateOn) {
    {
        test::ReplayResult mid = test::run_replay(fixture(300));
        ASSERT_TRUE(mid.entered);
        kibbet* k = mid.world->first<kibbet>();
        ASSERT_TRUE(k);
        EXPECT_FALSE(k->dead);
        EXPECT_GT(k->x, 17 * 32); // past the pit's far edge
        EXPECT_TRUE(k->on_ground);
    }
    test::ReplayResult end = test::run_replay(fixture(700));
    kibbet* k = end.world->first<kibbet>();
    crate* c = end.world->first<crate>();
    ASSERT_TRUE(k && c);
    EXPECT_FALSE(k->dead);
    EXPECT_GT(c->x, 800 + 100); // pushed along
    EXPECT_TRUE(c->on_ground);
}

} // namespace
