// The start and end of a life: waiting in the ground, the emergence, the death timeline and the respawn.
#include "core_fixture.h"

#include "player/arrow.h"
#include "player/death_pause.h"
#include "shared/hazards.h"
#include "shared/sick_sundae.h"
#include "shared/start_point.h"

namespace core {
namespace {

using rt::Key;

class Life : public HeroTest {};

TEST_F(Life, TheHeroWaitsInTheGroundUntilTheFirstPressThenRisesAndStartsTheMusic) {
    global.stage_type = "Garden";
    load(floor_rows(20, 14), "", "Level2");
    kibbet* k = spawn(64, 352);
    EXPECT_EQ(k->level_number, 2);
    const ::arrow* a = w->first<::arrow>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, k->x - 16);
    EXPECT_EQ(a->y, k->bbox_top() - 82);
    const double y0 = k->y;
    frames(100);
    EXPECT_EQ(k->y, y0); // no gravity, no collision while waiting
    EXPECT_EQ(k->sprite_index, k->s_under_ground);

    tap(Key::Space);
    EXPECT_TRUE(k->entrance_tween);
    EXPECT_EQ(w->first<::arrow>(), nullptr);
    EXPECT_TRUE(played("pop"));
    int frames_to_enter = 1;
    while (!k->has_entered && frames_to_enter < 40) {
        frames(1);
        ++frames_to_enter;
    }
    EXPECT_EQ(frames_to_enter, 20); // alarm 18.6 fires in the 19th frame after the press
    EXPECT_NEAR(y0 - k->y, 64, 1e-6);
    EXPECT_TRUE(w->audio().is_playing("k4_garden_theme"));
    EXPECT_TRUE(w->audio().is_playing("garden_ambience"));
    EXPECT_TRUE(k->can_double_jump);
    // It hangs for the 6 apex frames (the first is the frame of the emergence's end), then falls.
    const double top = k->y;
    frames(5);
    EXPECT_EQ(k->y, top);
    frames(1);
    EXPECT_GT(k->y, top);
}

TEST_F(Life, APressWhilePausedIsLostAndTheNextOneEmerges) {
    load(floor_rows(20, 14));
    kibbet* k = spawn(64, 352);
    global.game_paused = true;
    tap(Key::Space);
    frames(5);
    EXPECT_FALSE(k->entrance_tween);
    global.game_paused = false;
    frames(5);
    EXPECT_FALSE(k->entrance_tween); // it does not emerge later on its own
    tap(Key::Space);
    EXPECT_TRUE(k->entrance_tween);
}

TEST_F(Life, OnThePhoneATouchAnywhereStartsTheLevel) {
    global.mobile = true;
    load(floor_rows(40, 17));
    kibbet* k = spawn(64, 448);
    w->input().touch_down(0, 40, 300); // far left, on the steering half
    frames(1);
    w->input().touch_up(0);
    EXPECT_TRUE(k->entrance_tween);
    frames(25);
    // From then on the left half only steers.
    ASSERT_TRUE(k->has_entered);
    frames(30);
    w->input().touch_down(1, 40, 300);
    frames(1);
    EXPECT_TRUE(k->left_touch_is_down);
    EXPECT_EQ(k->jump_touch_timer, 0);
    EXPECT_EQ(k->vspeed, 0);
    w->input().touch_up(1);
}

class Death : public HeroTest {
  protected:
    // The freeze captures the screen in a draw, so these worlds draw.
    void SetUp() override {
        w.reset();
        w = test::make_world(1, true);
        HeroTest::SetUp();
    }
};

TEST_F(Death, HazardBouncesTheHeroAwayFromItsSide) {
    struct Case {
        double hazard_dx;
        double hspeed;
    };
    for (Case c : {Case{-20, 16 * sa}, Case{20, -16 * sa}}) {
        SetUp();
        load(floor_rows(20, 14));
        kibbet* k = emerged(288, 352);
        place<hazards>(k->x + c.hazard_dx - 16, k->y - 16);
        frames(1);
        ASSERT_TRUE(k->dead && k->hurt);
        EXPECT_TRUE(global.gameover);
        EXPECT_NEAR(k->vspeed, -30 * sa, 1e-9);
        EXPECT_NEAR(k->hspeed, c.hspeed, 1e-9);
        EXPECT_EQ(k->sprite_index, k->s_dead);
        EXPECT_TRUE(played("death"));
    }
}

TEST_F(Death, FreezeThenCoverAt78FramesAndRestartAt174) {
    load(floor_rows(20, 14));
    kibbet* k = emerged(288, 352);
    const int hero_id = k->id();
    place<hazards>(k->x - 16, k->y - 16);
    const std::size_t rooms_before = w->room_history().size();
    frames(1); // the hazard touches: death
    ASSERT_TRUE(k->dead);
    ASSERT_NE(w->first<death_pause>(), nullptr);
    const double y_dead = k->y;
    int cover_frame = -1, restart_frame = -1;
    for (int f = 1; f <= 200 && restart_frame < 0; ++f) {
        frames(1);
        if (f < 30) {
            EXPECT_EQ(k->y, y_dead) << "frozen, frame " << f;
        }
        rt::Entity* hero = w->find(hero_id);
        if (cover_frame < 0 && hero && k->alarm[kibbet::al_cover_screen_later] < 0) cover_frame = f;
        if (w->room_history().size() > rooms_before) restart_frame = f;
    }
    EXPECT_EQ(cover_frame, 78);
    EXPECT_EQ(restart_frame, 174);
}

TEST_F(Death, TheDeathFrameIsDrawnLiveAndTheFreezeThenHoldsTheScreenOfTheFrameBefore) {
    load(floor_rows(20, 14));
    kibbet* k = emerged(288, 352);
    place<hazards>(k->x - 16, k->y - 16);
    const rt::Image before = w->screen();
    frames(1);
    ASSERT_TRUE(k->dead);
    EXPECT_NE(w->screen().pixels, before.pixels); // the white flash over the live scene
    frames(27);                                   // the flash has faded and the shake is spent
    ASSERT_NE(w->first<death_pause>(), nullptr);
    EXPECT_EQ(w->screen().pixels, before.pixels);
}

TEST_F(Death, NoDeathAfterTheGoalNorFromADefeatedSundae) {
    load(floor_rows(20, 14));
    kibbet* k = emerged(288, 352);
    auto* s = place<sick_sundae>(k->x - 16, k->y - 16);
    s->dead = true;
    frames(3);
    EXPECT_FALSE(k->dead);
    s->dead = false;
    k->exiting = true;
    frames(1);
    EXPECT_FALSE(k->dead);
    k->exiting = false;
    frames(1);
    EXPECT_TRUE(k->dead);
    // A second kill in the same life does nothing.
    const double v = k->vspeed;
    k->user_event(kibbet::ev_kill_player);
    EXPECT_EQ(k->vspeed, v);
}

TEST_F(Death, TheRestartedLevelPlacesTheNewHeroAtTheStartOrAtThePassedCheckpoint) {
    // A level as the stage controller runs it: the hero comes from the start point, or from the
    // checkpoint once it was passed, on every restart.
    const std::string inst =
        R"({"type":"stage_logic","x":0,"y":0},{"type":"start_point","x":64,"y":352},)"
        R"({"type":"checkpoint","x":480,"y":320},)"
        R"({"type":"camera1_boundary","x":0,"y":0},{"type":"camera1_boundary","x":1248,"y":416})";
    load(floor_rows(40, 14), inst);
    struct Case {
        bool checkpoint_passed;
        double expected_x;
    };
    for (Case c : {Case{false, 64 + 16}, Case{true, 480 + 46}}) {
        kibbet* k = w->first<kibbet>();
        ASSERT_NE(k, nullptr);
        global.checkpoint_passed = c.checkpoint_passed;
        k->user_event(kibbet::ev_kill_player);
        frames(175);
        kibbet* next = w->first<kibbet>();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->dead);
        EXPECT_FALSE(global.gameover); // the new hero clears it
        EXPECT_EQ(next->x, c.expected_x) << c.checkpoint_passed;
        EXPECT_FALSE(next->has_entered); // waiting in the ground again, with a new camera and arrow
        EXPECT_NE(next->camera_target.get(), nullptr);
        EXPECT_NE(next->arrow.get(), nullptr);
    }
}

} // namespace
} // namespace core
