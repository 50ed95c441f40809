// The boss arena: boss buttons pressed by the hero or a crate, groups, codes and the raising of earlier
// buttons, the code-103 side switch, the sinking at a boss's defeat; the boss spikes; the grow shroom.
#include "frame_fixture.h"

#include "bosses/boss_button.h"
#include "bosses/boss_spikes.h"
#include "hazards/boulders.h"
#include "objects/cannons.h"
#include "objects/conveyors.h"
#include "objects/springs.h"
#include "player/camera.h"
#include "shared/button_block.h"
#include "shared/crate_kinds.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 8 * 32;

class ArenaTest : public BossTest {
  protected:
    std::vector<boss_button*> buttons() { return w->all<boss_button>().to_vector(); }
    // Something heavy on the button: a crate resting on it.
    crate* weigh_down(boss_button* b) {
        return w->create_on_layer<crate>(b->x + 16, b->up_y, "Instances"); // resting on the floor
    }
    void lift(crate* c) { c->destroy(); }
    void arena(const std::string& placed_instances) {
        std::vector<std::string> rows = test::floor_rows(40, 10, 2);
        rows[3] = std::string(40, '.');
        load("Level10", rows, placed_instances);
    }
};

std::string button_at(double x, double number, double code, bool hide = false) {
    return placed("boss_button", x, floor_top - 32,
                  R"({"button_number":)" + std::to_string(number) + R"(,"boss":)" + std::to_string(code) +
                      (hide ? R"(,"hide":true})" : "}"));
}
std::string block_at(double x, double number) {
    return placed("button_block", x, 64, R"({"button_number":)" + std::to_string(number) + "}");
}

// A group of two fires only on the step its second button is pressed while the first is still held.
TEST_F(ArenaTest, AGroupFiresOnlyWhenAllItsButtonsAreHeldAtOnce) {
    arena(button_at(128, 1, 1) + "," + button_at(512, 1, 1) + "," + block_at(800, 1) + "," +
          block_at(864, 1));
    auto b = buttons();
    crate* first = weigh_down(b[0]);
    frames(3);
    EXPECT_TRUE(b[0]->button_is_pressed);
    EXPECT_EQ(b[0]->sprite_index, b[0]->down_id);
    EXPECT_EQ(played("click"), 1);
    lift(first);
    frames(2);
    EXPECT_FALSE(b[0]->button_is_pressed) << "released: no longer held";
    EXPECT_EQ(b[0]->sprite_index, b[0]->up_id);
    weigh_down(b[1]);
    frames(3);
    EXPECT_FALSE(b[1]->unlocked) << "the first is up again";
    weigh_down(b[0]);
    frames(2);
    EXPECT_TRUE(b[0]->unlocked && b[1]->unlocked);
    EXPECT_TRUE(b[0]->hide && b[0]->last) << "the press that completed the group sinks its button";
    EXPECT_FALSE(b[1]->hide) << "the other stays pressed and unlocked";
    auto blocks = w->all<button_block>().to_vector();
    EXPECT_NEAR(blocks[0]->go_delay, 0.4, 1e-9);
    EXPECT_NEAR(blocks[1]->go_delay, 0.6, 1e-9);
    EXPECT_TRUE(blocks[0]->go && blocks[1]->go);
}

// A disabled button ignores what stands on it; a hidden one is out of play.
TEST_F(ArenaTest, DisabledAndHiddenButtonsIgnorePresses) {
    arena(button_at(128, 1, 1) + "," + button_at(512, 2, 1, true));
    auto b = buttons();
    EXPECT_EQ(b[1]->y, floor_top - 32 + 32) << "placed hidden: starts sunk";
    disable_boss_buttons(true);
    weigh_down(b[0]);
    frames(3);
    EXPECT_FALSE(b[0]->button_is_pressed);
    disable_boss_buttons(false);
    frames(2);
    EXPECT_TRUE(b[0]->unlocked);
    w->create_on_layer<crate>(b[1]->x + 16, b[1]->up_y, "Instances");
    frames(3);
    EXPECT_FALSE(b[1]->button_is_pressed);
}

// The codes' weapons; a code without an action opens the blocks only.
TEST_F(ArenaTest, EachCodeSetsItsWeaponGoing) {
    struct Case {
        double code;
        int cannon_shots, floor_spikes, wall_spikes, boulders;
    };
    const Case cases[] = {
        {2, 2, 0, 0, 0}, {4, 0, 1, 0, 0}, {5, 0, 0, 1, 0},  {9, 0, 0, 0, 1},
        {1, 0, 0, 0, 0}, {8, 0, 0, 0, 0}, {12, 0, 0, 0, 0}, {99, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fresh();
        SCOPED_TRACE(c.code);
        arena(button_at(512, 1, c.code) + "," + block_at(800, 1) + "," +
              placed("cannon_left", 0, 128, R"({"boss_cannon":true,"boss_cannon_number":1})") + "," +
              placed("cannon_right", 1216, 128, R"({"boss_cannon":true,"boss_cannon_number":1})") + "," +
              placed("cannon_left", 0, 32, R"({"boss_cannon":true,"boss_cannon_number":2})") + "," +
              placed("boss4_spikes", 640, floor_top) + "," +
              placed("boss5_spike_left", 32, 96, R"({"button_number":1})") + "," +
              placed("boss5_spike_right", 1100, 96, R"({"button_number":2})") + "," +
              placed("boulder_generator", 600, 0, R"({"on_trigger":true})"));
        weigh_down(buttons()[0]);
        frames(2);
        EXPECT_TRUE(w->first<button_block>()->go) << "the blocks open with every code";
        EXPECT_EQ(count<cannon_ball>(), c.cannon_shots);
        EXPECT_EQ(w->first<boss4_spikes>()->go ? 1 : 0, c.floor_spikes);
        int walls_out = 0;
        for (auto* s : w->all<boss_spikes>())
            if (!s->is<boss4_spikes>() && s->go) ++walls_out;
        EXPECT_EQ(walls_out, c.wall_spikes) << "only the wall spikes of the button's number";
        EXPECT_EQ(count<boulder>(), c.boulders);
    }
}

// Single buttons: firing one brings back the one fired before, which re-arms 24 steps after its rise.
TEST_F(ArenaTest, FiringAButtonRaisesTheOnesFiredBefore) {
    arena(button_at(128, 1, 1) + "," + button_at(512, 2, 1));
    auto b = buttons();
    crate* on_a = weigh_down(b[0]);
    frames(30);
    ASSERT_TRUE(b[0]->hide);
    EXPECT_NEAR(b[0]->y, b[0]->up_y + 32, 1e-6);
    lift(on_a);
    weigh_down(b[1]);
    frames_until([&] { return b[1]->unlocked; }, 10);
    EXPECT_TRUE(b[1]->hide);
    EXPECT_FALSE(b[0]->last);
    frames(23);
    EXPECT_TRUE(b[0]->unlocked) << "re-armed only 24 steps after the raise";
    frames(1);
    EXPECT_FALSE(b[0]->hide || b[0]->unlocked);
    EXPECT_NEAR(b[0]->y, b[0]->up_y, 1e-6);
}

// Code 11: the fired button stays down, and so do those fired before it.
TEST_F(ArenaTest, CodeElevenLeavesFiredButtonsDown) {
    arena(button_at(128, 1, 11) + "," + button_at(512, 2, 11));
    auto b = buttons();
    weigh_down(b[0]);
    frames(30);
    weigh_down(b[1]);
    frames(60);
    EXPECT_TRUE(b[0]->hide && b[1]->hide);
}

// Code 103: the button sinks, switches to the arena's top marker side 24 steps later with the conveyors
// and the left conveyor layer, rises at 60 and is armed at 84; the boss fans switch at the firing.
TEST_F(ArenaTest, CodeOneHundredThreeSwitchesSidesAndComesBackArmed) {
    std::vector<std::string> rows = test::floor_rows(40, 10, 2);
    test::Room("Level30")
        .layer("FrontTop", -100)
        .layer("CameraBounds", -50)
        .layer("Instances", 0,
               placed("boss_boundary_top", 192, 32) + "," + button_at(900, 0, 103) + "," +
                   placed("conveyor_left_area", 300, floor_top - 32) + "," +
                   placed("fan", 600, floor_top - 32, R"({"boss":true})"))
        .raw_layer(
            R"({"name":"LeftConveyor","type":"tiles","depth":90,"visible":false,"legend":{"#":1},"rows":["#"]})")
        .tiles(rows)
        .add_to(*w);
    ASSERT_TRUE(w->start_room("Level30")) << w->last_error();
    auto* b = w->first<boss_button>();
    ASSERT_EQ(b->fan_list.size(), 1u);
    EXPECT_EQ(b->leftx, 192);
    EXPECT_EQ(b->rightx, 900);
    crate* c = weigh_down(b);
    w->frame(); // the crate settles onto the button
    const long fired = [&] {
        frames_until([&] { return b->unlocked; }, 10);
        return w->frame_number();
    }();
    lift(c);
    while (w->frame_number() < fired + 24)
        w->frame();
    EXPECT_TRUE(b->left);
    EXPECT_EQ(b->x, 192);
    EXPECT_EQ(count<conveyor_left_area>(), 0);
    EXPECT_EQ(count<conveyor_right_area>(), 1);
    EXPECT_TRUE(w->layer("LeftConveyor")->visible());
    while (w->frame_number() < fired + 83)
        w->frame();
    EXPECT_GT(b->y, b->up_y) << "still rising";
    EXPECT_TRUE(b->hide) << "out of play until step 84";
    w->frame();
    EXPECT_NEAR(b->y, b->up_y, 1e-6) << "up 24 steps after the rise began";
    EXPECT_FALSE(b->hide || b->unlocked) << "armed again";
}

// A boss's defeat sinks every button once: a pending rise, side switch or re-arming is called off, and a
// button already down stays where it is.
TEST_F(ArenaTest, TheDefeatSinksEveryButtonOnceAndForGood) {
    arena(button_at(128, 1, 103) + "," + button_at(512, 2, 1));
    auto b = buttons();
    weigh_down(b[0]);
    frames(10); // b[0] fired: sinking, its switch and rise pending
    sink_boss_buttons();
    frames(200);
    EXPECT_TRUE(b[0]->hide);
    EXPECT_NEAR(b[0]->y, b[0]->up_y + 32, 1e-6) << "not sunk twice, not raised again";
    EXPECT_FALSE(b[0]->left) << "no side switch after the defeat";
    EXPECT_TRUE(b[1]->hide);
    EXPECT_NEAR(b[1]->y, b[1]->up_y + 32, 1e-6);
}

// The floor spikes: a warning of 18 steps, a rise of 64 px with a thud, 24 steps up, back in 18, re-armed
// 19.2 steps after the way back began; a second firing while out does nothing.
TEST_F(ArenaTest, FloorSpikesWarnRiseAndGoBack) {
    arena(placed("boss4_spikes", 640, floor_top));
    auto* s = w->first<boss4_spikes>();
    w->audio().clear_calls();
    s->user_event(boss_spikes::ev_fire_boss_spikes);
    EXPECT_TRUE(s->go);
    EXPECT_EQ(s->sprite_index, s->shake_id);
    EXPECT_EQ(played("machine_steam"), 1);
    frames(17);
    EXPECT_FALSE(s->fall);
    frames(1);
    EXPECT_TRUE(s->fall);
    EXPECT_EQ(played("machine_move"), 1);
    const int rise = frames_until([&] { return !s->fall; }, 60);
    EXPECT_LT(rise, 60);
    EXPECT_EQ(s->y, s->target_y);
    EXPECT_EQ(played("big_thud"), 1);
    s->user_event(boss_spikes::ev_fire_boss_spikes);
    EXPECT_EQ(played("machine_steam"), 1) << "firing again while out does nothing";
    frames(24 + 18);
    EXPECT_EQ(s->y, s->origin_y);
    EXPECT_TRUE(s->go);
    frames(2);
    EXPECT_FALSE(s->go) << "re-armed 19.2 steps after the way back began";
}

// The wall spikes: 48 steps of warning, 48 px into the arena in 12 steps, back after 60, re-armed 24 later.
TEST_F(ArenaTest, WallSpikesSlideIntoTheArenaAndBack) {
    for (const bool left_kind : {true, false}) {
        fresh();
        arena(placed(left_kind ? "boss5_spike_left" : "boss5_spike_right", 400, 96));
        auto* s = w->first<boss_spikes>();
        s->user_event(boss_spikes::ev_fire_boss_spikes);
        frames(48 + 12);
        EXPECT_EQ(s->x, s->origin_x + (left_kind ? 48 : -48));
        frames(60 - 12 + 6);
        EXPECT_EQ(s->x, s->origin_x);
        EXPECT_TRUE(s->go);
        frames(24);
        EXPECT_FALSE(s->go);
    }
}

// The grow shroom: 120 steps, then it grows and becomes a tall mushroom one depth behind it.
TEST_F(ArenaTest, TheGrowShroomBecomesATallMushroom) {
    arena("");
    auto* g = w->create<grow_shroom>(320, floor_top - 64, 5);
    frames(119);
    EXPECT_NE(g->sprite_index, g->growing_id);
    frames(1);
    EXPECT_EQ(g->sprite_index, g->growing_id);
    frames_until([&] { return !w->exists(g); }, 200);
    auto* m = w->first<tall_mushroom>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, 320);
    EXPECT_EQ(m->depth, 6);
}

} // namespace
