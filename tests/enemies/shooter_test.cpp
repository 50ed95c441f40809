// Shooters: the hotdog's and the corn's periods with hard mode and room exceptions, the hotdog's silent
// shot off screen, the sausage's bounces (a rumble on tiles only) and conveyor speeds, the popcorn's pop
// after its first bounce and the popped corns' burst, and the hero hit by a sausage.
#include "enemies_fixture.h"

#include "enemies/shooters.h"
#include "objects/conveyors.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "shared/walls.h"
#include "shell/puff.h"

namespace enemies_test {
namespace {

// 30 x 12 tiles with a floor in row 11 (top y 352).
std::vector<std::string> floor_room() {
    return test::floor_rows(30, 12);
}

class Shooters : public EnemiesTest {
  protected:
    // `type` and T must name the same object: the room is filled by the string, but the result is
    // looked up by T. The room name is a parameter because Level37 has its own rule for the
    // hotdog's period.
    template <class T>
    T* shooter(const char* type, double x, double y, const std::string& data = "{}",
               const std::string& room = "Level12") {
        load(room, floor_room(), placed(type, x, y, data));
        return w->first<T>();
    }
};

TEST_F(Shooters, TheHotdogsPeriodHalvesInHardModeExceptInLevel37) {
    struct Case {
        bool hard;
        const char* room;
        long period;
    };
    for (const Case c : {Case{false, "Level12", 240}, Case{true, "Level12", 120}, Case{true, "Level37", 240},
                         Case{false, "Level37", 240}}) {
        SCOPED_TRACE(std::string(c.hard ? "hard in " : "in ") + c.room);
        fresh();
        // Hard mode is set before the room is loaded, so the hotdog already meets it when it is
        // created.
        global.hard_mode = c.hard;
        auto* h = shooter<horrid_hotdog>("horrid_hotdog", 400, 312, "{}", c.room);
        const long start = w->frame_number();
        const rt::SpriteId normal = h->sprite_index;
        // The first change away from the resting look marks the start of the attack, and the
        // period is measured up to there. The sausage comes later, so it gets a wait of its own.
        frames_until([&] { return h->sprite_index != normal; });
        EXPECT_EQ(w->frame_number() - start, c.period);
        EXPECT_EQ(h->sprite_index, rt::sprites().find("horrid_hotdog_jump_left"));
        frames_until([&] { return count<hotdog_sausage>() > 0; });
        auto* s = w->first<hotdog_sausage>();
        EXPECT_EQ(s->xstart, h->x + 2);
        // A smaller depth is nearer the viewer, so the sausage is drawn in front of the hotdog.
        EXPECT_EQ(s->depth, h->depth - 1);
        EXPECT_EQ(played("sausage_shot"), 1);
    }
}

TEST_F(Shooters, AnOffScreenHotdogStillShootsSilently) {
    auto* h = shooter<horrid_hotdog>("horrid_hotdog", 400, 312, R"({"left":false})");
    // The view moves far to the right of the hotdog at x 400. The shot itself must not depend on
    // being seen; only its sound does.
    global.camerax = 2000;
    frames_until([&] { return count<hotdog_sausage>() > 0; }, 400);
    auto* s = w->first<hotdog_sausage>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sprite_index, rt::sprites().find("hotdog_sausage_right"));
    // A shot to the right is measured from the sprite's right edge, 52 px in, while one to the
    // left starts 2 px from its left edge.
    EXPECT_EQ(s->xstart, h->x + h->sprite_width() - 52);
    w->run_frames(10);
    EXPECT_EQ(played("sausage_shot"), 0);
}

TEST_F(Shooters, TheCornsFirstAttackCountsItsDelayAndHardModeLeavesItsPeriod) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        auto* c = shooter<corn>("corn", 400, 296, R"({"frequency":2,"delay":0.3})");
        const long start = w->frame_number();
        frames_until([&] { return c->sprite_index == rt::sprites().find("corn_attack_left"); });
        // The 2 of frequency and 0.3 of delay are seconds: 120 + 18 = 138 frames. The popcorn
        // leaves 6 frames into the attack, at 144.
        EXPECT_EQ(w->frame_number() - start, 138);
        frames_until([&] { return count<popcorn>() > 0; });
        EXPECT_EQ(w->frame_number() - start, 144);
        auto* p = w->first<popcorn>();
        EXPECT_EQ(p->xstart, c->x + c->sprite_width() / 2 - 12);
        EXPECT_EQ(p->ystart, c->y + 42);
        const rt::SpriteId attack = rt::sprites().find("corn_attack_left");
        // The corn still wears its attack look here, so the test first waits for that to end;
        // otherwise the second wait would return at once. The delay is counted only once, which
        // puts the second attack at 258.
        frames_until([&] { return c->sprite_index != attack; });
        frames_until([&] { return c->sprite_index == attack; });
        EXPECT_EQ(w->frame_number() - start, 138 + 120) << "then every 120 frames, hard mode or not";
    }
}

TEST_F(Shooters, ASausageRumblesOnTilesOnlyAndSplatsOnAWallAhead) {
    load("Level12", floor_room());
    hero_at(100, 352);
    auto* s = w->create<hotdog_sausage>(300, 300, 0);
    // The sprite decides which way the sausage flies, so a sausage made by hand needs one before
    // its first frame.
    s->sprite_index = rt::sprites().require("hotdog_sausage_right");
    frames_until([&] { return s->vspeed < 0; }, 120);
    EXPECT_EQ(played("bounce"), 1);
    EXPECT_EQ(controller->rumble_name, "Small Thud Right");
    // A wall's top throws it up with the sound only.
    controller->rumble_name = "banana";
    // The wall is put in only when the sausage has passed the top of its bounce, so it comes down
    // on the wall's top rather than rising into it.
    frames_until([&] { return s->vspeed >= 0; }, 120);
    auto* wall = place<walls>(s->x - 32, s->y + 30);
    // The borrowed sprite only gives the wall a shape. Stretched 20 times and starting 32 px
    // behind the sausage, it is long enough to be under it when it lands.
    wall->sprite_index = rt::sprites().require("popcorn");
    wall->image_xscale = 20;
    frames_until([&] { return played("bounce") == 2; }, 120);
    EXPECT_EQ(controller->rumble_name, "banana");
    wall->destroy();
    // The room's right edge reads as solid: the sausage splats on it.
    frames_until([&] { return !w->exists(s); }, 1200);
    EXPECT_FALSE(w->exists(s));
    EXPECT_EQ(played("splat"), 1);
}

TEST_F(Shooters, ARightConveyorSpeedsASausageGoingRightAndSlowsOneGoingLeftForGood) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "moving right" : "moving left");
        fresh();
        load("Level12", floor_room());
        auto* s = w->create<hotdog_sausage>(400, 300, 0);
        s->sprite_index = rt::sprites().require(right ? "hotdog_sausage_right" : "hotdog_sausage_left");
        // The zone encloses the sausage for 3 frames and is then removed. The speed is read 30
        // frames later, so a change that lasted only while they touched would fail the check.
        auto* zone = place<conveyor_right_area>(380, 280);
        zone->sprite_index = rt::sprites().require("popcorn");
        zone->image_xscale = 4;
        zone->image_yscale = 4;
        w->run_frames(3);
        zone->destroy();
        w->run_frames(30);
        // A sausage going left has a negative hspeed, so the sizes are compared: 23 units with the
        // belt and 8 against it.
        EXPECT_NEAR(std::abs(s->hspeed), (right ? 23 : 8) * speed_unit, 1e-9);
    }
}

TEST_F(Shooters, APopcornPopsEighteenFramesAfterItsFirstBounceAndItsPiecesVanishInAir) {
    load("Level12", floor_room());
    auto* p = w->create<popcorn>(300, 320, 0);
    p->hspeed = 16 * speed_unit;
    // detonate is set by the first bounce, which starts the countdown; the popcorn itself is gone
    // 18 frames later, leaving four pieces.
    frames_until([&] { return p->detonate; }, 60);
    ASSERT_TRUE(p->detonate);
    EXPECT_EQ(p->bounce_count, 1);
    EXPECT_EQ(frames_until([&] { return !w->exists(p); }, 60), 18);
    EXPECT_EQ(count<popped_corn>(), 4);
    EXPECT_EQ(played("popcorn"), 1);
    frames_until([&] { return count<popped_corn>() == 0; }, 400);
    EXPECT_EQ(count<popped_corn>(), 0);
    EXPECT_GE(count<puff>(), 6) << "air puffs where they vanished";
}

TEST_F(Shooters, APopcornThatNeverBouncesNeverPopsAndLeavesWithTheRoom) {
    // The room has no tiles, so there is nothing to bounce on and the countdown never starts. The
    // popcorn must still disappear, without leaving pieces.
    test::Room("Open", 320, 320).layer("Instances", 0).add_to(*w);
    ASSERT_TRUE(w->start_room("Open"));
    auto* p = w->create<popcorn>(100, 100, 0);
    frames_until([&] { return !w->exists(p); }, 300);
    EXPECT_FALSE(w->exists(p));
    EXPECT_EQ(count<popped_corn>(), 0);
}

TEST_F(Shooters, TheHeroDiesHitByASausage) {
    load("Level12", floor_room());
    rt::Entity* k = hero_entity_at(200, 352);
    // The sausage starts 200 px to the right of the hero, 32 px above the floor he stands on, and
    // flies left towards him.
    auto* s = w->create<hotdog_sausage>(400, 320, 0);
    s->sprite_index = rt::sprites().require("hotdog_sausage_left");
    frames_until([&] { return hero_dead(*k); }, 300);
    EXPECT_TRUE(hero_dead(*k));
}

TEST_F(Shooters, ShootersAndTheirShotsAreNoHazards) {
    load("Level12", floor_room());
    // The list's type is spelled out because the five calls return pointers to different classes,
    // which need a common base. No frame is run, so it does not matter that they all share one
    // spot.
    for (const rt::Entity* e : std::initializer_list<const rt::Entity*>{
             place<horrid_hotdog>(0, 0), place<corn>(0, 0), place<hotdog_sausage>(0, 0), place<popcorn>(0, 0),
             place<popped_corn>(0, 0)}) {
        EXPECT_TRUE(e->is<enemy_danger>()) << e->type_name();
        // Being an enemy_danger is what makes them deadly to the hero; hazards is a separate type,
        // looked up by name, and none of them may descend from it.
        EXPECT_FALSE(e->is(rt::types().get("hazards"))) << e->type_name();
    }
}

} // namespace
} // namespace enemies_test
