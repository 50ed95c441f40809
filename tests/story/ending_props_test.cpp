// The props of the second and third games' endings in tiny rooms: the wrapping birds and fish, the whale
// that sets off as the view nears, the clouds, bubbles and beach sky that answer the view, the boulder's
// pictures, and the sea creatures' wander, flight and bounce; and the deep sea's filtered redraw.
#include "player/hero.h"
#include "shell/shell.h"
#include "story/ending_props.h"
#include "story_fixture.h"

#include <cmath>
#include <set>

namespace {

using storytest::k;
using storytest::StoryTest;

class EndingProps : public StoryTest {
  protected:
    template <class T> T* place(double x, double y) { return w->create_on_layer<T>(x, y, "Instances"); }
};

TEST_F(EndingProps, BirdsAndFishWrapRoundTheRoomAtTheirOwnSpeeds) {
    load("Sea", "", 1280);
    auto* bird = place<ending_bird2>(1270, 100);
    auto* left_fish = place<ending_fish1>(-20, 200);
    auto* right_fish = place<ending_fish2>(1270, 300);
    EXPECT_DOUBLE_EQ(bird->hspeed, 7 * k);
    for (ending_fish* f : {static_cast<ending_fish*>(left_fish), static_cast<ending_fish*>(right_fish)}) {
        const double whole = std::fabs(f->hspeed) / k;
        EXPECT_EQ(whole, std::round(whole));
        EXPECT_GE(whole, 9);
        EXPECT_LE(whole, 12);
    }
    EXPECT_LT(left_fish->hspeed, 0);
    EXPECT_GT(right_fish->hspeed, 0);
    frames(20); // at these speeds each crosses its edge within a few frames and comes back round
    EXPECT_LT(bird->x, 0);
    EXPECT_GT(bird->x, -33);
    EXPECT_LT(right_fish->x, 0);
    EXPECT_GT(left_fish->x, 1200);
    // Each bobs on a point of its own.
    frames(60);
    EXPECT_TRUE(bird->point);
    EXPECT_DOUBLE_EQ(bird->y, bird->point->y);
}

TEST_F(EndingProps, TheWhaleSetsOffLeftOnlyOnceTheViewsTopIsNearItsBottom) {
    load("Sea", "", 1280);
    auto* whale = place<ending_whale>(900, 200);
    const double bottom = whale->bbox_bottom();
    global.cameray = bottom + 300;
    frames(1);
    global.cameray = bottom + 300;
    frames(1);
    EXPECT_FALSE(whale->swimming);
    EXPECT_EQ(whale->hspeed, 0);
    global.cameray = bottom + 200;
    frames(1);
    EXPECT_TRUE(whale->swimming);
    EXPECT_DOUBLE_EQ(whale->hspeed, -18 * k);
}

TEST_F(EndingProps, CloudsBubblesAndTheBeachSkyAnswerTheView) {
    load("Sky", "", 1280);
    auto* cloud = place<ending_clouds_new>(100, 1000);
    auto* bubble = place<ending_bubble>(300, 1000);
    auto* sky = place<ending_beach_sky_k2>(0, 500);
    EXPECT_DOUBLE_EQ(cloud->image_alpha, 0.5);
    const std::set<std::string> bubbles = {"ending_bubble1", "ending_bubble2", "ending_bubble3",
                                           "ending_bubble4"};
    EXPECT_TRUE(bubbles.count(rt::sprites().get(bubble->sprite_index).name));

    // The view above them: the bubble, lower than the view's top, sinks; the cloud, below the view,
    // waits; the sky keeps to the view's left edge only.
    global.camerax = 40;
    global.cameray = 0;
    frames(1);
    EXPECT_EQ(cloud->vspeed, 0);
    const double sink = bubble->vspeed / k;
    EXPECT_EQ(sink, std::round(sink));
    EXPECT_GE(sink, 1);
    EXPECT_LE(sink, 4);
    EXPECT_DOUBLE_EQ(sky->x, 40);
    EXPECT_DOUBLE_EQ(sky->y, 500);

    // The view comes down past the sky and over the cloud, which rises.
    global.cameray = 600;
    frames(1);
    EXPECT_DOUBLE_EQ(cloud->vspeed, -3 * k);
    EXPECT_DOUBLE_EQ(sky->y, 600);

    // The view's top below the bubble: its speed is left as it was.
    global.cameray = 1100;
    const double before = bubble->vspeed;
    frames(1);
    EXPECT_DOUBLE_EQ(bubble->vspeed, before);

    // Once going, the cloud rises for good and the sky holds to the view, whichever way it moves.
    global.cameray = 0;
    frames(1);
    EXPECT_DOUBLE_EQ(cloud->vspeed, -3 * k);
    EXPECT_DOUBLE_EQ(sky->y, 0);
}

TEST_F(EndingProps, TheBoulderCarriesItsPicturesAndTheDentsTurnWithIt) {
    load("Sea", "", 1280);
    auto* boulder = place<ending_boulder>(400, 300);
    ASSERT_TRUE(boulder->highlight && boulder->dents);
    EXPECT_DOUBLE_EQ(boulder->highlight->depth, boulder->depth - 1);
    EXPECT_DOUBLE_EQ(boulder->dents->depth, boulder->depth - 2);
    boulder->turning_speed = 40;
    boulder->x = 450;
    frames(10);
    EXPECT_NEAR(boulder->image_angle, 10 * 40 * 0.0174, 1e-9);
    EXPECT_DOUBLE_EQ(boulder->dents->image_angle, boulder->image_angle);
    EXPECT_DOUBLE_EQ(boulder->highlight->image_angle, 0);
    EXPECT_DOUBLE_EQ(boulder->highlight->x, 450);
    EXPECT_DOUBLE_EQ(boulder->dents->x, 450);
}

class SeaCreatures : public StoryTest {};

TEST_F(SeaCreatures, TheyWanderOnlyWhenSlowAndTheirSpeedDiesAway) {
    load("Sea", "", 1280);
    auto* jelly = w->create_on_layer<ending_jelly1>(600, 200, "Instances");
    frames(59);
    EXPECT_EQ(jelly->speed(), 0);
    frames(1);
    EXPECT_NEAR(jelly->speed(), 8 * k, 0.15); // set off, less the step's slowing
    const double hs = jelly->hspeed, vs = jelly->vspeed;
    frames(3);
    EXPECT_NEAR(std::fabs(jelly->hspeed), std::max(0.0, std::fabs(hs) - 0.3), 1e-9);
    EXPECT_NEAR(std::fabs(jelly->vspeed), std::max(0.0, std::fabs(vs) - 0.3), 1e-9);
    // A creature already moving fast does not set off again.
    jelly->hspeed = 6;
    jelly->vspeed = 0;
    jelly->alarm[0] = 1;
    frames(1);
    EXPECT_NEAR(jelly->hspeed, 5.9, 1e-9);
    EXPECT_EQ(jelly->vspeed, 0);
}

TEST_F(SeaCreatures, TheyDartAwayFromAHeroWithin90PxExceptOnTheSeaMap) {
    for (const char* room : {"Sea", "MapSea"}) {
        SCOPED_TRACE(room);
        load(room, "", 1280);
        auto* angler = w->create_on_layer<ending_angler>(600, 300, "Instances");
        auto* hero =
            w->create_on_layer(hero_type(), 600 - angler->sprite_width() / 2.0 - 80, 300, "Instances");
        frames(12);
        if (std::string(room) == "MapSea") {
            EXPECT_EQ(angler->speed(), 0);
            EXPECT_LT(angler->alarm[1], 0); // the check ran once and is not repeated
        } else {
            EXPECT_NEAR(angler->speed(), 30 * k, 0.15);
            EXPECT_GT(angler->hspeed, 0); // away from the hero, on its left
            EXPECT_EQ(rt::sprites().get(angler->sprite_index).name, "ending_angler_right");
            // Far from the hero nothing more happens; the speed only dies away.
            hero->x = -2000;
            const double before = angler->speed();
            frames(12);
            EXPECT_LT(angler->speed(), before);
        }
    }
}

TEST_F(SeaCreatures, TheyBounceOffSolidTilesAndTheAnglerFacesItsWay) {
    // The story room's floor starts at y 544; a wall column at x 640 to 672 above it.
    std::vector<std::string> rows(18, std::string(40, '.'));
    rows[17] = std::string(40, '#');
    for (int r = 0; r < 17; ++r)
        rows[static_cast<std::size_t>(r)][20] = '#';
    test::Room room("Sea", 1280, 576);
    room.layer("Instances", 100);
    room.tiles(rows, "Collisions", 200);
    room.add_to(*w);
    ASSERT_TRUE(w->start_room("Sea"));
    auto* falling = w->create_on_layer<ending_jelly1>(300, 512, "Instances");
    auto* swimmer = w->create_on_layer<ending_angler>(600, 300, "Instances");
    falling->vspeed = 20;
    swimmer->hspeed = 20;
    frames(1);
    EXPECT_LT(falling->vspeed, 0);
    EXPECT_LT(swimmer->hspeed, 0);
    EXPECT_EQ(rt::sprites().get(swimmer->sprite_index).name, "ending_angler_left");
    EXPECT_LT(falling->bbox_bottom(), 544);
    EXPECT_LT(swimmer->bbox_right(), 640);
}

// The deep sea of the third ending is drawn again through a wave, with texture filtering on where the
// display smooths: rows then shift by fractions of a pixel and neighbours mix.
TEST_F(EndingProps, TheDeepSeaIsRedrawnWithFilteringOnlyWhereTheDisplaySmooths) {
    load("Sea", "", 1280);
    auto* camera = place<ending_camera_k3>(480, 3000);
    camera->alarm[0] = -1;
    const std::uint32_t dark = 0xFF202020, light = 0xFFE0E0E0;
    auto mixed_pixels = [&](bool smooth) {
        global.interpolate = smooth;
        global.console_mode = 6;
        rt::Canvas c(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                c.frame().at(x, y) = (x / 8) % 2 ? light : dark;
        camera->y = 3000;
        camera->on_draw_gui(c);
        int mixed = 0;
        for (const std::uint32_t p : c.frame().pixels)
            mixed += p != dark && p != light;
        return mixed;
    };
    EXPECT_EQ(mixed_pixels(false), 0);
    EXPECT_GT(mixed_pixels(true), 0);
    EXPECT_EQ(smooth_scaling(), true);
}

} // namespace
