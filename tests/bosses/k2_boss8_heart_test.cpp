// The heart balloons: the hero bounces only on a heart's normal image, every step of contact lifts him
// until it pops 6 steps after the first; a ceiling pops it without a sound; the key-hole room's key pops
// every heart at once; a released heart that passes the room's top is gone, a placed one is not; the
// small heart is gone at its first ceiling.
#include "frame_fixture.h"
#include "player/kibbet.h"

#include "bosses/boss8_heart.h"
#include "objects/balloons.h"
#include "shared/speed_units.h"
#include "shell/effects.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 14 * 32;

class K2HeartTest : public BossTest {
  protected:
    void open_room(const std::string& name = "TestHearts", int ceiling_rows = 0) {
        std::vector<std::string> rows = test::floor_rows(30, 16, 2);
        for (int r = 0; r < ceiling_rows; ++r)
            rows[r] = std::string(30, '#');
        load(name, rows);
    }
    boss8_heart* heart_at(double x, double y, double rise = 0) {
        auto* h = w->create_on_layer<boss8_heart>(x, y, "Instances");
        h->vspeed = rise;
        return h;
    }
};

TEST_F(K2HeartTest, TheHeroBouncesOnlyOnTheNormalImageAndEveryStepOfContactLiftsHim) {
    open_room();
    kibbet* k = hero_at(300, floor_top);
    // Still appearing: no bounce.
    boss8_heart* h = heart_at(k->x - 16, k->y - 8);
    frames(1);
    EXPECT_FALSE(h->springing);
    EXPECT_EQ(played("balloon_pop"), 0);
    frames_until([&] { return h->shows_normal(); }, 60);
    ASSERT_TRUE(h->shows_normal());
    // Kept in contact by hand: lifted on every step until the pop 6 steps after the first.
    int lifted = 0;
    for (int i = 0; i < 10 && w->count<boss8_heart>() > 0; ++i) {
        k->x = h->x + 16;
        k->y = h->y;
        k->vspeed = 0;
        frames(1);
        if (k->vspeed < -50 * speed_unit) ++lifted;
    }
    EXPECT_EQ(count<boss8_heart>(), 0) << "popped";
    EXPECT_GE(lifted, 5); // the touch and the steps up to the pop
    EXPECT_LE(lifted, 7);
    EXPECT_EQ(played("balloon_pop"), 1) << "once, at the first touch";
    EXPECT_TRUE(k->can_double_jump);
    EXPECT_EQ(w->count<puff>(), 4);
}

TEST_F(K2HeartTest, ACeilingPopsARisingHeartWithoutASoundAndRemovesASmallOne) {
    open_room("TestHearts", 3);
    boss8_heart* h = heart_at(300, 3 * 32 + 40, -3);
    auto* s = w->create_on_layer<boss8_small_heart>(500, 3 * 32 + 40, "Instances");
    s->vspeed = -3;
    const int n = frames_until([&] { return h->springing; }, 60);
    ASSERT_LT(n, 60);
    EXPECT_TRUE(h->flash_white);
    EXPECT_EQ(count<boss8_small_heart>(), 0) << "gone at its first ceiling";
    frames(6);
    EXPECT_EQ(count<boss8_heart>(), 0);
    EXPECT_EQ(played("balloon_pop"), 0);
}

TEST_F(K2HeartTest, ReleasedHeartsAboveTheRoomAreGoneAndPlacedOnesStay) {
    // A room whose top is open air: the collision layer reads solid only outside the map, so the test
    // lifts the hearts past the top by hand.
    open_room();
    boss8_heart* placed_heart = heart_at(200, -200);
    boss8_heart* released = heart_at(400, -200);
    released->released = true;
    auto* small = w->create_on_layer<boss8_small_heart>(600, -200, "Instances");
    small->released = true;
    frames(1);
    EXPECT_EQ(count<boss8_heart>(), 1);
    EXPECT_EQ(w->first<boss8_heart>(), placed_heart);
    EXPECT_EQ(count<boss8_small_heart>(), 0);
}

TEST_F(K2HeartTest, TheKeyHoleRoomGivesTheSecondLookAndItsKeyPopsEveryHeart) {
    for (const std::string room : {"TestHearts", "Level80"}) {
        SCOPED_TRACE(room);
        fresh();
        open_room(room);
        boss8_heart* h = heart_at(300, 200);
        EXPECT_EQ(h->sprite_index,
                  rt::sprites().find(room == "Level80" ? "boss8_heart_appear2" : "boss8_heart_appear"));
        heart_at(500, 200);
        w->user_event_all(rt::type_of<boss8_heart>(), boss8_heart::ev_pop_boss8_heart);
        EXPECT_EQ(count<boss8_heart>(), 0) << "at once";
        EXPECT_EQ(w->count<puff>(), 8);
        EXPECT_EQ(played("balloon_pop"), 0) << "the key plays the pop";
    }
}

} // namespace
