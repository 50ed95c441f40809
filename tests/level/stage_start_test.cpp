// The level start of the stage controller: its steps in order, the level number and world, the hero at the
// start point or the passed checkpoint, parallax, cloud drift and the Pit's embers.
#include "level/checkpoint.h"
#include "level/stage_logic.h"
#include "player/camera.h"
#include "player/hero.h"
#include "shared/pause_button.h"
#include "shared/start_point.h"
#include "shell/black_overlay.h"
#include "shell/global.h"
#include "shell/leaf.h"
#include "stage_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using stage_test::usual_instances;

namespace {

// Index of the last call matching op (and name when given), or -1.
long last_call(const rt::Audio& a, const std::string& op, const std::string& name = "") {
    const auto& calls = a.calls();
    for (long i = static_cast<long>(calls.size()) - 1; i >= 0; --i)
        if (calls[static_cast<std::size_t>(i)].op == op &&
            (name.empty() || calls[static_cast<std::size_t>(i)].name == name))
            return i;
    return -1;
}

} // namespace

TEST(StageStart, RunsTheLevelStartStepsInOrder) {
    stage_test::World t;
    global.mobile = true;
    global.timer_mode = true;
    global.camera_peek = true;
    global.checkpoint_camera = 3;
    global.camera_boundary_number = 3; // left over from another level
    t.add("Level12", usual_instances());
    ASSERT_TRUE(t.start("Level12"));

    auto* s = t->first<stage_logic>();
    ASSERT_NE(s, nullptr);
    auto* cover = t->first<black_overlay>();
    auto* button = t->first<pause_button>();
    rt::Entity* hero = world_hero(*t.w);
    auto* banner = t->first<timer_banner>();
    ASSERT_TRUE(cover && button && hero && banner);

    // The cover first, then the pause button, the hero and the banner.
    EXPECT_EQ(cover->layer(), t->layer("FrontTop"));
    EXPECT_LT(cover->order(), button->order());
    EXPECT_LT(button->order(), hero->order());
    EXPECT_LT(hero->order(), banner->order());
    // In front of the level, no peek left over, the button at its depth.
    EXPECT_EQ(s->layer(), t->layer("FrontTop"));
    EXPECT_FALSE(global.camera_peek);
    EXPECT_EQ(button->depth, -2);
    EXPECT_EQ(s->pause_button.get(), button);
    // Snow, embers and a timer at zero.
    EXPECT_EQ(s->alarm[stage::alarm_snow], 42);
    EXPECT_EQ(s->alarm[stage::alarm_embers], 36);
    EXPECT_EQ(s->alarm[stage::alarm_first_embers], 12);
    EXPECT_EQ(s->time_string, "00:00:00");
    EXPECT_FALSE(s->timer_on);
    // The sound stops, then the world's ambience loops.
    const rt::Audio& a = t->audio();
    long stop = last_call(a, "stop_all"), loop = last_call(a, "loop", "yard_ambience");
    ASSERT_GE(loop, 0);
    EXPECT_LT(stop, loop);
    // Level, world, last level played, a save.
    EXPECT_EQ(s->level_number, 12);
    EXPECT_EQ(global.stage_type, "Yard");
    EXPECT_EQ(global.last_stage_played, 12);
    EXPECT_TRUE(t.save_requested());
    // At the start point (128, 480), whose lowest row is 511; zone 1 set before the camera was made.
    EXPECT_EQ(hero->x, 144);
    EXPECT_EQ(hero->y, 483);
    EXPECT_EQ(global.camera_boundary_number, 1);
    ASSERT_NE(t->first<camera>(), nullptr);
    EXPECT_EQ(t->first<camera>()->camera_number, 1);
    // The start point is gone; the banner waits left of the view.
    EXPECT_EQ(t->count<start_point>(), 0);
    EXPECT_EQ(banner->layer(), t->layer("CameraBounds"));
    EXPECT_EQ(banner->x, -100);
    EXPECT_EQ(banner->y, 10);

    // The pause button keeps 56 px from the view's right edge and 12 px from its top.
    t->frame();
    EXPECT_DOUBLE_EQ(button->x, global.camerax + global.screen_width - 56);
    EXPECT_DOUBLE_EQ(button->y, global.cameray + 12);
}

TEST(StageStart, WorldAndLastLevelFromTheRoomName) {
    struct Case {
        const char* room;
        int level;
        const char* world;
    };
    const Case cases[] = {{"Level1", 1, "Garden"},  {"Level10", 10, "Garden"},  {"Level11", 11, "Yard"},
                          {"Level1_1", 11, "Yard"}, {"Level30", 30, "Factory"}, {"Level40", 40, "Sky"},
                          {"Level41", 41, "Pit"},   {"TestRoom7", 0, "Sky"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        stage_test::World t;
        global.stage_type = "Sky"; // a room without "Level" keeps the world it had
        global.last_stage_played = 5;
        global.mobile = false;
        t.add(c.room, usual_instances());
        ASSERT_TRUE(t.start(c.room));
        EXPECT_EQ(t->first<stage_logic>()->level_number, c.level);
        EXPECT_EQ(global.stage_type, c.world);
        EXPECT_EQ(global.last_stage_played, c.level);
        EXPECT_EQ(t->first<pause_button>(), nullptr); // only the phone build has one
    }
}

TEST(StageStart, HeroAtThePassedCheckpointWithItsCameraZone) {
    struct Case {
        bool possum;
        double y;
    };
    // The checkpoint at (640, 384) is 96 px tall: its lowest row is 479.
    for (const Case c : {Case{false, 479 + 4}, Case{true, 479 - 17}}) {
        SCOPED_TRACE(c.possum);
        stage_test::World t;
        global.checkpoint_passed = true;
        global.checkpoint_camera = 2;
        global.possum_mode = c.possum;
        t.add("Level3", usual_instances(R"({"type":"checkpoint","x":640,"y":384},
            {"type":"camera2_boundary","x":600,"y":-16},{"type":"camera2_boundary","x":1264,"y":560})"));
        ASSERT_TRUE(t.start("Level3"));
        ASSERT_EQ(t->count(hero_type()), 1);
        rt::Entity* hero = world_hero(*t.w);
        EXPECT_EQ(hero->x, 640 + 46);
        EXPECT_EQ(hero->y, c.y);
        EXPECT_EQ(global.camera_boundary_number, 2);
        EXPECT_EQ(t->first<camera>()->camera_number, 2);
        EXPECT_EQ(t->count<start_point>(), 0);
    }
}

TEST(StageStart, ParallaxPlacesTheWorldsLayersFromTheView) {
    struct Case {
        const char* room;
        const char* layer;
        double x, y; // for a view at (1000, 40)
    };
    const Case cases[] = {{"Level1", "bg1", 400, 58},   {"Level1", "bg5", 1000, 40},
                          {"Level15", "bg2", 600, 212}, {"Level25", "bgsmoke_2", 900, 162},
                          {"Level35", "bg2", 900, 72},  {"Level45", "bg2", 1550, 152}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.layer);
        stage_test::World t;
        t.add(c.room, usual_instances(), 1280,
              std::string(R"({"name":")") + c.layer + R"(","type":"background","depth":900})");
        ASSERT_TRUE(t.start(c.room));
        global.camerax = 1000;
        global.cameray = 40;
        t->first<stage_logic>()->on_step();
        EXPECT_DOUBLE_EQ(t->layer(c.layer)->data.x, c.x);
        EXPECT_DOUBLE_EQ(t->layer(c.layer)->data.y, c.y);
    }
}

TEST(StageStart, CloudsDriftOnePixelEverySevenFramesInTheGardenAndWrapAtTheLayerWidth) {
    stage_test::World t;
    t.add("Level2", usual_instances());
    ASSERT_TRUE(t.start("Level2"));
    stage_logic* s = t->first<stage_logic>();
    for (int i = 0; i < 7; ++i)
        s->on_frame_end();
    EXPECT_EQ(s->clouds_pos, 1);
    for (int i = 0; i < 7 * 759; ++i)
        s->on_frame_end();
    EXPECT_EQ(s->clouds_pos, 760);
    for (int i = 0; i < 7; ++i)
        s->on_frame_end();
    EXPECT_EQ(s->clouds_pos, 1);
}

TEST(StageStart, EmbersOnlyInThePit) {
    for (const char* room : {"Level41", "Level21"}) {
        SCOPED_TRACE(room);
        stage_test::World t;
        t.add(room, usual_instances());
        ASSERT_TRUE(t.start(room));
        const int before = t->count<leaf>();
        t->run_frames(12); // alarm 11 fires on the 12th frame: the screen starts with 6 to 9 embers
        const int first = t->count<leaf>() - before;
        if (std::string(room) == "Level41") {
            EXPECT_GE(first, 6);
            EXPECT_LE(first, 9);
        } else {
            EXPECT_EQ(first, 0);
            t->run_frames(200);
            EXPECT_EQ(t->count<leaf>(), before);
        }
    }
}
