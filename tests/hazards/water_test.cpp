// The flood and its triggers: started once by the first trigger or the big button, quickened by
// change_speed, run once at the same pace in hard mode, and deadly.
#include "path_fixture.h"

#include "hazards/movement_triggers.h"
#include "hazards/rising_water.h"
#include "player/hero.h"
#include "runtime/log.h"

namespace path_test {
namespace {

class Water : public PathTest {
  protected:
    // A waiting flood 2 tiles high and its body, a trigger at x = 300 and, optionally, a change_speed zone.
    void flood(const std::string& target = "rising_water", bool quicken = false,
               const std::string& room = "Level12") {
        const std::string path = R"("path_string":"U1|U1","move_speed":0.5,"touch_to_start":true)";
        load(placed("rising_water", 1200, 500, path) + "," + placed("rising_water_bottom", 0, 600, path) +
                 "," + placed("movement_trigger", 300, 448, "\"object_target\":\"" + target + "\"") +
                 (quicken ? "," + placed("change_speed", 260, 448) : ""),
             room);
    }
    void walk_into_trigger() {
        hold(rt::Key::Right);
        frames_until([&] { return w->first<movement_trigger>()->done; }, 200);
        let_go(rt::Key::Right);
    }
};

TEST_F(Water, TheFirstTriggerStartsTheFloodOnceAndItStopsAtTheEnd) {
    flood();
    rt::Entity* k = hero_entity_at(200);
    rising_water* r = w->first<rising_water>();
    rising_water_bottom* b = w->first<rising_water_bottom>();
    frames(30);
    EXPECT_EQ(r->y, 500);
    walk_into_trigger();
    ASSERT_FALSE(r->touch_to_start);
    ASSERT_FALSE(b->touch_to_start);
    EXPECT_EQ(r->alarm[0], 6); // named and always started, but started once
    // Standing in the trigger and the big button's second press change nothing.
    frames(20);
    r->user_event(0);
    const double y = r->y;
    frames(200);
    EXPECT_EQ(r->y, 500 - 64);
    EXPECT_EQ(b->y, 600 - 64);
    EXPECT_LT(y, 500);
    r->user_event(0);
    b->user_event(0);
    frames(200);
    EXPECT_EQ(r->y, 500 - 64);
    EXPECT_EQ(r->alarm[0], -1);
    (void)k;
}

// change_speed touched before the start: 0.5 s a tile (30-frame moves, a step every 33 frames).
TEST_F(Water, ChangeSpeedSetsThePaceOfTheNextSteps) {
    const std::string path = R"("path_string":"U1|U1|U1","move_speed":3.5,"touch_to_start":true)";
    load(placed("rising_water", 1200, 500, path) + "," + placed("change_speed", 260, 448));
    hero_at(200);
    hold(rt::Key::Right);
    frames_until([&] { return w->first<change_speed>()->done; }, 200);
    let_go(rt::Key::Right);
    rising_water* r = w->first<rising_water>();
    EXPECT_EQ(r->move_speed, 0.5);
    r->user_event(0);
    const std::vector<int> at = changes([&] { return double(r->move_count); }, 3);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 33);
    EXPECT_EQ(at[2] - at[1], 33);
}

// In the last pit level the flood sets its own forty-tile path, at 3.5 s a tile, and hard mode leaves it.
TEST_F(Water, TheLastPitLevelFloodSetsItsOwnPathAtOnePaceInHardMode) {
    global.hard_mode = true;
    load(placed("rising_water", 1200, 500), "Level49");
    rising_water* r = w->first<rising_water>();
    EXPECT_TRUE(r->touch_to_start);
    EXPECT_EQ(r->move_speed, 3.5);
    EXPECT_EQ(path::split(r->path_string).size(), 40u);
    r->user_event(0);
    const std::vector<int> at = changes([&] { return double(r->move_count); }, 2, 1000);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[1] - at[0], 213); // 212.4 counted up to a whole frame
}

// The flood is a hazard: walking into its surface kills the hero.
TEST_F(Water, TheHeroDrownsInIt) {
    load(placed("rising_water", 320, 480));
    rt::Entity* k = hero_entity_at(200);
    hold(rt::Key::Right);
    frames_until([&] { return hero_dead(*k); }, 120);
    EXPECT_TRUE(hero_dead(*k));
}

// A trigger that names a type no one has built starts the rest and says so in the log, once.
TEST_F(Water, AnUnknownTargetStartsTheRestAndIsLoggedOnce) {
    flood("no_such_machine");
    hero_at(200);
    walk_into_trigger();
    EXPECT_FALSE(w->first<rising_water>()->touch_to_start);
    const auto& lines = rt::debug_log().lines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "movement_trigger: no entity type named no_such_machine"), 1);
}

} // namespace
} // namespace path_test
