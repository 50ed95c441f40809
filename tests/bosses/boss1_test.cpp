// The Garden's boss. Its fixture arena played headless by one input script, in normal and hard mode: the
// talk, a first try lost to a charge, the retry without the talk, five charges each cleared by a double
// jump over the boss (the arena has no ledge to wait on), the corpse, its gibs and the key that opens the
// way out. Then the rules the fight leans on, in a tiny arena of its own. (The runner plays the same fight
// in Level10, whose replay the level proofs hold.)
#include "frame_fixture.h"

#include "bosses/boss_boundaries.h"
#include "bosses/k4_boss1.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "player/camera.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "support/replay.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace boss_test;

// What one play of the arena showed.
struct Watch {
    int talks = 0;      // conversations opened
    int paragraphs = 0; // of the first one
    std::string speaker_1, speaker_2;
    int deaths = 0;                 // of the hero
    std::vector<double> run_speeds; // of the last life, in speed units, as each run started
    int health_at_start = 0;        // of the last life
    bool corpse_faced_left = false;
    double key_x = -1, key_y = -1;
    double corpse_x = -1, corpse_y = -1, corpse_width = 0;
};

test::Replay arena(long frames, bool hard, Watch& seen) {
    test::Replay r = test::fixture_room_replay("Level10", "tests/bosses/boss1_arena.json",
                                               "tests/bosses/boss1_arena.txt", frames);
    r.setup = [setup = r.setup, hard](rt::World& w) {
        setup(w);
        global.hard_mode = hard;
    };
    auto running = std::make_shared<bool>(false);
    auto was_dead = std::make_shared<bool>(false);
    r.after_frame = [&seen, running, was_dead](rt::World& w) {
        if (auto* box = w.first<dialog_box>(); box && seen.talks == 0) {
            ++seen.talks;
            seen.paragraphs = 1;
            for (char ch : box->dialog_text.substr(0, box->dialog_text.find_last_not_of('|') + 1))
                seen.paragraphs += ch == '|';
            seen.speaker_1 = box->character_1;
            seen.speaker_2 = box->character_2;
        } else if (seen.talks > 0 && seen.deaths > 0 && w.first<dialog_box>()) {
            ++seen.talks;
        }
        rt::Entity* k = world_hero(w);
        if (k && hero_dead(*k) && !*was_dead) {
            ++seen.deaths;
            seen.run_speeds.clear();
        }
        *was_dead = k && hero_dead(*k);
        if (k4_boss1* b = w.first<k4_boss1>()) {
            if (!b->go) seen.health_at_start = b->boss_health;
            const bool runs = b->go_left || b->go_right;
            if (runs && !*running)
                seen.run_speeds.push_back(std::round(std::abs(b->hspeed) / speed_unit * 1e6) / 1e6);
            *running = runs;
        }
        if (auto* c = w.first<k4_boss1_dead>()) {
            seen.corpse_faced_left = c->sprite_index == rt::sprites().find("k4_boss1_dead_left");
            seen.corpse_x = c->x;
            seen.corpse_y = c->y;
            seen.corpse_width = c->sprite_width();
        }
        if (auto* key_left = w.first<key>(); key_left && seen.key_x < 0) { // where it appeared
            seen.key_x = key_left->x;
            seen.key_y = key_left->y;
        }
        return false;
    };
    return r;
}

TEST(Boss1Arena, TheScriptWinsTheKeyInNormalAndHardModeWithARetryWithoutTalk) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        Watch seen;
        test::ReplayResult r = test::run_replay(arena(3250, hard, seen));
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(seen.talks, 1) << "one talk per visit: the retry skips it";
        EXPECT_EQ(seen.paragraphs, 10);
        EXPECT_EQ(seen.speaker_1, "kj");
        EXPECT_EQ(seen.speaker_2, "k4_boss1");
        EXPECT_EQ(seen.deaths, 1) << "the first try is lost to a charge";
        EXPECT_EQ(seen.health_at_start, 5);
        EXPECT_EQ(seen.run_speeds, (std::vector<double>{22, 24, 26, 28, 30})) << "five runs, 2 faster each";
        EXPECT_EQ(r.world->count<k4_boss1>(), 0);
        EXPECT_EQ(r.world->count<k4_boss1_dead>(), 0) << "the corpse burst";
        EXPECT_TRUE(seen.corpse_faced_left) << "the fifth hit was at the left boundary";
        EXPECT_EQ(seen.key_x, seen.corpse_x + seen.corpse_width / 2 - 16);
        EXPECT_EQ(seen.key_y, seen.corpse_y + seen.corpse_width / 2 - 16);
        EXPECT_EQ(r.world->count<key>(), 0) << "taken";
        EXPECT_EQ(r.world->count<locked_block>(), 0) << "the way out is open";
        rt::Entity* k = world_hero(*r.world);
        ASSERT_NE(k, nullptr);
        EXPECT_FALSE(hero_dead(*k)) << "walked through the falling gibs unharmed";
    }
}

// No ledge to wait on: every charge of the retry is met by a double jump over the boss, and the script
// without any one of them loses that life too.
TEST(Boss1Arena, EachChargeMustBeJumped) {
    for (const long jump : {1780L, 2038L, 2352L, 2590L, 2880L}) {
        SCOPED_TRACE(jump);
        Watch seen;
        test::Replay r = arena(3250, false, seen);
        std::istringstream in(r.script);
        std::string script;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            long frame = -1;
            const bool dropped = (words >> frame) && frame >= jump && frame <= jump + 28;
            if (!dropped) script += line + "\n";
        }
        ASSERT_NE(script, r.script);
        r.script = script;
        test::run_replay(r);
        EXPECT_GE(seen.deaths, 2) << "the charge that was not jumped kills";
    }
}

// A tiny arena of the boss's own: a floor, boundary markers 640 px apart, the boss fighting.
class Boss1Test : public BossTest {
  protected:
    k4_boss1* boss = nullptr;
    static constexpr double floor_top = 8 * 32;
    void fight() {
        global.boss_dialog_read[1] = true;
        load("Level10", test::floor_rows(30, 10, 2),
             placed("boss_boundary_left", 32, floor_top - 32) + "," +
                 placed("boss_boundary_right", 32 + 640, floor_top - 32) + "," +
                 placed("k4_boss1", 300, floor_top - 87));
        boss = w->first<k4_boss1>();
        boss->has_entered = true;
        boss->user_event(boss_frame::ev_start_boss_fight);
        frames(12);
        ASSERT_TRUE(boss->go);
    }
};

TEST_F(Boss1Test, BoundariesAndFloorLineAreTakenAtCreation) {
    fight();
    EXPECT_EQ(boss->boundary_left, 64);
    EXPECT_EQ(boss->boundary_right, 672 - boss->sprite_width());
    EXPECT_EQ(boss->starting_y, floor_top - 87);
    EXPECT_TRUE(boss->face_left);
    EXPECT_TRUE(boss->charging) << "the first wind-up starts on the step the fight starts";
    EXPECT_EQ(boss->walk_speed, 22);
}

// A boundary passed within 18 steps of the last hit does not count.
TEST_F(Boss1Test, ABoundaryWithinEighteenStepsOfAHitDoesNotCount) {
    fight();
    boss->x = boss->boundary_left - 10;
    w->frame();
    ASSERT_EQ(boss->boss_health, 4);
    EXPECT_TRUE(boss->stunned && boss->stunned_bounce);
    EXPECT_EQ(boss->x, boss->boundary_left + 20 * speed_unit) << "put back on the boundary, then bounced off";
    EXPECT_TRUE(boss->flash_white);
    EXPECT_EQ(played("boss_hurt"), 1);
    for (int i = 0; i < 16; ++i) {
        boss->x = boss->boundary_left - 10;
        w->frame();
    }
    EXPECT_EQ(boss->boss_health, 4);
    frames(1);
    boss->x = boss->boundary_left - 10;
    w->frame();
    EXPECT_EQ(boss->boss_health, 3) << "counts again after 18 steps";
}

// The bounce: 20 speed units back and 40 up, landing some 80 px from the boundary; the turn 72 steps after
// the hit, 2 faster, and the next wind-up 6 steps after the turn. It never sinks below its floor line.
TEST_F(Boss1Test, AHitBouncesItBackAndTheTurnMakesItFaster) {
    fight();
    frames_until([&] { return boss->go_left; }, 80); // the wind-up is over, the run under way
    // Put it at the end of a run to the right.
    boss->face_left = false;
    boss->go_left = false;
    boss->go_right = true;
    boss->x = boss->boundary_right + 3;
    w->frame();
    ASSERT_TRUE(boss->hit_at_right);
    double highest = boss->y;
    int airborne = 0;
    while (!boss->on_ground || airborne == 0) {
        w->frame();
        highest = std::min(highest, boss->y.value());
        EXPECT_LE(boss->y, boss->starting_y) << "never below the floor line";
        if (++airborne > 60) break;
    }
    EXPECT_NEAR(airborne, 24, 2);
    EXPECT_LT(highest, boss->starting_y - 30) << "above the floor line only while stunned";
    EXPECT_NEAR(boss->boundary_right - boss->x, 80, 8);
    frames(72 - airborne - 1);
    EXPECT_TRUE(boss->stunned);
    EXPECT_FALSE(boss->face_left);
    frames(1);
    EXPECT_FALSE(boss->stunned);
    EXPECT_TRUE(boss->face_left);
    EXPECT_EQ(boss->walk_speed, 24);
    EXPECT_EQ(boss->y, boss->starting_y) << "back on its floor line once the stun ends";
    frames(5);
    EXPECT_FALSE(boss->charging);
    frames(1);
    EXPECT_TRUE(boss->charging) << "the next wind-up, 6 steps after the turn";
}

// The fifth hit: the corpse at its place, buttons sunk, a shake of 2.6; the theme stops with the corpse.
TEST_F(Boss1Test, TheFifthHitLeavesTheCorpseThatStopsTheTheme) {
    fight();
    boss->boss_health = 1;
    const double bx = boss->boundary_right;
    boss->x = boss->boundary_right + 1;
    w->audio().clear_calls();
    w->frame();
    EXPECT_FALSE(w->exists(boss));
    auto* corpse = w->first<k4_boss1_dead>();
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->x, bx);
    EXPECT_EQ(corpse->sprite_index, rt::sprites().find("k4_boss1_dead_right"));
    EXPECT_TRUE(corpse->flash_white);
    EXPECT_NEAR(w->first<camera>() ? w->first<camera>()->shakeValue : 2.6, 2.6, 0.11);
    bool stopped = false;
    for (const auto& c : w->audio().calls())
        stopped = stopped || (c.op == "stop" && c.name == "k4_boss_theme");
    EXPECT_TRUE(stopped);
    frames(60);
    EXPECT_EQ(count<k4_boss1_gibs>(), 10);
    EXPECT_EQ(count<key>(), 1);
    for (auto* g : w->all<k4_boss1_gibs>()) {
        EXPECT_GE(g->xstart, bx);
        EXPECT_LE(g->xstart, bx + 64);
    }
    frames_until([&] {
        for (auto* g : w->all<k4_boss1_gibs>())
            if (g->vspeed > 0 && !g->falling_shown) return false;
        return true;
    });
    for (auto* g : w->all<k4_boss1_gibs>())
        if (g->vspeed > 0) {
            EXPECT_EQ(g->sprite_index, g->fall_id) << "falling, it shows its falling image";
        }
}

// A death in the boss level restarts the room: nothing of the corpse bursts during the teardown, and the
// boss is back facing left with 5 health and speed 22.
TEST_F(Boss1Test, ARestartSpawnsNothingOfTheOldFightAndResetsTheBoss) {
    fight();
    boss->boss_health = 1;
    boss->x = boss->boundary_left - 1;
    frames(30); // the corpse waits for its burst
    ASSERT_EQ(count<k4_boss1_dead>(), 1);
    w->restart_room();
    w->frame();
    EXPECT_EQ(count<k4_boss1_dead>(), 0);
    EXPECT_EQ(count<k4_boss1_gibs>(), 0);
    EXPECT_EQ(count<key>(), 0);
    frames(60);
    EXPECT_EQ(count<k4_boss1_gibs>(), 0);
    EXPECT_EQ(count<key>(), 0);
    auto* again = w->first<k4_boss1>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->boss_health, 5);
    EXPECT_EQ(again->walk_speed, 22);
    EXPECT_TRUE(again->face_left);
    EXPECT_FALSE(again->go);
}

// In possum mode the father speaks first and only the third paragraph, where he names himself and the one
// he looks for, is worded for him.
TEST_F(Boss1Test, ThePossumTalkDiffersOnlyInTheThirdParagraph) {
    const auto split = [](const std::string& s) {
        std::vector<std::string> out(1);
        for (char ch : s)
            if (ch == '|')
                out.emplace_back();
            else
                out.back() += ch;
        return out;
    };
    fight();
    const std::vector<std::string> son = split(boss->conversation().text);
    global.possum_mode = true;
    const BossTalk dad = boss->conversation();
    EXPECT_EQ(dad.speaker_1, "kibbet");
    const std::vector<std::string> father = split(dad.text);
    ASSERT_EQ(son.size(), 10u);
    ASSERT_EQ(father.size(), 10u);
    for (std::size_t i = 0; i < son.size(); ++i)
        EXPECT_EQ(son[i] == father[i], i != 2) << i;
}

} // namespace
