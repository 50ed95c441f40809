// The story objects: the intro's van, grab and puzzled son in the game's own room, on a wide and on the
// narrowest view; the five world scenes' van, actor and ending margin; and what plays with sound off.
#include "shell/leaf.h"
#include "story/cutscene_actors.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"
#include "story/story_scenes.h"
#include "story_fixture.h"

#include <cmath>

namespace {

using storytest::k;
using storytest::StoryTest;

// Both widths are set before the room starts, so the scene begins with the view the test asks for
// rather than changing it halfway. The cast to int loses nothing for the whole widths used here,
// 960 and 265.
class Intro : public StoryTest {
  protected:
    void start(double view_width) {
        global.screen_width = view_width;
        w->view().width = static_cast<int>(view_width);
        ASSERT_TRUE(w->start_room("CutsceneK4Intro")) << w->last_error();
    }
    cutscene_kibbet4_intro* intro() { return w->first<cutscene_kibbet4_intro>(); }
};

TEST_F(Intro, TheVanTakesTheSleepingDadAndTheSonWalksInPuzzledAndOffAfterIt) {
    start(960);
    EXPECT_TRUE(played("seaside_ambience"));
    cutscene_kibbet_k4* dad = w->first<cutscene_kibbet_k4>();
    ASSERT_NE(dad, nullptr);
    frames(1);
    EXPECT_TRUE(dad->sleep);
    EXPECT_EQ(rt::sprites().get(dad->sprite_index).name, "kibbet_sleep");
    // One frame and then 178 bring the scene to frame 179, the last one without a van; the single
    // frame after the check is the 180th.
    frames(178);
    EXPECT_FALSE(intro()->bus);
    frames(1);
    van* v = intro()->bus.get();
    ASSERT_NE(v, nullptr) << "the van comes at frame 180";
    EXPECT_DOUBLE_EQ(v->y, 390);
    EXPECT_NEAR(v->hspeed, 24 * k, 1e-9);

    // frames_until gives -1 when its limit of 3000 frames runs out, so "greater than 0" means the
    // event did happen. It also runs a frame before it first asks.
    ASSERT_GT(frames_until([&] { return intro()->bus_stopped; }), 0);
    EXPECT_GE(v->x, 764);
    EXPECT_TRUE(v->slow_down);
    EXPECT_TRUE(played("brake"));
    EXPECT_EQ(rt::sprites().get(v->sprite_index).name, "van_stopped");
    frames(29);
    EXPECT_FALSE(intro()->grabber);
    frames(1);
    ASSERT_TRUE(intro()->grabber) << "the door opens 30 frames after the brake";
    EXPECT_TRUE(played("van_door_open"));
    // The grab takes the dad at the animation's sixth frame, with a pop.
    ASSERT_GT(frames_until([&] { return w->count<cutscene_kibbet_k4>() == 0; }), 36);
    EXPECT_TRUE(intro()->grabber->grabbed);
    EXPECT_TRUE(played("pop"));
    ASSERT_GT(frames_until([&] { return played("evil_chuckle"); }), 0);
    EXPECT_GT(v->x, 820) << "the van came to rest beside the dad";
    // The van's x plus its sprite width stands for its right end, so this holds only while the
    // whole width fits left of the view's edge.
    EXPECT_LT(v->x + v->sprite_width(), global.camerax + global.screen_width) << "and in the view";

    ASSERT_GT(frames_until([&] { return !intro()->grabber; }), 0);
    EXPECT_TRUE(played("van_door_close"));
    frames(6);
    EXPECT_TRUE(v->skid) << "the van skids away 6 frames after the door closes";
    frames(6);
    cutscene_kibbet_k4* son = intro()->dude2.get();
    ASSERT_NE(son, nullptr);
    EXPECT_TRUE(son->kj);
    // xstart keeps the place he was made at, 48 left of the view, so the check holds even if he
    // has taken steps by now.
    EXPECT_DOUBLE_EQ(son->xstart, global.camerax - 48);
    EXPECT_DOUBLE_EQ(son->y, 525);

    // He stops at a quarter of the view, puzzled, then wakes with a start and walks off to the right.
    ASSERT_GT(frames_until([&] { return intro()->huh; }), 0);
    EXPECT_DOUBLE_EQ(son->hspeed, 0);
    // He moves 24 * k a frame and can miss the exact quarter by up to one step. In the 960 view
    // the quarter is 240 from the camera; the 1e-9 only takes up rounding.
    EXPECT_LE(std::abs(son->x - (global.camerax + global.screen_width / 4)), 24 * k + 1e-9);
    frames(108 + 66);
    EXPECT_NEAR(son->hspeed, 30 * k, 1e-9);
    // The handle reads as empty once the van is gone, so from here on the plain pointer v must not
    // be followed.
    EXPECT_FALSE(intro()->bus) << "the van left the room past the right edge";
    ASSERT_GT(w->count<cutscene_baby>(), 0);
    for (cutscene_baby* b : w->all<cutscene_baby>())
        EXPECT_FALSE(b->back_and_forth) << "the children stop dancing and run after it";
    cutscene_logic_k4* logic = w->first<cutscene_logic_k4>();
    ASSERT_GT(frames_until([&] { return logic->finished; }), 0);
    EXPECT_FALSE(intro()->dude2);
    EXPECT_TRUE(stopped_all());
    // The count starts with the frame after `finished` was seen, so the room changes exactly 54
    // frames later, and not merely within 54.
    EXPECT_EQ(frames_until([&] { return w->room_name() != "CutsceneK4Intro"; }), 54);
    EXPECT_EQ(w->room_name(), "CutsceneGarden");
}

TEST_F(Intro, OnTheNarrowestViewTheVanStopsOutOfViewAndTheSceneStillPlaysToItsEnd) {
    start(265); // the narrowest view the view fit allows
    frames(180);
    van* v = intro()->bus.get();
    ASSERT_NE(v, nullptr);
    ASSERT_GT(frames_until([&] { return intro()->bus_stopped; }), 0);
    ASSERT_GT(frames_until([&] { return intro()->grabber && intro()->grabber->grabbed; }), 0);
    // The handle would be empty had the van been removed for standing outside the view, and the
    // grab depends on it still being there.
    EXPECT_TRUE(intro()->bus) << "the van is kept while it is needed, though it stands past the view's edge";
    ASSERT_GT(frames_until([&] { return w->room_name() == "CutsceneGarden"; }), 0);
}

TEST_F(Intro, WithSoundOffNothingPlays) {
    global.sound_disabled = true;
    start(960);
    // The scene has to run through to the next room before the sounds are looked at, so that each
    // of them has had its moment to play.
    ASSERT_GT(frames_until([&] { return w->room_name() == "CutsceneGarden"; }), 0);
    for (const char* s : {"seaside_ambience", "van", "brake", "van_door_open", "van_door_close", "pop",
                          "evil_chuckle", "snore", "kibbet_voice_o_high"})
        EXPECT_FALSE(played(s)) << s;
    EXPECT_TRUE(played("garden_ambience")) << "the world scenes start their ambience regardless";
}

// One row of the table: a room, what should be seen in it, and the room it leads to. The actor is
// given as a type name, to be compared with type_name().
struct SceneCase {
    const char* room;
    const char* ambience;
    double van_y;
    const char* actor; // type of the actor at frame 180
    double actor_y;
    const char* next;
};

class WorldScene : public StoryTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(WorldScene, VanAtThirtyActorAtOneEightyAndTheEndWhenTheActorIsTwentyFourPastTheEdge) {
    const SceneCase c = GetParam();
    // The change at the end needs a room to land in. When the game's own rooms do not hold the
    // next one, a bare story room of that name takes its place.
    if (!w->rooms().exists(c.next)) add_room(c.next);
    ASSERT_TRUE(w->start_room(c.room)) << w->last_error();
    EXPECT_TRUE(stopped_all());
    EXPECT_TRUE(played(c.ambience));
    world_cutscene* scene = nullptr;
    // The search goes by the base class, so one test body serves the scene objects of all five
    // rooms.
    for (rt::Entity* e : w->all_entities())
        if (!scene) scene = e->as<world_cutscene>();
    ASSERT_NE(scene, nullptr);
    frames(30);
    ASSERT_TRUE(scene->bus);
    EXPECT_DOUBLE_EQ(scene->bus->y, c.van_y);
    EXPECT_NEAR(scene->bus->hspeed, 34 * k, 1e-9);
    frames(150);
    rt::Entity* actor = scene->dude.get();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->type_name(), c.actor);
    // The actor is made 48 left of the view and has taken one step by the end of frame 180 (30 +
    // 150), hence -48 + 24 * k.
    EXPECT_NEAR(actor->x, global.camerax - 48 + 24 * k, 1e-9);
    EXPECT_NEAR(actor->hspeed, 24 * k, 1e-9);
    // The start of the scene has already stopped all sounds once. Clearing the log makes the later
    // stopped_all() speak for the ending alone.
    w->audio().clear_calls();
    cutscene_logic_k4* logic = w->first<cutscene_logic_k4>();
    // In the pit the actor of frame 180 is not the one that ends the scene. The watch starts empty
    // there and takes up the momato when it appears.
    rt::Entity* watched = std::string(c.room) == "CutscenePit" ? nullptr : actor;
    double last_x = 0;
    ASSERT_GT(frames_until([&] {
                  if (!watched) watched = w->first<cutscene_momato_k4>();
                  // The actor is gone once the scene has finished, so its x is noted in each frame
                  // it still exists. What remains is its last place, which must lie past the edge
                  // by no more than one step.
                  if (w->exists(watched)) last_x = watched->x;
                  return logic->finished;
              }),
              0);
    const double edge = global.camerax + global.screen_width + 24;
    EXPECT_GT(last_x, edge);
    EXPECT_LE(last_x, edge + 24 * k + 1e-9) << "the finish comes in the step the actor passes the margin";
    EXPECT_FALSE(w->exists(watched));
    EXPECT_TRUE(stopped_all());
    ASSERT_EQ(frames_until([&] { return w->room_name() != c.room; }), 54);
    EXPECT_EQ(w->room_name(), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, WorldScene,
    ::testing::Values(
        SceneCase{"CutsceneGarden", "garden_ambience", 390, "cutscene_kibbet_k4", 525, "Level1"},
        SceneCase{"CutsceneYard", "yard_ambience", 390, "cutscene_flyburg", 425, "Level11"},
        SceneCase{"CutsceneFactory", "factory_ambience", 390, "cutscene_kibbet_k4", 525, "Level21"},
        SceneCase{"CutsceneSky", "sky_ambience", 490, "cutscene_kibbet_k4", 425, "Level31"},
        SceneCase{"CutscenePit", "pit_ambience", 390, "cutscene_flyburg", 425, "Level41"}),
    [](const auto& info) { return std::string(info.param.room); });

// The burglar is there at frame 180; 35 more frames make 215, still without a momato, and frame
// 216 brings it.
TEST_F(StoryTest, InThePitTheBurglarLeavesFirstAndTheMomatoEndsTheScene) {
    ASSERT_TRUE(w->start_room("CutscenePit"));
    EXPECT_GE(w->count<leaf>(), 6);
    frames(180);
    cutscene_flyburg* burglar = w->first<cutscene_flyburg>();
    ASSERT_NE(burglar, nullptr);
    frames(35);
    EXPECT_EQ(w->count<cutscene_momato_k4>(), 0);
    frames(1);
    EXPECT_EQ(w->count<cutscene_momato_k4>(), 1) << "36 frames after the burglar";
    cutscene_logic_k4* logic = w->first<cutscene_logic_k4>();
    // This is the margin that ends the other scenes. Reaching it must leave `finished` false here,
    // as the scene waits for the momato.
    frames_until([&] { return burglar->x > global.camerax + global.screen_width + 24; });
    EXPECT_FALSE(logic->finished);
    frames_until([&] { return logic->finished; });
    EXPECT_TRUE(w->exists(burglar)) << "the burglar is never removed";
}

TEST_F(StoryTest, InPossumModeTheGardenSceneShowsTheDadWalking) {
    global.possum_mode = true;
    ASSERT_TRUE(w->start_room("CutsceneGarden"));
    frames(180);
    auto* hero = w->first<cutscene_kibbet_k4>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(rt::sprites().get(hero->sprite_index).name, "kibbet_walk_right");
}

TEST_F(StoryTest, TheSkyHeroDropsOntoTheCloudWhileWalking) {
    ASSERT_TRUE(w->start_room("CutsceneSky"));
    // One frame more than the 180 at which the hero comes in, so he has had a frame to act before
    // no_gravity is read.
    frames(181);
    auto* hero = w->first<cutscene_kibbet_k4>();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->no_gravity);
    // The count is not looked at: if 120 frames go by without a landing, the on_ground check below
    // fails. Since y grows downward, a y above 425 means he fell from his starting height.
    frames_until([&] { return hero->on_ground; }, 120);
    EXPECT_TRUE(hero->on_ground);
    EXPECT_GT(hero->y, 425);
    EXPECT_NEAR(hero->hspeed, 24 * k, 1e-9);
}

} // namespace
