// The Yard boss's own arena, Level20, leaves no spot where a hero who stands still wins: the jug lands on
// its way back between the places it landed on its way out, so wherever he stands on the lawn it comes
// down on him before its own eggs have broken it; a hero who stays on the terrace never starts the fight.
// The hero reads the talk as the level's replay does, then stands.
#include "bosses/k4_boss2.h"
#include "player/hero.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double against_terrace = 368; // the hero's x with his box against the foot of the terrace
constexpr double against_wall = 1168;   // and against the wall of the locked blocks
constexpr double spot_step = 4;         // px between the spots tried: far less than the hero's width

struct Mode {
    bool hard;
};

std::string replay_name(const Mode& m) {
    return m.hard ? "Level20_hard" : "Level20";
}

test::Replay from_the_save(const Mode& m) {
    global = Global{};
    test::Replay r = test::golden_replay("Level20");
    r.script = test::golden_script(replay_name(m)).script;
    r.setup = [hard = m.hard](rt::World& w) {
        const std::string ini =
            std::string("[save1]\nhard_mode=") + (hard ? "1" : "0") + "\nhighest_level=19\n";
        rt::Bytes save(ini.begin(), ini.end());
        save.push_back(0);
        w.save_area().storage().write("kibbet4_save.sav", save);
    };
    return r;
}

// The frame at which the replay's fight starts, after its talk.
long fight_start(const Mode& m) {
    test::Replay r = from_the_save(m);
    long frame = 0, start = -1;
    r.after_frame = [&](rt::World& w) {
        ++frame;
        const k4_boss2* b = w.first<k4_boss2>();
        if (b && b->go) start = frame;
        return start >= 0;
    };
    test::run_replay(r);
    return start;
}

struct Stand {
    bool fought = false;
    bool hit = false;       // the hero died
    bool jug_broke = false; // the boss was beaten
};

// The replay's talk, then no input: the hero is put at `spot` as the fight starts (or stays where the drop
// left him when `spot` is negative) and stands there until he is hit or the jug breaks.
Stand stand_at(const Mode& m, long start, double spot) {
    test::Replay r = from_the_save(m);
    r.script = test::golden_script_before(replay_name(m), start);
    r.frames = 8000;
    Stand s;
    r.after_frame = [&](rt::World& w) {
        rt::Entity* k = test::first_live(w, hero_type());
        const k4_boss2* b = test::first_live<k4_boss2>(w); // a death freezes the scene, the jug too
        if (b && b->go && !s.fought) {
            s.fought = true;
            if (k && spot >= 0) k->x = spot;
        }
        s.hit = w.room_name() != "Level20" || (k && hero_dead(*k));
        s.jug_broke = s.fought && !b;
        return s.hit || s.jug_broke;
    };
    test::run_replay(r);
    return s;
}

class K4Boss2Arena : public ::testing::TestWithParam<Mode> {};

TEST_P(K4Boss2Arena, StandingStillNeverWins) {
    const Mode m = GetParam();
    const long start = fight_start(m);
    ASSERT_GT(start, 0) << "the replay's talk starts the fight";
    const Stand dropped = stand_at(m, start, -1);
    EXPECT_TRUE(dropped.fought);
    EXPECT_TRUE(dropped.hit) << "where the drop from the terrace lands";
    for (double x = against_terrace; x <= against_wall; x += spot_step) {
        const Stand s = stand_at(m, start, x);
        EXPECT_TRUE(s.hit && !s.jug_broke) << "standing at x " << x;
    }
}

// Without the drop into the arena the entry test never passes: the jug waits, whole, for good.
TEST_P(K4Boss2Arena, AHeroWhoStaysOnTheTerraceNeverStartsTheFight) {
    test::Replay r = from_the_save(GetParam());
    r.script = "30 press space\n34 release space\n";
    r.frames = 4000;
    test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    const k4_boss2* b = res.world->first<k4_boss2>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->go);
    EXPECT_EQ(b->boss_health, GetParam().hard ? 6 : 4);
    EXPECT_EQ(res.world->room_name(), "Level20");
}

INSTANTIATE_TEST_SUITE_P(Level20, K4Boss2Arena, ::testing::Values(Mode{false}, Mode{true}),
                         [](const auto& info) { return info.param.hard ? "Hard" : "Normal"; });

} // namespace
