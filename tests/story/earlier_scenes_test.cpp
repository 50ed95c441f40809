// The earlier games' story scenes, each in a small room of its own: the parade's timing and colours, the
// fries' three reactions, the castle that waits for its boss, the office dad who waits for the last child,
// the swamp's door, the temple's returning children, the third game's bus on a narrow view and in the
// jungle, and the Momato's bounce.
#include "shell/effects.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"
#include "story/earlier_heroes.h"
#include "story/earlier_scenes_k1.h"
#include "story/earlier_scenes_k2.h"
#include "story/earlier_scenes_k3.h"
#include "story_fixture.h"

#include <vector>

namespace {

using storytest::k;
using storytest::StoryTest;

// Names are compared rather than sprite ids, so a failed check prints the picture that was
// actually showing.
std::string image(const rt::Entity& e) {
    return rt::sprites().get(e.sprite_index).name;
}

// Places the controller first and the scene second, both at the origin. `more` is appended
// straight after the last object, so it has to bring its own leading comma, as the office's
// `,{"type":...}` does.
std::string scene(const std::string& logic, const std::string& story, const std::string& more = "") {
    return R"({"type":")" + logic + R"(","x":0,"y":0},{"type":")" + story + R"(","x":0,"y":0})" + more;
}

class EarlierScenes : public StoryTest {
  protected:
    // Frames at which children were made, over the first `limit` frames.
    std::vector<int> child_frames(int limit) {
        // Steps one frame at a time and lists the frame once for each child that is new in it, so
        // two children made together give the same frame twice. The count is of children present
        // and `seen` never falls, so the list is exact only while no child leaves within `limit`.
        std::vector<int> at;
        int seen = 0;
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            const int now = static_cast<int>(w->count<cutscene_baby>());
            for (; seen < now; ++seen)
                at.push_back(f);
        }
        return at;
    }
};

TEST_F(EarlierScenes, TheBeachsEleventhChildComesThirtyFramesLateInColourSix) {
    load("CutsceneBeach", scene("cutscene_logic_k1", "cutscene_beach"));
    // Ten children come 12 frames apart from frame 30, the tenth at 30 + 9 * 12 = 138. The
    // eleventh follows at 138 + 30 = 168, and running on to 200 shows that no twelfth comes 12 or
    // 30 frames later.
    EXPECT_EQ(child_frames(200), (std::vector<int>{30, 42, 54, 66, 78, 90, 102, 114, 126, 138, 168}));
    std::vector<double> colours;
    for (cutscene_baby* b : w->all<cutscene_baby>())
        colours.push_back(b->colour);
    // The cycle starts at 2 and wraps from 5 to 1, so the tenth child has 1 again. The eleventh
    // leaves the cycle and takes 6. The comparison also depends on the children being listed in
    // the order they were made.
    EXPECT_EQ(colours, (std::vector<double>{2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 6}));
}

TEST_F(EarlierScenes, InPossumModeEveryChildIsTheSixthAndTheDadThePossum) {
    global.possum_mode = true;
    load("CutsceneForest", scene("cutscene_logic_k1", "cutscene_forest"));
    frames(240);
    for (cutscene_baby* b : w->all<cutscene_baby>()) {
        EXPECT_EQ(b->colour, 6);
        EXPECT_EQ(image(*b), "baby6_right_jump");
    }
    ASSERT_NE(w->first<cutscene_kibbet_k1>(), nullptr);
    EXPECT_EQ(image(*w->first<cutscene_kibbet_k1>()), "k1_possum_walk_right");
}

TEST_F(EarlierScenes, TheFriesAreShockedThenRunThenKnockedFlyingEachOnce) {
    global.sound_disabled = false;
    load("CutsceneSnow", scene("cutscene_logic_k1", "cutscene_snow"));
    auto* snow = w->first<cutscene_snow>();
    ASSERT_TRUE(snow->fries);
    EXPECT_GE(w->count<snow_flake>(), 24);
    EXPECT_GT(frames_until([&] { return snow->shocked; }, 400), 0);
    // Checked in the very frame the shock begins, which proves that shock and flight are two steps
    // and not one.
    EXPECT_FALSE(snow->running);
    EXPECT_TRUE(played("boss_voice_e_high"));
    EXPECT_GT(frames_until([&] { return snow->running; }, 400), 0);
    EXPECT_EQ(image(*snow->fries.get()), "cutscene_fries_run");
    // Putting the child 4 px left of the fries brings on the collision in the next frame, without
    // waiting for the chase to play out.
    snow->first_baby->x = snow->fries->x - 4; // the first child catches up
    frames(1);
    EXPECT_TRUE(snow->knocked);
    // The link turns false once the running fries are gone; the single spinning entity checked
    // next has taken their place.
    EXPECT_FALSE(snow->fries);
    EXPECT_EQ(w->count<cutscene_fries_spin>(), 1);
    EXPECT_EQ(count_played("boss_hurt"), 1);
    // A long wait after the knock, so that a reaction which fired again would raise the count of
    // the high voice above 1.
    frames(200);
    EXPECT_EQ(count_played("boss_voice_e_high"), 1);
}

TEST_F(EarlierScenes, TheCastleRemovesItsDadAtTheEdgeAndEndsOnlyWithTheBoss) {
    load("CutsceneCastle", scene("cutscene_logic_k1", "cutscene_castle"));
    auto* castle = w->first<cutscene_castle>();
    auto* logic = w->first<cutscene_logic_k1>();
    EXPECT_GT(frames_until([&] { return castle->dude.get() != nullptr; }, 200), 0);
    // The dad's link was seen set just before, so a count of zero here means he has left, not that
    // he has yet to come.
    EXPECT_GT(frames_until([&] { return w->count<cutscene_kibbet_k1>() == 0; }, 400), 0);
    EXPECT_FALSE(logic->finished) << "the dad's exit does not end the scene";
    ASSERT_TRUE(castle->boss);
    EXPECT_GT(frames_until([&] { return logic->finished; }, 1000), 0);
    EXPECT_FALSE(castle->boss) << "the boss is removed at its exit";
}

TEST_F(EarlierScenes, TheOfficeDadSleepsUntilTheEleventhChildHasLeftThenWakesOnce) {
    load("CutsceneOffice",
         scene("cutscene_logic_k2", "cutscene_office", R"(,{"type":"cutscene_kibbet_k2","x":300,"y":520})"));
    auto* office = w->first<cutscene_office>();
    auto* dad = w->first<cutscene_kibbet_k2>();
    frames(2);
    EXPECT_EQ(image(*dad), "k2_dad_sleep");
    // The wait must take more than 160 frames, which rules out a last child linked early, while
    // its siblings are still being made.
    EXPECT_GT(frames_until([&] { return office->last_baby.get() != nullptr; }, 200), 160);
    const int woke = frames_until([&] { return office->wake_dude; }, 600);
    ASSERT_GT(woke, 0);
    // Read in the frame the dad is told to wake, when the child must already be more than 24 px
    // past the view's right edge.
    EXPECT_GT(office->last_baby->x, global.camerax + global.screen_width + 24);
    EXPECT_GT(frames_until([&] { return w->first<cutscene_logic_k2>()->finished; }, 600), 0);
}

TEST_F(EarlierScenes, TheSwampsDoorDropsOnceBehindTheEleventhChild) {
    load("CutsceneSwamp",
         scene("cutscene_logic_k2", "cutscene_swamp", R"(,{"type":"cutscene_danger_door","x":900,"y":256})"));
    auto* swamp = w->first<cutscene_swamp>();
    auto* door = w->first<cutscene_danger_door>();
    EXPECT_GT(frames_until([&] { return swamp->door_closed; }, 600), 0);
    frames(40);
    // One drop is 128 px, from 256 to 384. A second one in the 200 frames that follow would bring
    // the door to 512.
    EXPECT_DOUBLE_EQ(door->y, 256 + 128);
    frames(200);
    EXPECT_DOUBLE_EQ(door->y, 256 + 128) << "once only";
    EXPECT_GT(frames_until([&] { return swamp->dude_stopped; }, 600), 0);
    EXPECT_GT(frames_until([&] { return w->first<cutscene_logic_k2>()->finished; }, 900), 0);
}

TEST_F(EarlierScenes, TheTemplesChildrenComeBackEleventhFirstTwelveFramesApart) {
    load("CutsceneTemple", scene("cutscene_logic_k2", "cutscene_temple"), 1600);
    auto* temple = w->first<cutscene_temple>();
    EXPECT_GT(frames_until([&] { return temple->go_back; }, 800), 0);
    // The length of this wait matters: the alarms are read one frame after they are set, and each
    // further frame would take another 1 off them.
    frames(30);
    std::vector<std::pair<double, double>> alarms; // (count, alarm 9)
    for (cutscene_baby* b : w->all<cutscene_baby>())
        alarms.emplace_back(b->count, b->alarm[baby_events::come_back_alarm]);
    ASSERT_EQ(alarms.size(), 11u);
    // The eleventh child gets 0.1 + (12 - 11) * 12 = 12.1 and the first 0.1 + 11 * 12 = 132.1, so
    // the last to arrive turns back first. Adding 1 undoes the one frame already counted down.
    for (const auto& [count, alarm] : alarms) // set a frame ago
        EXPECT_NEAR(alarm + 1, 0.1 + (12 - count) * 12, 1e-9);
    EXPECT_NEAR(w->first<cutscene_kibbet_k2>()->hspeed, -50 * k, 1e-9);
}

TEST_F(EarlierScenes, OnANarrowViewTheParkedBusStaysForTheChildrenWhoBoardIt) {
    global.screen_width = 480;
    std::string kids;
    // The three children stand at x 500, 540 and 580.
    for (int i = 0; i < 3; ++i)
        kids += R"(,{"type":"cutscene_baby","x":)" + std::to_string(500 + 40 * i) + R"(,"y":512})";
    load("CutsceneKibbet3Intro",
         scene("cutscene_logic_k3", "cutscene_kibbet3_intro",
               R"(,{"type":"cutscene_kibbet_k3","x":300,"y":520})" + kids),
         800);
    auto* intro = w->first<cutscene_kibbet3_intro>();
    EXPECT_GT(frames_until([&] { return intro->bus_stopped; }, 800), 0);
    ASSERT_TRUE(intro->bus);
    EXPECT_GT(intro->bus->x, global.camerax + global.screen_width) << "parked beyond the narrow view's edge";
    // The bus by its own link from here: the scene, and its controller with it, may end while it drives off.
    const auto parked = intro->bus;
    frames(60);
    EXPECT_TRUE(parked) << "a parked bus is kept";
    // A child that boards is removed, so a count of zero means that all three are on the bus.
    EXPECT_GT(frames_until([&] { return w->count<cutscene_baby>() == 0; }, 600), 0) << "they all board";
    EXPECT_GT(frames_until([&] { return !parked; }, 600), 0) << "it goes once it drives off";
}

TEST_F(EarlierScenes, TheJungleBusHonksOnceAndDrivesOn) {
    global.sound_disabled = false;
    load("CutsceneJungle", scene("cutscene_logic_k3", "cutscene_jungle"), 2400);
    frames(600);
    auto* jungle = w->first<cutscene_jungle>();
    ASSERT_TRUE(jungle->bus);
    // Counted after 600 frames, so a horn that sounded again in that time would fail as well as
    // one that never did.
    EXPECT_EQ(count_played("bus_horn"), 1);
    EXPECT_NEAR(jungle->bus->hspeed, 24 * k, 1e-9);
}

TEST_F(EarlierScenes, AMomatosBounceIsAtLeastSeventyNineUpward) {
    load("Scene");
    auto* m = w->create_on_layer<cutscene_momato>(300, 547, "Instances");
    m->vspeed = 2;
    frames(1);
    EXPECT_NEAR(m->vspeed, -79 * k, 1e-6);
    auto* fast = w->create_on_layer<cutscene_momato>(500, 547, "Instances");
    fast->vspeed = -20;
    frames(1);
    // The speed may lose a little to the frame's own step, hence a bound of -19 for a rise set to
    // -20.
    EXPECT_LT(fast->vspeed, -19) << "a faster rise stays";
}

} // namespace
