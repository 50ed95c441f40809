// Start-up: the first room's loading scene and the earlier games' scenes.
#include "runtime/canvas.h"
#include "shared/console_modes.h"
#include "shell/earlier_loading_scenes.h"
#include "shell/effects.h"
#include "shell/loading_scene_k4.h"
#include "shell/logo_scene.h"
#include "shell/start_up.h"
#include "shell_fixture.h"
#include "support/room_builder.h"

using namespace shelltest;

namespace {

// Runs the loading scenes from the first room to the room each leads to, and checks state, sound
// and timing on the way. The first scene fits the view to the display, resets the shared global
// state, builds the fonts and leaves a marker file; it asks for the save at frame six while a
// flyer crosses the screen, and once the flyer is past the right edge, timers start the fade and
// the change of room. The earlier games' scenes are entered from that room, so they find its fonts
// already built. Tests plant unusual values in the globals to see which ones a scene resets.
TEST(ViewFit, WidthFollowsTheDisplayAspect) {
    // The width is 540 times the display's width over its height: 1950 / 900 * 540 = 1170.
    EXPECT_EQ(fitted_view_width(1950, 900), 1170); // 19.5 : 9
    EXPECT_EQ(fitted_view_width(1920, 1080), 960); // 16 : 9
    EXPECT_EQ(fitted_view_width(1024, 768), 720);  // 4 : 3
    // The ratio 0.4 is raised to 0.49, and 0.49 * 540 = 264.6 comes out as 265.
    EXPECT_EQ(fitted_view_width(400, 1000), 265);  // narrower than 0.49 of its height
    EXPECT_EQ(fitted_view_width(3000, 500), 3240); // no upper bound
}

// Enters the first room in a fresh world. Tests that need a file in place or drawn pixels make the
// world themselves, because enter makes it and starts the room in one go.
class LoadingScene : public ShellTest {
  protected:
    // The display is set before the room starts because the scene fits the view to it as it is
    // created. The return type is void because the ASSERT macros need that.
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
    // Stale values go in before the scene is made, so the defaults checked below can only come
    // from its reset.
    global.possum_mode = true;
    global.highest_level = 30;
    global.console_mode = console_switch;
    enter(2340, 1080, 2);
    EXPECT_EQ(w->view().width, 1170);
    EXPECT_EQ(w->view().height, 540);
    EXPECT_EQ(global.screen_width, 1170);
    EXPECT_EQ(global.screen_height, 540);
    EXPECT_TRUE(global.mobile);
    EXPECT_TRUE(global.interpolate);
    EXPECT_TRUE(global.tablet);
    EXPECT_EQ(global.console_mode, console_phone);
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
    // The marker is made empty; its presence is what counts.
    EXPECT_TRUE(storage().files["kibbet4.ini"].empty());
}

TEST_F(LoadingScene, MarkerFileThatExistsIsLeftAlone) {
    w = test::make_world(1, false);
    // The file is written between making the world and starting the room. Its one byte would be
    // lost if the scene made the marker anew.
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
    // The logo is centred: 585 - 128 = 457 across and 270 - 32 = 238 down.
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
    // From -532 to 1170 + 256 = 1426 is 1958 px, which at 4.9 a frame takes about 400 frames. The
    // limit of 1000 ends the loop if the flyer stops short.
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
    // Both timers run from here: 59 + 1 = 60 frames to the fading logo, then 35 + 1 more, 96 in
    // all, to the title.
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

TEST_F(LoadingScene, CoverHidesTheLogoInTheRoomsOwnColour) {
    w = test::make_world(1, true);
    w->display() = {2340, 1080, 0};
    ASSERT_TRUE(w->start_room("K4LoadingScene"));
    // By now the flyer's x is -532 + 150 * 4.9 = 203, while the cover still waits at 457.
    w->run_frames(150); // the reveal has opened; the flyer has not reached the cover yet
    const rt::Image& frame = w->canvas().frame();
    const auto* logo = w->first<qoj_logo>();
    const int cx = static_cast<int>(logo->x) + 128, cy = static_cast<int>(logo->y) + 32;
    // Samples the logo's middle row near its left end, at its centre and near its right end, each
    // against the pixel 100 above, which lies outside the logo.
    for (int dx : {-120, 0, 120})
        EXPECT_EQ(frame.at(cx + dx, cy), frame.at(cx + dx, cy - 100)) << dx; // as the room around it
}

TEST_F(LoadingScene, FlyerBobsPuffsAndHasItsEngine) {
    enter();
    auto* flyer = w->first<intro_flyburg>();
    const double start_y = flyer->y;
    double lowest = start_y, highest = start_y;
    int puffs_seen = 0;
    for (int i = 0; i < 90; ++i) {
        w->frame();
        // Here y grows downwards, so the lowest point is the largest y. The bob dips 16 below the
        // start and does not rise above it.
        lowest = std::max(lowest, flyer->y.value());
        highest = std::min(highest, flyer->y.value());
        puffs_seen = std::max(puffs_seen, w->count<puff>());
    }
    EXPECT_NEAR(lowest - start_y, 16, 0.01);
    EXPECT_EQ(highest, start_y);
    EXPECT_GT(puffs_seen, 0);
    bool looped = false;
    // A later loop call for this sound overwrites the result, so the last one's value has to be 0.
    for (const auto& c : w->audio().calls())
        if (c.op == "loop" && c.name == "flyburg") looped = c.value == 0;
    EXPECT_TRUE(looped);
}

TEST_F(LoadingScene, EngineLoopFollowsTheDistanceToTheViewCentre) {
    enter(); // 1170 px view: its centre is at x 585
    auto* flyer = w->first<intro_flyburg>();
    // Half the width is added to x to get the sprite's centre, from which the distance is
    // measured.
    const double half = flyer->sprite_width() / 2;
    double nearest_gain = 0;
    // In 300 frames the flyer moves 1470 px, from -532 to 938, far enough for its centre to pass
    // the middle of the view.
    for (int i = 0; i < 300; ++i) {
        w->frame();
        const double d = std::abs(flyer->x + half - 585);
        const double gain = w->audio().voice_gain(flyer->engine);
        if (d > 980) {
            EXPECT_EQ(gain, 0) << "frame " << i;
        }
        nearest_gain = std::max(nearest_gain, gain);
    }
    // At 4.9 px a frame the centre passes within 2.45 px of the view's centre: 0.98 less at most 0.0025.
    EXPECT_NEAR(nearest_gain, 0.98, 0.0025);
}

TEST_F(LoadingScene, SoundDisabledByTheLoadKeepsTheEngineAtTheGainItHad) {
    w = test::make_world(1, false);
    // The save is in place before the room starts, but it is read a few frames in, when the flyer
    // is already on its way.
    const std::string save = "[save1]\nsound_disabled=1";
    storage().files["kibbet4_save.sav"] = rt::Bytes(save.begin(), save.end());
    w->display() = {2340, 1080, 0};
    ASSERT_TRUE(w->start_room("K4LoadingScene"));
    auto* flyer = w->first<intro_flyburg>();
    // Waits for the load to set the flag; the bound of 20 frames ends the wait if it never does.
    while (!global.sound_disabled && w->frame_number() < 20)
        w->frame();
    ASSERT_TRUE(global.sound_disabled);
    const double at_load = w->audio().voice_gain(flyer->engine);
    // A gain that still followed the distance would change over these 980 px of flight, so an
    // equal value means it is no longer updated.
    w->run_frames(200); // the flyer crosses the middle of the view
    EXPECT_EQ(w->audio().voice_gain(flyer->engine), at_load);
}

TEST_F(LoadingScene, EarlierGameScenesResetDefaultsButKeepTheGameAndFonts) {
    enter();
    const rt::FontId white = global.cutscene_font_white;
    // Both are changed after the first scene has run: the game's name has to survive the next
    // scene and possum_mode has to be cleared.
    global.current_game = "kibbet1";
    global.possum_mode = true;
    test::Room("K1Intro", 960, 540).add_to(*w);
    w->goto_room("K1LoadingScene");
    w->frame();
    EXPECT_FALSE(global.possum_mode);
    EXPECT_EQ(global.current_game, "kibbet1");
    EXPECT_EQ(global.cutscene_font_white, white);
    EXPECT_TRUE(storage().exists("kckibbet1.ini"));
    // Counted from the frame in which the room changed, so the 150 below is the length of the
    // scene itself.
    const long entered = w->frame_number();
    while (w->room_name() == "K1LoadingScene" && w->frame_number() < entered + 400)
        w->frame();
    EXPECT_EQ(w->room_name(), "K1Intro");
    EXPECT_EQ(w->frame_number() - entered, 150);
}

// The second and third games' scenes, entered from the first room as the selection screen would.
class EarlierScene : public LoadingScene {
  protected:
    // The gain of 0.3 is planted so that a later 1 proves the scene put it back. The log is
    // cleared so that a loading line found later comes from the new scene.
    void enter_scene(const std::string& room) {
        enter();
        w->audio().set_gain("bounce", 0.3);
        rt::debug_log().clear();
        w->goto_room(room);
        w->frame(); // the room changes after this frame: its entities are made, nothing has stepped
        entered = w->frame_number();
    }
    long entered = 0;
    // Counts the plays since the calls were last cleared; clearing before each frame turns it into
    // a count for that frame.
    int plays(const std::string& sound) const {
        int n = 0;
        for (const auto& c : w->audio().calls())
            n += c.op == "play" && c.name == sound;
        return n;
    }
    // Runs until the scene arms its exit timers; then the frames until the next room.
    long frames_from_exit_to(const std::string& next) {
        logo_loading_scene* scene = nullptr;
        // The scene is found through a base class that the second and third games' scenes share,
        // so one helper serves both.
        for (auto* e : w->all_entities())
            if (auto* s = dynamic_cast<logo_loading_scene*>(e)) scene = s;
        EXPECT_NE(scene, nullptr);
        // ASSERT cannot be used in a function that returns a value, so a missing scene gives -1,
        // which fails the callers' checks.
        if (!scene) return -1;
        while (!scene->exit_go && w->frame_number() < entered + 2000)
            w->frame();
        // Armed in the step after its x passed the edge; it has moved once more since.
        EXPECT_GT(scene->dude->xprevious, global.screen_width);
        // At most two moves of 5.25 past the edge: in a view 1170 wide the value lies above 1170
        // and no higher than 1180.5.
        EXPECT_LE(scene->dude->xprevious, global.screen_width + 2 * 5.25);
        const long armed = w->frame_number();
        // If the next room never comes, the loop ends after 500 frames and that count is returned.
        while (w->room_name() != next && w->frame_number() < armed + 500)
            w->frame();
        return w->frame_number() - armed;
    }
};

TEST_F(EarlierScene, SecondGameLoadsAtOnceAndLeavesNinetyFramesAfterTheBurglarPassesTheEdge) {
    enter_scene("K2LoadingScene");
    EXPECT_TRUE(storage().exists("kckibbet2.ini"));
    auto* burglar = w->first<intro_burgurgular>();
    ASSERT_NE(burglar, nullptr);
    EXPECT_EQ(burglar->x, -332);
    EXPECT_EQ(burglar->y, 540 / 2 - 142);
    w->frame(); // the request made at creation is served in the first step
    EXPECT_TRUE(logged("loading...!!!!!!!!!"));
    EXPECT_EQ(frames_from_exit_to("K2Title"), 90);
    EXPECT_EQ(w->audio().gain("bounce"), 1);
}

TEST_F(EarlierScene, BurglarPlaysOneOfEachFootstepPerWalkCycle) {
    enter_scene("K2LoadingScene");
    auto* burglar = w->first<intro_burgurgular>();
    std::string order;
    int gains = 0;
    for (int i = 0; i < 200; ++i) {
        w->audio().clear_calls();
        w->frame();
        if (plays("big_step_1")) order += '1';
        if (plays("big_step_2")) order += '2';
        for (const auto& c : w->audio().calls())
            if (c.op == "gain" && c.name == "big_step_1") {
                // The gain of the step before this frame's move.
                const double d = std::abs(burglar->xprevious + burglar->sprite_width() / 2 - 585);
                // A distance of 500 gives (100 - 50) * 0.01 = 0.5, and from 1000 on the step is
                // silent.
                EXPECT_NEAR(c.value, std::max(0.0, 100 - d * 0.1) * 0.01, 1e-9);
                ++gains;
            }
    }
    EXPECT_EQ(gains, 200);
    const rt::Sprite& walk = rt::sprites().get(burglar->sprite_index);
    // This is the walk's length in game frames. Each cycle has two footsteps, and the tolerance of
    // 2 covers cycles cut off at either end.
    const double cycle = walk.frames / walk.rate;
    EXPECT_NEAR(static_cast<double>(order.size()), 2 * 200 / cycle, 2);
    for (std::size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(order[i], i % 2 == 0 ? '1' : '2') << order;
}

TEST_F(EarlierScene, ThirdGameLoadsAtFrameSixAndItsMomatoHops) {
    enter_scene("K3LoadingScene");
    w->run_frames(5);
    EXPECT_FALSE(logged("loading...!!!!!!!!!"));
    w->frame();
    EXPECT_TRUE(logged("loading...!!!!!!!!!"));

    auto* momato = w->first<intro_momato>();
    const double ground = w->first<intro_logo_mask>()->y - 128;
    EXPECT_EQ(momato->ystart, ground + 18); // it starts below the ground line
    // Landings and hops: 12 frames on the ground, 36 in the air covering about 176 px.
    std::vector<long> landed_at, hopped_at;
    std::vector<double> landed_x;
    bool grounded = momato->grounded;
    for (int i = 0; i < 200; ++i) {
        w->frame();
        if (momato->grounded != grounded) {
            (momato->grounded ? landed_at : hopped_at).push_back(w->frame_number());
            if (momato->grounded) landed_x.push_back(momato->x);
            grounded = momato->grounded;
        }
    }
    // 200 frames hold about four cycles of 48, room for three landings and so for two gaps to
    // measure.
    ASSERT_GE(landed_x.size(), 3u);
    for (std::size_t i = 1; i < landed_x.size(); ++i) {
        EXPECT_NEAR(landed_x[i] - landed_x[i - 1], 176, 5);
        EXPECT_EQ(landed_at[i] - landed_at[i - 1], 48);
    }
    EXPECT_EQ(momato->sprite_index, rt::sprites().find("intro_momato_bounce"));
    EXPECT_GT(plays("bounce"), 0);
    // A timeout would give a positive count as well, so the room is checked next.
    EXPECT_GT(frames_from_exit_to("K3Title"), 0);
    EXPECT_EQ(w->room_name(), "K3Title");
    EXPECT_EQ(w->audio().gain("bounce"), 1);
}

TEST_F(LoadingScene, GenericSceneKeepsTheListsAndLeavesForTheTestLevel) {
    enter(2340, 1080, 2);
    const rt::FontId purple = global.cutscene_font_purple;
    // These are set after the first scene, so any change is the generic scene's doing: the list
    // and ps5 stay, possum_mode is cleared.
    global.stars_list = {4, 7};
    global.ps5 = true;
    global.possum_mode = true;
    test::Room("Generic", 960, 540)
        .layer("Instances", 0, R"({"type":"loading_scene","x":0,"y":0})")
        .add_to(*w);
    w->goto_room("Generic");
    w->frame();
    const long entered = w->frame_number();
    EXPECT_EQ(global.current_game, "none");
    EXPECT_FALSE(global.possum_mode);
    // Device kind 2 made this true in the first room and the display has not changed since, so
    // false shows a reset.
    EXPECT_FALSE(global.tablet); // no tablet test
    EXPECT_TRUE(global.ps5);
    EXPECT_EQ(global.cutscene_font_purple, purple);
    EXPECT_EQ(global.stars_list, (std::vector<double>{4, 7}));
    while (w->room_name() == "Generic" && w->frame_number() < entered + 400)
        w->frame();
    EXPECT_EQ(w->room_name(), "TestLevel1");
    EXPECT_EQ(w->frame_number() - entered, 120);
}

} // namespace
