// Start-up: the first room's loading scene and the earlier games' scenes.
#include "runtime/canvas.h"
#include "shell/earlier_loading_scenes.h"
#include "shell/effects.h"
#include "shell/loading_scene_k4.h"
#include "shell/logo_scene.h"
#include "shell/start_up.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

TEST(ViewFit, WidthFollowsTheDisplayAspect) {
    EXPECT_EQ(fitted_view_width(1950, 900), 1170); // 19.5 : 9
    EXPECT_EQ(fitted_view_width(1920, 1080), 960); // 16 : 9
    EXPECT_EQ(fitted_view_width(1024, 768), 720);  // 4 : 3
    EXPECT_EQ(fitted_view_width(400, 1000), 265);  // narrower than 0.49 of its height
    EXPECT_EQ(fitted_view_width(3000, 500), 3240); // no upper bound
}

class LoadingScene : public ShellTest {
  protected:
    void enter(int display_w = 2340, int display_h = 1080, int device_kind = 0) {
        w = test::make_world(1, false);
        w->display() = {display_w, display_h, device_kind};
        ASSERT_TRUE(w->start_room("K4LoadingScene")) << w->last_error();
        scene = w->first<loading_scene_k4>();
        ASSERT_NE(scene, nullptr);
    }
    loading_scene_k4* scene = nullptr;
};

TEST_F(LoadingScene, FitsTheViewAndGivesEveryDefault) {
    global.possum_mode = true;
    global.highest_level = 30;
    global.console_mode = 2;
    enter(2340, 1080, 2);
    EXPECT_EQ(w->view().width, 1170);
    EXPECT_EQ(w->view().height, 540);
    EXPECT_EQ(global.screen_width, 1170);
    EXPECT_EQ(global.screen_height, 540);
    EXPECT_TRUE(global.mobile);
    EXPECT_TRUE(global.interpolate);
    EXPECT_TRUE(global.tablet);
    EXPECT_EQ(global.console_mode, 6);
    EXPECT_FALSE(global.ps5);
    EXPECT_EQ(global.current_game, "kibbet3");
    EXPECT_FALSE(global.possum_mode);
    EXPECT_EQ(global.highest_level, 0);
    EXPECT_EQ(global.no_stars_list, (std::vector<double>{1, 2, 10, 20, 30, 40, 50}));
    EXPECT_EQ(global.best_times.size(), 50u);
    for (rt::FontId f : {global.cutscene_font_white, global.cutscene_font_blue, global.cutscene_font_red,
                         global.cutscene_font_black, global.cutscene_font_shadow, global.cutscene_font_purple,
                         global.cutscene_font_mono, global.font_tiny})
        EXPECT_NE(rt::font_get(f), nullptr);
    EXPECT_EQ(rt::font_get(global.cutscene_font_red)->chars, font_short_set);
    EXPECT_EQ(rt::font_get(global.cutscene_font_purple)->spacing, -2);
    EXPECT_EQ(rt::font_get(global.cutscene_font_shadow)->spacing, 0);
    EXPECT_TRUE(storage().exists("kibbet4.ini"));
    EXPECT_TRUE(storage().files["kibbet4.ini"].empty());
}

TEST_F(LoadingScene, MarkerFileThatExistsIsLeftAlone) {
    w = test::make_world(1, false);
    storage().files["kibbet4.ini"] = {'x'};
    ASSERT_TRUE(w->start_room("K4LoadingScene"));
    EXPECT_EQ(storage().files["kibbet4.ini"], rt::Bytes{'x'});
}

TEST_F(LoadingScene, LoadIsAskedForAtFrameSix) {
    enter();
    w->run_frames(5);
    EXPECT_FALSE(logged("loading...!!!!!!!!!"));
    w->frame();
    EXPECT_TRUE(logged("loading...!!!!!!!!!"));
    w->run_frames(2);
    EXPECT_TRUE(logged("load complete."));
    EXPECT_EQ(global.highest_level, 0); // no save file: the defaults stay
}

TEST_F(LoadingScene, LogoScenePlaysAndTheTitleFollowsTheFlyer) {
    enter(); // 1170 px view
    auto* logo = w->first<qoj_logo>();
    auto* cover = w->first<intro_logo_mask>();
    auto* flyer = w->first<intro_flyburg>();
    ASSERT_TRUE(logo && cover && flyer);
    EXPECT_EQ(logo->x, 1170 / 2 - 128);
    EXPECT_EQ(logo->y, 540 / 2 - 32);
    EXPECT_EQ(cover->x, logo->x);
    EXPECT_EQ(flyer->x, -532);
    EXPECT_NEAR(flyer->hspeed, 4.9, 1e-3);
    EXPECT_EQ(flyer->depth, -4);
    EXPECT_EQ(cover->depth, -2);

    // The cover slides off with the flyer's centre.
    long frames = 0;
    double cover_start = cover->x;
    while (flyer->x <= global.screen_width + 256) {
        w->frame();
        ++frames;
        ASSERT_LT(frames, 1000);
    }
    EXPECT_NEAR(frames, 400, 2);
    EXPECT_GT(cover->x, cover_start + 1000);
    EXPECT_FALSE(scene->exit_go);
    w->frame(); // the scene sees the flyer past the edge and arms its timers
    EXPECT_TRUE(scene->exit_go);
    w->run_frames(59);
    EXPECT_EQ(logo->sprite_index, rt::sprites().find("qoj_logo"));
    w->frame();
    EXPECT_EQ(logo->sprite_index, rt::sprites().find("qoj_logo_fade"));
    w->run_frames(35);
    EXPECT_EQ(w->room_name(), "K4LoadingScene");
    w->frame(); // 96 frames after the timers were armed
    EXPECT_EQ(w->room_name(), "K4Title");
    EXPECT_NE(find_global_controller(), nullptr); // it persists
}

TEST_F(LoadingScene, FlyerBobsPuffsAndHasItsEngine) {
    enter();
    auto* flyer = w->first<intro_flyburg>();
    const double start_y = flyer->y;
    double lowest = start_y, highest = start_y;
    int puffs_seen = 0;
    for (int i = 0; i < 90; ++i) {
        w->frame();
        lowest = std::max(lowest, flyer->y);
        highest = std::min(highest, flyer->y);
        puffs_seen = std::max(puffs_seen, w->count<puff>());
    }
    EXPECT_NEAR(lowest - start_y, 16, 0.01);
    EXPECT_EQ(highest, start_y);
    EXPECT_GT(puffs_seen, 0);
    bool looped = false;
    for (const auto& c : w->audio().calls())
        if (c.op == "loop" && c.name == "flyburg") looped = c.value == 0;
    EXPECT_TRUE(looped);
}

TEST_F(LoadingScene, EarlierGameScenesResetDefaultsButKeepTheGameAndFonts) {
    enter();
    const rt::FontId white = global.cutscene_font_white;
    global.current_game = "kibbet1";
    global.possum_mode = true;
    w->rooms().add_json("K1Intro", R"({"name":"K1Intro","width":960,"height":540,"layers":[]})");
    w->goto_room("K1LoadingScene");
    w->frame();
    EXPECT_FALSE(global.possum_mode);
    EXPECT_EQ(global.current_game, "kibbet1");
    EXPECT_EQ(global.cutscene_font_white, white);
    EXPECT_TRUE(storage().exists("kckibbet1.ini"));
    const long entered = w->frame_number();
    while (w->room_name() == "K1LoadingScene" && w->frame_number() < entered + 400)
        w->frame();
    EXPECT_EQ(w->room_name(), "K1Intro");
    EXPECT_EQ(w->frame_number() - entered, 150);
}

} // namespace
