// The chocolate: a hero within 100 px of its middle sets off a shot that lifts the block 128 px, holds it
// and sinks it home, and another 198 frames after the first; no shot for a hero farther off, exiting or
// dead, and none at all in a room that had no hero at its first step.
#include "enemies_fixture.h"

#include "enemies/shooters.h"
#include "player/kibbet.h"

namespace enemies_test {
namespace {

class Chocolate : public EnemiesTest {
  protected:
    // A chocolate on the floor (top y 288); its middle is at (416, 272).
    cheeky_chocolate* chocolate() {
        load("Level12", test::floor_rows(30, 10), placed("cheeky_chocolate", 400, 288 - 32));
        return w->first<cheeky_chocolate>();
    }
};

TEST_F(Chocolate, AHeroAlongsideSetsOffAShotEvery198Frames) {
    cheeky_chocolate* c = chocolate();
    ASSERT_NE(c, nullptr);
    chocolate_block* b = c->block.get();
    cheeky_chocolate_back* back = c->back.get();
    ASSERT_TRUE(b && back);
    EXPECT_EQ(b->x, c->x - 4);
    EXPECT_EQ(b->y, c->y - 10);
    EXPECT_EQ(b->depth, c->depth + 1) << "between the chocolate and its back piece";
    EXPECT_EQ(back->depth, c->depth + 2);
    const double home = b->y;
    kibbet* k = w->create_on_layer<kibbet>(330, 288 - 29, "Instances"); // 86 px from its middle
    frames_until([&] { return c->shooting; }, 30);
    EXPECT_EQ(played("bounce"), 1);
    EXPECT_EQ(c->sprite_index, rt::sprites().find("cheeky_chocolate_shoot"));
    // Frames after the shot at which the block is first at its top, last at its top and home again, and
    // the frame of the next shot's sound.
    long top_from = -1, top_to = -1, home_at = -1, next_shot = -1;
    for (long f = 1; f <= 220; ++f) {
        w->frame();
        if (b->y == home - 128) {
            if (top_from < 0) top_from = f;
            top_to = f;
        }
        if (home_at < 0 && top_to > 0 && b->y == home) home_at = f;
        if (next_shot < 0 && played("bounce") == 2) next_shot = f;
    }
    EXPECT_NEAR(top_from, 42, 1) << "up 128 px in 42 frames";
    EXPECT_GE(top_to - top_from, 11) << "held there";
    EXPECT_NEAR(home_at, 174, 1);
    EXPECT_EQ(next_shot, 198) << "the rest ends and the hero, still there, sets off the next";
    EXPECT_TRUE(c->shooting);
    EXPECT_FALSE(k->dead);
}

TEST_F(Chocolate, NoShotForAHeroFarOffExitingOrDead) {
    struct Case {
        const char* name;
        double x;
        bool exiting, dead, shoots;
    };
    for (const Case c : {Case{"near", 330, false, false, true}, Case{"101 px off", 315, false, false, false},
                         Case{"exiting", 330, true, false, false}, Case{"dead", 330, false, true, false}}) {
        SCOPED_TRACE(c.name);
        fresh();
        cheeky_chocolate* ch = chocolate();
        kibbet* k = w->create_on_layer<kibbet>(c.x, 272, "Instances");
        k->gravity_on = false;
        k->exiting = c.exiting;
        k->dead = c.dead;
        w->run_frames(60);
        EXPECT_EQ(ch->shooting, c.shoots);
    }
}

TEST_F(Chocolate, AHeroWhoCameAfterItsFirstStepIsNeverNoticed) {
    cheeky_chocolate* c = chocolate();
    w->run_frames(3);
    EXPECT_FALSE(c->dude);
    w->create_on_layer<kibbet>(330, 288 - 29, "Instances");
    w->run_frames(60);
    EXPECT_FALSE(c->shooting);
}

TEST_F(Chocolate, TheHeroDiesUnderTheRisingBlock) {
    cheeky_chocolate* c = chocolate();
    kibbet* k = hero_at(200, 288);
    k->x = c->x + 16;
    frames_until([&] { return k->dead; }, 60);
    EXPECT_TRUE(k->dead);
}

} // namespace
} // namespace enemies_test
