// The one-shot effects.
#include "shell/effects.h"
#include "shell_fixture.h"
#include "support/room_builder.h"

#include <cmath>

using namespace shelltest;

namespace {

// Tests whose effect may be destroyed while they run hold an rt::Ref, which turns false once the
// instance is gone; a raw pointer could not be asked.
template <class T> bool exists(const rt::Ref<T>& r) {
    return static_cast<bool>(r);
}

class Effects : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        start();
    }
    double k() const { return global.stencyladjust; }
};

TEST_F(Effects, PuffLivesAsLongAsItsAnimation) {
    rt::Sprite one;
    one.name = "shell_test_one_frame";
    rt::sprites().add(one);
    rt::Ref<puff> single = spawn_puff(100, 100, 0, "shell_test_one_frame", {16, 0});
    w->frame();
    EXPECT_FALSE(exists(single)); // gone at its first step, before its tween shows

    rt::Ref<puff> p = spawn_puff(100, 100, 0, "puff_smoke_big", {0, -32});
    const rt::Sprite& s = rt::sprites().get(p->sprite_index);
    // The last image is reached after frames - 1 advances at rate images a frame, rounded up: 9
    // images at 0.5 give 16 frames alive, gone in the 17th. A single image gives 0, hence the puff
    // above going at its first step.
    const int life = static_cast<int>(std::ceil((s.frames - 1) / s.rate));
    w->run_frames(life);
    EXPECT_TRUE(exists(p));
    EXPECT_LT(p->y, 100);
    w->frame();
    EXPECT_FALSE(exists(p));
}

TEST_F(Effects, FlashesFadeIndependentlyAndGoOnTheir25thStep) {
    rt::Ref<white_flash> a = flash_screen_at_depth();
    w->run_frames(10);
    rt::Ref<white_flash> b = flash_screen_at_depth();
    EXPECT_EQ(b->image_alpha, 1);
    EXPECT_NEAR(a->image_alpha, 0.6, 1e-9);
    // The first flash is now 24 steps old and the second 14, so the next step ends the first
    // alone. Ten steps took 0.4 off its alpha; at that pace 25 steps use up the whole 1.
    w->run_frames(14);
    EXPECT_TRUE(exists(a));
    w->frame();
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(b));
    // The camera moves after the flash was made, so the new x shows that a flash follows it, five
    // pixels to the left.
    global.camerax = 70;
    w->frame();
    EXPECT_EQ(b->x, 65);
}

TEST_F(Effects, BubbleSpeedsUpToItsCap) {
    bubble* b = spawn_bubble(100, 5300, 0);
    // Moves the view down to the bubble, which would otherwise be far enough outside it to be
    // destroyed.
    global.cameray = 4800;
    EXPECT_NEAR(b->vspeed, -6 * k(), 1e-12);
    // From -6k to -20k in 140 frames is 0.1k a frame, so after 139 it is still short of the cap.
    w->run_frames(139);
    EXPECT_GT(b->vspeed, -20 * k());
    w->frame();
    EXPECT_NEAR(b->vspeed, -20 * k(), 1e-9);
    w->run_frames(5);
    EXPECT_NEAR(b->vspeed, -20 * k(), 1e-9);

    bubble* fast = spawn_bubble(100, 5300, 0);
    // A bubble already faster than the cap keeps its speed and is not pulled back to it.
    fast->vspeed = -30 * k();
    w->frame();
    EXPECT_EQ(fast->vspeed, -30 * k());
}

TEST_F(Effects, BubbleGoesOneHundredPixelsOutsideTheView) {
    rt::Ref<bubble> b = spawn_bubble(100, -99, 0);
    b->vspeed = 0;
    w->frame();
    EXPECT_TRUE(exists(b));
    b->y = -101;
    w->frame();
    EXPECT_FALSE(exists(b));
}

TEST_F(Effects, SleepZGoesBeforeItsRiseEnds) {
    rt::Ref<snooze_z> z = spawn_snooze_z(50, 200);
    EXPECT_EQ(z->depth, -4);
    w->run_frames(53);
    EXPECT_TRUE(exists(z));
    EXPECT_LT(z->y, 200);
    EXPECT_TRUE(w->tweens().any_running(*z.get())); // its rise is still under way
    w->frame();
    EXPECT_FALSE(exists(z));
}

TEST_F(Effects, LeafSwaysToTwoKAndTurnsBack) {
    global.stage_type = "Garden";
    leaf* l = spawn_leaf(100, 100);
    l->down = false;
    l->alarm[2] = -1; // no turns for this test
    l->vspeed = 0;
    // The sway gains k/120 a frame, reaching -2k on the 240th; turned back, six frames return
    // 6/120 = 0.05k.
    w->run_frames(239);
    EXPECT_GT(l->hspeed, -2 * k());
    w->frame();
    EXPECT_NEAR(l->hspeed, -2 * k(), 1e-9);
    w->run_frames(60);
    EXPECT_NEAR(l->hspeed, -2 * k(), 1e-9);
    l->down = true;
    w->run_frames(6);
    EXPECT_NEAR(l->hspeed, -1.95 * k(), 1e-9);
}

TEST_F(Effects, LeafImageAndFallByWorld) {
    global.stage_type = "Garden";
    leaf* g = spawn_leaf(0, 0);
    EXPECT_EQ(g->sprite_index, rt::sprites().find("leaf"));
    EXPECT_GE(g->vspeed, 4 * k() - 1e-12);
    EXPECT_LE(g->vspeed, 9 * k() + 1e-12);
    global.stage_type = "Pit";
    leaf* e = spawn_leaf(0, 0);
    EXPECT_EQ(e->sprite_index, rt::sprites().find("ember"));
    EXPECT_LE(e->vspeed, 4 * k() + 1e-12);
}

TEST_F(Effects, LeafBelowTheViewGoesAtTheTwelveFrameCheck) {
    // The leaf is below the view from the start, yet lasts until the check comes round on its
    // twelfth frame.
    rt::Ref<leaf> l = spawn_leaf(100, 600);
    l->vspeed = 0;
    w->run_frames(11);
    EXPECT_TRUE(exists(l));
    w->frame();
    EXPECT_FALSE(exists(l));
}

TEST_F(Effects, SnowFlakeTakesTheWindOnceOutsideTheSnowyRooms) {
    double wind = 10;
    set_snow_speed_source([&]() -> std::optional<double> { return wind; });
    snow_flake* f = spawn_snow_flake(100, 10, "Instances");
    EXPECT_NEAR(f->vspeed, 3.2 * k(), 1e-12);
    EXPECT_TRUE(f->speed_multiplier == 0.32 || std::abs(f->speed_multiplier - 0.36) < 1e-12 ||
                f->speed_multiplier == 0.4);
    // Without a fall the flake stays in the room for the 160 frames measured.
    f->vspeed = 0;
    w->run_frames(60);
    EXPECT_NEAR(f->hspeed, 10 * f->speed_multiplier, 1e-12);
    // The flake has already taken its wind, so the change must not reach it: a multiplier of 0.32
    // stays at 3.2.
    wind = -12;
    w->run_frames(100);
    EXPECT_NEAR(f->hspeed, 10 * f->speed_multiplier, 1e-12);

    test::Room("MapSnow", 960, 540).layer("Instances", 0).add_to(*w);
    w->goto_room("MapSnow");
    w->frame();
    snow_flake* still = spawn_snow_flake(100, 10, "Instances");
    w->run_frames(80);
    EXPECT_EQ(still->hspeed, 0);
    // The source holds a reference to the local wind, so it must be cleared before the test
    // returns.
    set_snow_speed_source(nullptr);
}

TEST_F(Effects, SnowFlakeAboveTheRoomFallsInBelowItGoes) {
    rt::Ref<snow_flake> above = spawn_snow_flake(100, -300, "Instances");
    rt::Ref<snow_flake> below = spawn_snow_flake(100, 541, "Instances");
    w->frame();
    EXPECT_TRUE(exists(above));
    EXPECT_FALSE(exists(below));
}

TEST_F(Effects, LeafGeneratorDropsLeavesNowAndThen) {
    w->create<leaf_generator>(200, 0, 0);
    w->run_frames(120 * 30);
    // Counts the leaves still alive after 3600 frames, not all those dropped, so the bounds are
    // loose.
    int leaves = w->count<leaf>();
    EXPECT_GT(leaves, 0);
    EXPECT_LT(leaves, 30);
}

} // namespace
