// The pizza punk: its first jump after one second plus its delay, the crouch, the launch 24 frames into
// the jump, the landing where it started with its thud, rumble and puffs, and the rest before the next
// jump (shorter in hard mode).
#include "enemies_fixture.h"

#include "enemies/hoppers.h"
#include "player/hero.h"
#include "shell/puff.h"

namespace enemies_test {
namespace {

class Punk : public EnemiesTest {
  protected:
    // The punk stands on a floor across all of row 6, 40 px above its top at y 192. Its settings
    // come from `data`, and hard mode has to be set before this call to be in force when it is
    // created.
    pizza_punk* punk(const std::string& data = "{}") {
        std::vector<std::string> rows(10, empty_row(20));
        rows[6] = std::string(20, '#');
        load("Level12", rows, placed("pizza_punk", 300, 192 - 40, data));
        return w->first<pizza_punk>();
    }
};

TEST_F(Punk, ItCrouchesAfterItsDelayAndLeavesTheGround24FramesLater) {
    pizza_punk* p = punk(R"({"delay":1.5})");
    ASSERT_NE(p, nullptr);
    const long start = w->frame_number();
    frames_until([&] { return p->sprite_index == rt::sprites().find("pizza_punk_crouch"); });
    // One second plus the 1.5 of delay is 60 + 90 = 150 frames.
    EXPECT_EQ(w->frame_number() - start, 150);
    frames_until([&] { return p->y < p->start_y; });
    EXPECT_EQ(w->frame_number() - start, 150 + 24) << "launched 24 frames into the jump";
    EXPECT_EQ(p->hspeed, 0) << "straight up by default";
}

TEST_F(Punk, ItLandsWhereItStartedWithAThudAndRestsBeforeTheNextJump) {
    struct Case {
        bool hard;
        long rest;
    };
    for (const Case c : {Case{false, 30}, Case{true, 6}}) {
        SCOPED_TRACE(c.hard ? "hard" : "normal");
        fresh();
        global.hard_mode = c.hard;
        pizza_punk* p = punk();
        hero_at(100, 192);
        // The sounds are cleared and the rumble name overwritten in mid-air, so what is read after
        // the landing can only come from the rest of the jump and the landing itself.
        frames_until([&] { return !p->on_ground; });
        w->audio().clear_calls();
        controller->rumble_name = "banana";
        frames_until([&] { return p->on_ground; });
        const long landed = w->frame_number();
        EXPECT_EQ(p->y, p->start_y);
        EXPECT_EQ(p->sprite_index, rt::sprites().find("pizza_punk_idle"));
        EXPECT_EQ(played("thud"), 1);
        EXPECT_EQ(controller->rumble_name, "Small Thud Right") << "the hero stands left of it";
        frames_until([&] { return p->sprite_index == rt::sprites().find("pizza_punk_crouch"); });
        EXPECT_EQ(w->frame_number() - landed, c.rest);
    }
}

TEST_F(Punk, WithSplashItLandsInASplashOfThreePuffs) {
    pizza_punk* p = punk(R"({"splash":true})");
    frames_until([&] { return !p->on_ground; });
    // Puffs already in the room at take-off are subtracted, so only those added up to the landing
    // count.
    const int puffs = count<puff>();
    frames_until([&] { return p->on_ground; });
    EXPECT_EQ(played("splash"), 1);
    EXPECT_EQ(played("thud"), 0);
    EXPECT_EQ(count<puff>() - puffs, 3);
}

TEST_F(Punk, TheHeroDiesUnderAJumpingPunk) {
    pizza_punk* p = punk();
    rt::Entity* k = hero_entity_at(100, 192);
    // The hero overlaps the punk from the start, and 30 frames is less than the second it waits
    // before its first jump, so touching it on the ground is enough to kill.
    k->x = p->x + 16;
    frames_until([&] { return hero_dead(*k); }, 30);
    EXPECT_TRUE(hero_dead(*k));
}

} // namespace
} // namespace enemies_test
