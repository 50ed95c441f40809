// Button groups: floor buttons pressed by the hero or a crate, the group test, the blocks a group opens
// one after another, the closing of a block, and the one-time big button.
#include "mechanisms_fixture.h"

#include "hazards/buttons.h"
#include "player/kibbet.h"
#include "shared/button_block.h"
#include "shared/crate_kinds.h"

namespace mechanisms_test {
namespace {

// The floor's top is y = 512; buttons sit on it (32 x 16), blocks stand clear of the hero.
constexpr double floor_top = 512;

class Buttons : public MechanismTest {
  protected:
    kibbet* k = nullptr;
    void start(const std::string& instances, const std::string& name = "Level2") {
        room(instances, 40, 17, name);
        k = emerged(32, floor_top - 48);
    }
    // The hero stands with its centre at x.
    void stand_at(double px) {
        k->x = px;
        k->hspeed = 0;
    }
    std::string image(const rt::Entity& e) const { return rt::sprites().get(e.sprite_index).name; }
};

std::string button_at(double x, int number, const std::string& more = "") {
    return placed("button", x, floor_top - 16, "\"button_number\":" + std::to_string(number) + more);
}
std::string block_at(double x, int number) {
    return placed("button_block", x, 128, "\"button_number\":" + std::to_string(number));
}

TEST_F(Buttons, AGroupOfOneFiresAFrameAfterContactAndOpensItsBlocksOneAfterAnother) {
    start(button_at(400, 3) + "," + block_at(600, 3) + "," + block_at(640, 3) + "," + block_at(680, 3) + "," +
          block_at(720, 1));
    button* b = w->first<button>();
    const auto blocks = w->all<button_block>().to_vector();
    stand_at(416);
    frames(1); // the contact
    EXPECT_FALSE(b->button_is_pressed);
    frames(1); // the press
    ASSERT_TRUE(b->button_is_pressed);
    EXPECT_TRUE(b->unlocked);
    EXPECT_EQ(image(*b), "button_pressed");
    EXPECT_TRUE(played("click"));
    EXPECT_EQ(controller->rumble_name, "Item");
    EXPECT_NEAR(w->first<camera>()->shakeValue, 0.8 - 0.1, 1e-9); // less the camera's decay this frame
    const long pressed_at = w->frame_number();

    // The i-th block of the number opens i x 0.2 + 0.4 seconds after the press and is gone 18 frames later.
    const long opens[] = {24, 36, 48};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(blocks[static_cast<std::size_t>(i)]->go_delay, i * 0.2 + 0.4);
        frames_until([&] { return image(*blocks[static_cast<std::size_t>(i)]) == "button_block_hidden"; },
                     100);
        EXPECT_EQ(w->frame_number() - pressed_at, opens[i]);
        EXPECT_TRUE(played("poof"));
    }
    frames(18);
    EXPECT_EQ(w->count<button_block>(), 1); // only the block of another number is left
    EXPECT_FALSE(blocks[3]->go);
}

TEST_F(Buttons, EveryButtonOfTheGroupMustBeDownWhenTheLastIsPressed) {
    start(button_at(400, 1) + "," + button_at(560, 1) + "," + block_at(700, 1));
    const auto bs = w->all<button>().to_vector();
    stand_at(416);
    frames(2);
    EXPECT_TRUE(bs[0]->button_is_pressed);
    EXPECT_FALSE(bs[0]->unlocked);
    EXPECT_FALSE(w->first<button_block>()->go);
    stand_at(250); // stepping off lets it come up
    frames(2);
    EXPECT_FALSE(bs[0]->button_is_pressed);
    EXPECT_EQ(image(*bs[0]), "button");

    // A crate keeps the first down while the hero presses the second.
    w->create_on_layer<crate>(400, floor_top - 32, "Instances");
    frames(2);
    EXPECT_TRUE(bs[0]->button_is_pressed);
    stand_at(576);
    frames(2);
    for (button* b : bs) {
        EXPECT_TRUE(b->unlocked);
        EXPECT_EQ(image(*b), "button_pressed");
    }
    EXPECT_TRUE(w->first<button_block>()->go);
    stand_at(250); // down for good
    frames(3);
    EXPECT_EQ(image(*bs[1]), "button_pressed");
}

struct Ignored {
    const char* name;
    bool gameover, exiting, hidden;
};

class ButtonsIgnore : public Buttons, public ::testing::WithParamInterface<Ignored> {};

TEST_P(ButtonsIgnore, NothingPresses) {
    start(button_at(400, 1, GetParam().hidden ? ",\"hide\":true" : "") + "," + block_at(700, 1));
    button* b = w->first<button>();
    if (GetParam().hidden) {
        EXPECT_DOUBLE_EQ(b->y, floor_top + 16);
    }
    stand_at(416);
    global.gameover = GetParam().gameover;
    k->exiting = GetParam().exiting;
    if (GetParam().hidden) k->y = b->y; // even right on it
    frames(3);
    EXPECT_FALSE(b->button_is_pressed);
    EXPECT_FALSE(w->first<button_block>()->go);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonsIgnore,
                         ::testing::Values(Ignored{"AfterGameOver", true, false, false},
                                           Ignored{"WhileExiting", false, true, false},
                                           Ignored{"Hidden", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buttons, AGroupHoldingAHiddenButtonNeverFires) {
    start(button_at(400, 1) + "," + button_at(560, 1, ",\"hide\":true") + "," + block_at(700, 1));
    stand_at(416);
    frames(3);
    EXPECT_TRUE(w->first<button>()->button_is_pressed);
    EXPECT_FALSE(w->first<button>()->unlocked);
    EXPECT_FALSE(w->first<button_block>()->go);
}

TEST_F(Buttons, AnExplodingButtonPopsEighteenFramesAfterItsGroupFires) {
    start(button_at(400, 1, ",\"explode\":true"));
    stand_at(416);
    frames(2);
    ASSERT_TRUE(w->first<button>()->unlocked);
    frames(17);
    EXPECT_EQ(w->count<button>(), 1);
    frames(1);
    EXPECT_EQ(w->count<button>(), 0);
    EXPECT_TRUE(played("fire_out"));
    EXPECT_EQ(w->count<puff>(), 4);
}

TEST_F(Buttons, InLevel10OpenedBlocksStayOpenAndLetTheHeroThrough) {
    start(button_at(400, 1) + "," + placed("button_block", 600, floor_top - 32, "\"button_number\":1"),
          "Level10");
    stand_at(416);
    frames(2 + 24 + 18);
    button_block* blk = w->first<button_block>();
    ASSERT_NE(blk, nullptr);
    EXPECT_EQ(image(*blk), "button_block_open");
    hold(rt::Key::Right);
    frames_until([&] { return k->x > 660; }, 120);
    let_go(rt::Key::Right);
    EXPECT_GT(k->x, 660);
}

TEST_F(Buttons, ABlockIgnoresASecondFiringAndClosesAgainToBeFiredAgain) {
    start(placed("button_block", 600, floor_top - 32, "\"button_number\":1"), "Level10");
    button_block* blk = w->first<button_block>();
    blk->go_delay = 0.4;
    blk->user_event(0);
    frames(10);
    blk->go_delay = 2;
    blk->user_event(0); // already waiting: nothing changes
    EXPECT_DOUBLE_EQ(blk->alarm[0], 14);
    blk->user_event(1); // a closing while it waits does not stop the opening
    EXPECT_TRUE(blk->reset);
    frames(14 + 18);
    EXPECT_EQ(image(*blk), "button_block_open");
    EXPECT_FALSE(blk->reset);

    blk->go = true; // as after an opening that was not closed
    blk->user_event(1);
    EXPECT_EQ(image(*blk), "locked_block_turn");
    frames(12);
    EXPECT_EQ(image(*blk), "locked_block_turn");
    frames(1); // 12.6 frames: the 13th
    EXPECT_EQ(image(*blk), "button_block");
    EXPECT_FALSE(blk->go);
    blk->user_event(0);
    EXPECT_TRUE(blk->go);
}

TEST_F(Buttons, TheBigButtonOpensTheBlocksOfNumberZeroOnItsFirstPressOnly) {
    start(placed("big_button", 400, floor_top - 16) + "," + block_at(600, 0) + "," + block_at(640, 0) + "," +
          block_at(680, 2));
    big_button* big = w->first<big_button>();
    const auto blocks = w->all<button_block>().to_vector();
    stand_at(432);
    frames(1);
    ASSERT_TRUE(big->pressed);
    EXPECT_EQ(image(*big), "big_button_pressed");
    EXPECT_NEAR(w->first<camera>()->shakeValue, 1.8 - 0.1, 1e-9);
    EXPECT_TRUE(blocks[0]->go);
    EXPECT_TRUE(blocks[1]->go);
    EXPECT_DOUBLE_EQ(blocks[1]->go_delay, 0.6);
    EXPECT_FALSE(blocks[2]->go);

    // Off and on again, with a new block of number 0: nothing more happens.
    frames(60);
    button_block* late = w->create_on_layer<button_block>(720, 128, "Instances");
    stand_at(200);
    frames(5);
    w->audio().clear_calls();
    stand_at(432);
    frames(5);
    EXPECT_FALSE(late->go);
    EXPECT_FALSE(played("click"));
    EXPECT_LE(w->first<camera>()->shakeValue, 0);
}

} // namespace
} // namespace mechanisms_test
