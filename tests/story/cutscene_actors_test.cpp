// The story actors: the son's and the dad's puzzled routines, the wake that clears every Z, the dad's
// snoring, and the Momato's bounce, its sound only in view, and its stop on the ground line.
#include "shell/effects.h"
#include "story/cutscene_actors.h"
#include "story_fixture.h"

namespace {

using storytest::k;
using storytest::StoryTest;

std::string image(const rt::Entity& e) {
    return rt::sprites().get(e.sprite_index).name;
}

class Actors : public StoryTest {
  protected:
    // An actor standing on the floor (its bottom edge at 543, the floor's top at 544).
    cutscene_kibbet_k4* standing(bool kj) {
        auto* a = w->create_on_layer<cutscene_kibbet_k4>(300, 520, "Instances");
        a->kj = kj;
        frames(2);
        EXPECT_EQ(a->bbox_bottom(), 543);
        return a;
    }
};

TEST_F(Actors, APuzzledSonWondersWakesWithAStartAndWalksRight) {
    load("Scene");
    cutscene_kibbet_k4* son = standing(true);
    son->user_event(story::ev_puzzled);
    EXPECT_EQ(image(*son), "kj_idle_right");
    EXPECT_FALSE(son->no_gravity);
    EXPECT_NEAR(son->vspeed, -20 * k, 1e-9);
    EXPECT_EQ(count_played("kibbet_voice_o_high"), 1);
    const int landed = frames_until([&] { return son->on_ground; }, 40);
    EXPECT_GT(landed, 6);
    EXPECT_LT(landed, 20) << "the hop lands after about 12 frames";
    EXPECT_EQ(son->bbox_bottom(), 543);
    frames(107 - landed);
    EXPECT_EQ(count_played("kibbet_voice_o_high"), 1);
    frames(1); // 108 frames after the puzzle: the start
    EXPECT_EQ(count_played("kibbet_voice_o_high"), 2);
    EXPECT_LT(son->vspeed, 0);
    EXPECT_DOUBLE_EQ(son->hspeed, 0);
    frames(65);
    EXPECT_DOUBLE_EQ(son->hspeed, 0);
    frames(1);
    EXPECT_EQ(image(*son), "kj_walk_right");
    EXPECT_NEAR(son->hspeed, 30 * k, 1e-9);
}

TEST_F(Actors, APuzzledDadWalksOffToTheLeft) {
    load("Scene");
    cutscene_kibbet_k4* dad = standing(false);
    dad->user_event(story::ev_puzzled);
    EXPECT_EQ(image(*dad), "kibbet_idle_right");
    frames(108);
    EXPECT_EQ(image(*dad), "kibbet_walk_left");
    EXPECT_NEAR(dad->hspeed, -20 * k, 1e-9);
    EXPECT_EQ(count_played("kibbet_voice_o_high"), 1) << "no start for the dad";
}

TEST_F(Actors, TheDadSleepsSnoringEveryOtherZAndAWakeClearsEveryZ) {
    load("CutsceneK4Intro"); // the snooze cycle runs only in the intro's room
    cutscene_kibbet_k4* dad = standing(false);
    dad->user_event(story::ev_fall_asleep);
    EXPECT_TRUE(dad->sleep);
    EXPECT_EQ(image(*dad), "kibbet_sleep");
    frames(40); // 42 frames from creation
    EXPECT_EQ(w->count<snooze_z>(), 1);
    EXPECT_EQ(count_played("snore"), 1);
    frames(42);
    EXPECT_EQ(count_played("snore"), 1);
    frames(42);
    EXPECT_EQ(count_played("snore"), 2) << "a snore every 84 frames";
    spawn_snooze_z(40, 40); // a Z that is not his
    ASSERT_GE(w->count<snooze_z>(), 2);
    dad->user_event(story::ev_wake);
    EXPECT_EQ(w->count<snooze_z>(), 0);
    EXPECT_FALSE(dad->sleep);
    EXPECT_EQ(image(*dad), "kibbet_idle_right");
    frames(66);
    EXPECT_EQ(image(*dad), "kibbet_walk_right");
    EXPECT_NEAR(dad->hspeed, 30 * k, 1e-9);
}

TEST_F(Actors, TheMomatoBouncesOnItsLineAndSoundsOnlyInView) {
    load("Scene");
    struct Case {
        double x;
        bool heard;
    };
    for (const Case c : {Case{400, true}, Case{1200, false}}) {
        w->audio().clear_calls();
        auto* m = w->create_on_layer<cutscene_momato_k4>(c.x, 425, "Instances");
        ASSERT_GT(frames_until([&] { return m->springing; }, 120), 0);
        EXPECT_LE(m->vspeed, -79 * k + 1e-9);
        EXPECT_EQ(played("bounce"), c.heard) << c.x;
        // A bounce rises about 186 px above the line.
        double top = m->y;
        frames_until([&] {
            top = std::min(top, m->y.value());
            return m->vspeed > 0;
        });
        EXPECT_NEAR(546 - top, 186, 12);
        m->destroy();
    }
}

TEST_F(Actors, AStoppedMomatoEndsOnItsGroundLineWhereverItWas) {
    load("Scene");
    struct Case {
        const char* name;
        int frames_before_stop; // from creation at y 425
    };
    // Falling, just through the line, and rising after a bounce: each ends standing on the line.
    for (const Case c : {Case{"falling", 10}, Case{"through the line", 0}, Case{"rising", 0}}) {
        SCOPED_TRACE(c.name);
        auto* m = w->create_on_layer<cutscene_momato_k4>(400, 425, "Instances");
        if (std::string(c.name) == "through the line") {
            m->y = 560;
        } else if (std::string(c.name) == "rising") {
            frames_until([&] { return m->springing; });
            frames(3);
            ASSERT_LT(m->vspeed, 0);
        } else {
            frames(c.frames_before_stop);
        }
        m->stop = true;
        m->hspeed = 0;
        frames(200);
        EXPECT_DOUBLE_EQ(m->y, 546);
        EXPECT_DOUBLE_EQ(m->vspeed, 0);
        m->destroy();
    }
}

} // namespace
