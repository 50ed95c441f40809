// Input: keyboard, the player's gamepad and the touch screen reduced to a steering direction, a jump
// press and a jump release.
#include "core_fixture.h"

#include "player/hints.h"
#include "shared/console_modes.h"

namespace core {
namespace {

using rt::Key;
using rt::PadAxis;
using rt::PadButton;

class Input : public HeroTest {
  protected:
    kibbet* k = nullptr;
    void SetUp() override {
        HeroTest::SetUp();
        load(floor_rows(60, 17));
    }
    // An emerged hero on the phone build, standing with the view settled on it.
    void phone_hero() {
        global.mobile = true;
        k = emerged(800, 448);
        frames(300);
    }
    // View x of the steering split and of the screen's middle.
    double split_view_x() const { return k->touch_x - global.camerax; }
    static double middle_view_x() { return 960.0 / 2; }
};

TEST_F(Input, RightWinsOverLeftFromAnyMixOfDevices) {
    k = emerged(800, 448);
    w->input().pad_connect(0);
    struct Case {
        const char* name;
        void (*apply)(rt::Input&);
        bool right, left;
    };
    const Case cases[] = {
        {"keys left+right", [](rt::Input& in) { in.key_down(Key::Left), in.key_down(Key::Right); }, true,
         false},
        {"A and D", [](rt::Input& in) { in.key_down(Key::A), in.key_down(Key::D); }, true, false},
        {"stick right, key left",
         [](rt::Input& in) { in.pad_set_axis(0, PadAxis::LeftH, 0.5), in.key_down(Key::Left); }, true, false},
        {"stick just past -0.4", [](rt::Input& in) { in.pad_set_axis(0, PadAxis::LeftH, -0.45); }, false,
         true},
        {"stick within 0.4", [](rt::Input& in) { in.pad_set_axis(0, PadAxis::LeftH, 0.39); }, false, false},
        {"d-pad left", [](rt::Input& in) { in.pad_down(0, PadButton::DpadLeft); }, false, true},
    };
    for (const Case& c : cases) {
        c.apply(w->input());
        frames(1);
        EXPECT_EQ(k->right_touch_is_down, c.right) << c.name;
        EXPECT_EQ(k->left_touch_is_down, c.left) << c.name;
        EXPECT_EQ(k->right_pressed, c.right) << c.name;
        for (Key key : {Key::Left, Key::Right, Key::A, Key::D})
            w->input().key_up(key);
        w->input().pad_set_axis(0, PadAxis::LeftH, 0);
        w->input().pad_up(0, PadButton::DpadLeft);
        frames(1);
    }
}

TEST_F(Input, ThePlayersPadAndTheHandheldsJumpButton) {
    struct Case {
        int console_mode;
        int pad_slot; // global.playing_index
        PadButton button;
        bool jumps;
    };
    for (Case c : {Case{console_phone, 0, PadButton::FaceDown, true},
                   Case{console_phone, 1, PadButton::FaceDown, true},
                   Case{console_switch, 0, PadButton::FaceDown, false},
                   Case{console_switch, 0, PadButton::FaceRight, true}}) {
        fresh();
        load(floor_rows(60, 17));
        global.console_mode = c.console_mode;
        global.playing_index = c.pad_slot;
        w->input().pad_connect(0);
        w->input().pad_connect(1);
        k = emerged(800, 448);
        w->input().pad_down(1 - c.pad_slot, c.button); // another pad does nothing
        frames(1);
        EXPECT_EQ(k->vspeed, 0);
        w->input().pad_down(c.pad_slot, c.button);
        frames(1);
        EXPECT_EQ(k->vspeed < 0, c.jumps) << c.console_mode << " slot " << c.pad_slot;
    }
}

TEST_F(Input, TouchSplitsTheLeftHalfAtTheHintAndTheRightHalfJumps) {
    phone_hero();
    ASSERT_NE(k->direction_hint.get(), nullptr);
    // The split is the hint's centre on the screen (default 24 px from the left edge). The view keeps a
    // shake of at most 0.05 px once a shake has run out below 0 (the split is taken from the last frame).
    const double split = 24 + k->direction_hint->sprite_width() / 2;
    EXPECT_NEAR(split_view_x(), split, 0.101); // two frames of that jitter
    struct Case {
        double view_x;
        bool right, left, jump;
    };
    for (Case c :
         {Case{split, false, true, false}, Case{split + 1, true, false, false},
          Case{middle_view_x(), false, false, false}, Case{middle_view_x() + 1, false, false, true}}) {
        w->input().touch_down(0, c.view_x, 100);
        frames(1);
        EXPECT_EQ(k->right_touch_is_down, c.right) << c.view_x;
        EXPECT_EQ(k->left_touch_is_down, c.left) << c.view_x;
        EXPECT_EQ(k->vspeed < 0, c.jump) << c.view_x;
        w->input().touch_up(0);
        frames(40);
    }
    // Two touches in the left half, one on each side of the split: right.
    w->input().touch_down(0, split - 10, 100);
    w->input().touch_down(1, split + 10, 100);
    frames(1);
    EXPECT_TRUE(k->right_touch_is_down);
    EXPECT_FALSE(k->left_touch_is_down);
}

TEST_F(Input, OnlyATouchEndingInTheRightHalfCutsTheJump) {
    phone_hero();
    // A jump touch that slides into the left half steers there; lifting it there is no release.
    w->input().touch_down(0, 700, 100);
    frames(1);
    w->input().touch_move(0, 100, 100);
    frames(2);
    EXPECT_TRUE(k->right_touch_is_down);
    w->input().touch_up(0);
    frames(1);
    EXPECT_LT(k->vspeed, -20 * sa); // not cut
    frames(60);
    ASSERT_TRUE(k->on_ground);
    // Jump with the keyboard, then a touch begun on the left and lifted on the right cuts it.
    hold(Key::Space);
    frames(1);
    w->input().touch_down(0, 100, 100);
    frames(1);
    w->input().touch_move(0, 700, 100);
    frames(1);
    w->input().touch_up(0);
    frames(1);
    EXPECT_NEAR(k->vspeed, -20 * sa + grav, 1e-9);
    let_go(Key::Space);
}

} // namespace
} // namespace core
