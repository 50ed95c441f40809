// The ice block's leaps (the first 66 frames in, 200 px up and across, landing with a thud and puffs and
// leaping back 150 frames later), its still form, and the pizza fish's bursts and bounces.
#include "enemies_fixture.h"

#include "enemies/swoopers.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "shell/puff.h"

namespace enemies_test {
namespace {

// Times the ice block's leaps and the pizza fish's bursts by running a tile room frame by frame
// and reading position, picture, sounds and alarms. The leap test counts from the frame number
// taken right after loading, so the expected 60, 66 and 138 are frames of the block's life. The
// fish tests of motion place a fish in a bare room and overwrite its speed or its burst alarm to
// reach the wanted state.
class Iceblock : public EnemiesTest {
  protected:
    iceblock* block(const std::string& data = "{}") {
        load("Level12", test::floor_rows(40, 12), placed("iceblock", 600, 384 - 48, data));
        return w->first<iceblock>();
    }
    bool shows(const rt::Entity& e, const char* look) const {
        return e.sprite_index == rt::sprites().find(look);
    }
};

TEST_F(Iceblock, ItLeapsFirstAt66FramesAndLandsAcrossThenLeapsBack150FramesLater) {
    iceblock* b = block();
    ASSERT_NE(b, nullptr);
    const long start = w->frame_number();
    const double x0 = b->x, y0 = b->y;
    frames_until([&] { return shows(*b, "iceblock_jump_left"); });
    EXPECT_EQ(w->frame_number() - start, 60) << "the take-off";
    frames_until([&] { return played("bounce") == 1; });
    EXPECT_EQ(w->frame_number() - start, 66) << "the leap";
    EXPECT_EQ(b->x, x0) << "its move shows from the next frame";
    w->frame();
    EXPECT_NE(b->x, x0);
    double top = y0;
    const int puffs = count<puff>();
    frames_until([&] {
        top = std::min(top, b->y.value());
        return shows(*b, "iceblock_landing_left");
    });
    EXPECT_EQ(w->frame_number() - start, 138);
    EXPECT_DOUBLE_EQ(top, y0 - 200);
    EXPECT_DOUBLE_EQ(b->x, x0 - 200);
    EXPECT_EQ(b->y, b->start_y);
    EXPECT_EQ(played("small_thud"), 1);
    EXPECT_EQ(count<puff>() - puffs, 2);
    EXPECT_FALSE(b->left) << "faces back the way it came";
    frames_until([&] { return shows(*b, "iceblock_idle_right"); }, 60);
    frames_until([&] { return b->x != x0 - 200; });
    // The 150 frames run from the leap at 66, not from the landing at 138: 66 + 150 = 216 is the
    // leap, and the move shows at 217.
    EXPECT_EQ(w->frame_number() - start, 66 + 150 + 1) << "the next leap, moving from the frame after it";
    // The first flight took 138 - 66 = 72 frames, so 80 cover the way back.
    w->run_frames(80);
    EXPECT_DOUBLE_EQ(b->x, x0) << "back where it started";
}

TEST_F(Iceblock, WithNoSwoopItStaysIdleWhateverTheHeroDoes) {
    iceblock* b = block(R"({"no_swoop":true})");
    hero_at(200, 384);
    // Five rounds of 60 frames and more go past 66 and 216, the times of the first two leaps.
    for (int i = 0; i < 5; ++i) {
        tap(rt::Key::Space);
        w->run_frames(60);
    }
    EXPECT_TRUE(shows(*b, "iceblock_idle_left"));
    EXPECT_EQ(b->x, 600);
    EXPECT_EQ(b->y, 384 - 48);
}

class Fish : public EnemiesTest {};

TEST_F(Fish, ItSetsOutOnlyWhenNearlyStillAndTheNextCheckComesSixToThirtySixFramesLater) {
    struct Case {
        const char* name;
        double speed; // speed units, rightward, just before the first check
        bool bursts;
    };
    for (const Case c :
         {Case{"still", 0, true}, Case{"coasting at 4", 4, true}, Case{"moving at 8", 8, false}}) {
        SCOPED_TRACE(c.name);
        fresh();
        load("Level12", test::floor_rows(40, 20));
        auto* f = place<pizza_fish>(600, 300);
        // The first check falls on frame 60, so 59 frames leave it for the single step below.
        w->run_frames(59);
        f->hspeed = (c.speed + 0.1) * speed_unit; // the drag takes its tenth in the step before the check
        f->vspeed = 0;
        w->frame();
        // Both sides are booleans: a burst sets the speed to 20 speed units, and without one a
        // fish at 8 stays near 8. The limit therefore lies somewhere between 4, which still
        // bursts, and 8.
        EXPECT_EQ(std::abs(f->speed() - 20 * speed_unit) < 0.2, c.bursts);
        EXPECT_GE(f->alarm[pizza_fish::al_burst], 6 - 1);
        EXPECT_LE(f->alarm[pizza_fish::al_burst], 36);
    }
}

TEST_F(Fish, SolidGroundThrowsItBackAndItSlowsToAStop) {
    load("Level12", test::floor_rows(40, 12));
    auto* f = place<pizza_fish>(600, 300);
    f->alarm[pizza_fish::al_burst] = -1; // no bursts: one push
    // With a drag of 0.1 speed units a step, a push of 20 is used up in about 200 frames, inside
    // the 300 run below.
    f->vspeed = 20 * speed_unit;
    double lowest = 0;
    bool rose = false;
    for (int i = 0; i < 300; ++i) {
        w->frame();
        lowest = std::max(lowest, double(f->bbox_bottom()));
        rose = rose || f->vspeed < 0;
    }
    EXPECT_TRUE(rose) << "thrown back up";
    EXPECT_LT(lowest, 352) << "never into the floor";
    EXPECT_EQ(f->vspeed, 0) << "the drag stops it";
}

TEST_F(Fish, TheHeroDiesTouchingAnIceblockOrAFish) {
    for (const bool fish : {false, true}) {
        SCOPED_TRACE(fish ? "fish" : "ice block");
        fresh();
        load("Level12", test::floor_rows(40, 12));
        rt::Entity* k = hero_entity_at(300, 384);
        if (fish)
            place<pizza_fish>(k->x - 8, k->y - 10);
        else
            place<iceblock>(k->x - 16, k->y - 20)->no_swoop = true;
        // Ten frames end before the first leap (66) or burst (60), so the touch itself must kill
        // him.
        frames_until([&] { return hero_dead(*k); }, 10);
        EXPECT_TRUE(hero_dead(*k));
    }
}

} // namespace
} // namespace enemies_test
