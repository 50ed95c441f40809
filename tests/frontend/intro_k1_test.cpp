// The first game's intro: its timeline (the snores, the light at 180, the wake at 360, the hero's exit by
// the room's width, the close and the title), the skip and how the close overtakes it, and the dust.
#include "front_fixture.h"
#include "frontend/intro_k1.h"
#include "shared/console_modes.h"

#include <gtest/gtest.h>

namespace {

struct Intro : fronttest::World {
    intro* scene = nullptr;
    Intro() {
        global.mobile = false;
        global.console_mode = console_store;
        EXPECT_TRUE(start("K1Intro"));
        scene = w->first<intro>();
        EXPECT_NE(scene, nullptr);
    }
    // Steps until the hero is gone (at most `limit` frames); the frame count.
    int frames_until_hero_out(int limit = 800) {
        for (int i = 1; i <= limit; ++i) {
            w->frame();
            if (!scene->dude) return i;
        }
        return -1;
    }
};

} // namespace

TEST(K1Intro, TheHeroSnoresEverySeventyEightFramesUntilTheWakeWithTheZsStartingFourFramesOnEach) {
    Intro in;
    sleeping_kibbet* k = in.scene->dude.get();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->x, in->room_width() / 2.0 - 68);
    EXPECT_EQ(k->y, in->room_height() / 2.0 - 80);
    std::vector<long> snores;
    std::vector<double> starts;
    EXPECT_EQ(in->count<big_snooze_z>(), 1);
    auto snore_count = [&] {
        const auto all = in->audio().played();
        return std::count(all.begin(), all.end(), std::string("snore"));
    };
    for (long f = 1; f <= 500; ++f) {
        const auto before = snore_count();
        in->frame();
        if (snore_count() > before) {
            snores.push_back(f);
            double newest = 0;
            for (big_snooze_z* z : in->all<big_snooze_z>())
                newest = z->image_index; // run-time instances in creation order: the last is the new one
            starts.push_back(newest);
        }
    }
    EXPECT_EQ(snores, (std::vector<long>{78, 156, 234, 312})) << "none once the wake has started";
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[0], 0, 0.2);
    EXPECT_NEAR(starts[1], 4, 0.2);
    EXPECT_NEAR(starts[3], 12, 0.2);
}

TEST(K1Intro, TheLightComesOnAt180TheHeroWakesAt360AndTheTitleFollowsTheClose) {
    Intro in;
    in.frames(179);
    EXPECT_EQ(in->count<spotlight>(), 0);
    in.frames(1);
    ASSERT_EQ(in->count<spotlight>(), 1);
    ASSERT_EQ(in->count<spotlight_bottom>(), 1);
    EXPECT_EQ(in->count<shadow>(), 1);
    in.frames(30);
    EXPECT_EQ(in->count<dust>(), 12) << "the beam's dust, once it is on";
    in.frames(360 - 210 - 1);
    EXPECT_FALSE(in.played("kibbet_voice_a"));
    in.frames(1);
    EXPECT_TRUE(in.played("kibbet_voice_a"));
    EXPECT_TRUE(in.scene->dude->waking());
    const int out = in.frames_until_hero_out();
    ASSERT_GT(out, 0);
    EXPECT_TRUE(in.played("intro_yawn"));
    EXPECT_TRUE(in.played("intro_stretch"));
    EXPECT_TRUE(in.played("jump"));
    EXPECT_TRUE(in.played("woosh"));
    in.frames(47);
    EXPECT_FALSE(in.played("spotlight_off"));
    in.frames(1);
    EXPECT_TRUE(in.played("spotlight_off"));
    for (dust* d : in->all<dust>())
        EXPECT_TRUE(d->hide);
    EXPECT_EQ(in.frames_until_room_leaves("K1Intro"), 72);
    EXPECT_EQ(in->room_name(), "K1Title");
}

TEST(K1Intro, ASkipAfterThirtyFramesEntersTheTitleThirtyFramesLaterAndASecondDoesNothing) {
    Intro in;
    in.frames(28);
    in.tap(rt::Key::Space); // frame 29: not yet
    EXPECT_FALSE(in.played("ui_click"));
    in.frames(10);
    in.tap(rt::Key::Space);
    EXPECT_TRUE(in.played("ui_click"));
    EXPECT_FALSE(in.scene->can_skip);
    in.frames(5);
    in.tap(rt::Key::Space); // ignored: the countdown stays
    EXPECT_EQ(in.frames_until_room_leaves("K1Intro"), 30 - 6);
    EXPECT_EQ(in->room_name(), "K1Title");
}

TEST(K1Intro, ASkipWellAfterTheHeroHasGoneIsOvertakenByTheClose) {
    Intro in;
    ASSERT_GT(in.frames_until_hero_out(), 0);
    in.frames(20);
    in.tap(rt::Key::Enter); // 21 frames after the hero left: its 30 would end after the close
    in.frames(27);          // the close, 48 frames after the hero left
    ASSERT_TRUE(in.played("spotlight_off"));
    EXPECT_EQ(in.frames_until_room_leaves("K1Intro"), 72);
}

TEST(K1Intro, TheDustAlternatesItsHoverAndFadesWithDistanceFromTheScreensMiddle) {
    Intro in;
    in.frames(200);
    std::vector<bool> ups;
    for (dust* d : in->all<dust>())
        ups.push_back(d->up);
    ASSERT_EQ(ups.size(), 12u);
    EXPECT_TRUE(ups[0]);
    EXPECT_FALSE(ups[1]);
    EXPECT_TRUE(ups[2]);
    for (dust* d : in->all<dust>()) {
        EXPECT_EQ(d->distance_from_center > 80, d->sprite_index != rt::sprites().find("dust"));
    }
}
