// Lava geysers: their own path whatever the room gives, the first rise delay + 0.1 s after creation, 192 px
// in 108 frames, the whole cycle, the spout following, and a waiting geyser started by the hero's touch.
#include "hero_room_fixture.h"

#include "objects/lava_geyser.h"
#include "player/hero.h"

namespace objects_test {
namespace {

class Geysers : public HeroRoomTest {};

TEST_F(Geysers, RisesSixTilesRestsAndSinksOnItsOwnPath) {
    room("Level42", floor_rows(40, 15),
         R"({"type":"lava_geyser","x":320,"y":416,"data":{"delay":0.4,"path_string":"R3","move_speed":2}})");
    lava_geyser* g = w->first<lava_geyser>();
    // The frames at which it leaves the bottom, and at which it reaches the top.
    std::vector<int> rises, tops;
    double last = g->y;
    for (int f = 1; f <= 760; ++f) {
        frames(1);
        if (last == 416 && g->y < 416) rises.push_back(f);
        if (last != 416 - 192 && std::abs(g->y - (416 - 192)) < 1e-6) tops.push_back(f);
        last = g->y;
        EXPECT_DOUBLE_EQ(g->x, 320); // the room's path does not count
        ASSERT_TRUE(g->spout);
        EXPECT_DOUBLE_EQ(g->spout->y, g->y + 32);
    }
    ASSERT_GE(rises.size(), 3u);
    ASSERT_GE(tops.size(), 1u);
    EXPECT_EQ(rises[0], 31);            // 0.4 s + the 0.1 s added at creation, then the first frame of motion
    EXPECT_EQ(tops[0] - rises[0], 107); // 192 px in 108 frames, counted from the first frame of motion
    // A cycle of 343.2 frames, each of its eight steps starting on the next whole frame.
    EXPECT_NEAR((rises[2] - rises[0]) / 2.0, 343.2, 8 * 0.6 + 1e-9);
}

TEST_F(Geysers, AWaitingGeyserStartsAtTheHerosTouch) {
    load("Level42", floor_rows(40, 15),
         R"({"type":"lava_geyser","x":320,"y":416,"data":{"touch_to_start":true}})");
    rt::Entity* k = as_entity(emerged(128, 448));
    lava_geyser* g = w->first<lava_geyser>();
    frames(60);
    EXPECT_DOUBLE_EQ(g->y, 416);
    k->x = 352;
    k->y = 400;
    frames(1);
    EXPECT_FALSE(g->touch_to_start);
    EXPECT_NE(frames_until([&] { return g->y != 416; }, 60), 60);
}

} // namespace
} // namespace objects_test
