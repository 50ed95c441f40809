// The earlier games' story dads: the snooze beat kept from creation, the first game's wake with its jump
// and landing, the second game's snoring in the office, the ending walk's stop, and the children's pile
// with its rows and its turn that waits for the last child.
#include "shared/speed_units.h"
#include "shell/effects.h"
#include "story/cutscene_baby.h"
#include "story/earlier_heroes.h"
#include "story_fixture.h"

namespace {

using storytest::k;
using storytest::StoryTest;
// Needed where a speed is read after a frame has run: the frame that sets the speed has by then
// added its fall too.
const double gravity = 2 * k * step_unit; // a frame's fall, 2 x stencyladjust x stepadjust

std::string image(const rt::Entity& e) {
    return rt::sprites().get(e.sprite_index).name;
}

// Loads one dad into a story room and drives him by events. An event sent by a test acts at once,
// between two frames, so what it sets can be checked before any gravity is added.
class EarlierHeroes : public StoryTest {};

TEST_F(EarlierHeroes, TheSnoozeMarksKeepTheirBeatFromCreation) {
    struct Case {
        const char* room;
        const char* type;
    };
    for (const Case c :
         {Case{"CutsceneIntro", "cutscene_kibbet_k1"}, Case{"CutsceneOffice", "cutscene_kibbet_k2"},
          Case{"CutsceneKibbet3Intro", "cutscene_kibbet_k3"}}) {
        SCOPED_TRACE(c.room);
        w = test::make_world();
        SetUp();
        load(c.room, std::string(R"({"type":")") + c.type + R"(","x":300,"y":520})");
        frames(240);
        // The type is looked up by name because one loop serves three classes of dad.
        w->user_event_all(*rt::types().find(c.type), story::ev_fall_asleep); // frame 240
        EXPECT_EQ(w->count<snooze_z>(), 0);
        // The beat is 42 frames long and runs from creation, so it falls on 210 and then 252.
        // Falling asleep at 240 does not restart it: nothing shows at 251 and the first mark comes
        // at 252, just 12 frames after the event. A beat counted from the event would come at 282.
        frames(11);
        EXPECT_EQ(w->count<snooze_z>(), 0);
        frames(1); // frame 252, the sixth beat of 42
        EXPECT_EQ(w->count<snooze_z>(), 1);
        EXPECT_EQ(count_played("snore"), 1);
        // Two more beats pass, 294 and 336, yet they bring just one more snore.
        frames(84);
        EXPECT_EQ(count_played("snore"), 2) << "frame 336";
    }
}

TEST_F(EarlierHeroes, TheFirstGamesDadWakesWithThreeHopsRunsAndJumpsLandingWithAThud) {
    load("CutsceneIntro", R"({"type":"cutscene_kibbet_k1","x":300,"y":520})");
    auto* dad = w->first<cutscene_kibbet_k1>();
    frames(2);
    dad->user_event(story::ev_fall_asleep);
    // Waking clears every mark in the room, whoever made it, so this stray one has to go as well.
    spawn_snooze_z(40, 40); // not his
    dad->user_event(story::ev_wake);
    EXPECT_EQ(w->count<snooze_z>(), 0);
    EXPECT_EQ(image(*dad), "k1_dad_idle_right");
    EXPECT_NEAR(dad->vspeed, -20 * k, 1e-9);
    EXPECT_TRUE(dad->exclamation);
    // The hops are 36 frames apart and he turns with each: right at the wake, left at 36, right at
    // 72. At 108 the exclamation is gone and he runs.
    frames(36);
    EXPECT_EQ(image(*dad), "k1_dad_idle_left");
    EXPECT_EQ(count_played("kibbet_voice_o_high"), 2);
    frames(36);
    EXPECT_EQ(image(*dad), "k1_dad_idle_right");
    frames(36); // 108
    EXPECT_FALSE(dad->exclamation);
    EXPECT_NEAR(dad->hspeed, 30 * k, 1e-9);
    EXPECT_FALSE(played("thud")) << "the hops land without a thud";
    frames(12); // 120: the jump
    EXPECT_TRUE(dad->jumping);
    // The hop speed above was read straight after the event and has no fall in it; this one is
    // read after its frame, so it has.
    EXPECT_NEAR(dad->vspeed, -46 * k + gravity, 1e-9) << "the jump, then this frame's gravity";
    EXPECT_TRUE(played("jump"));
    EXPECT_GT(frames_until([&] { return !dad->jumping; }, 60), 0);
    EXPECT_TRUE(played("thud"));
    EXPECT_EQ(image(*dad), "k1_dad_walk_right");
    EXPECT_EQ(dad->bbox_bottom(), 543);
}

TEST_F(EarlierHeroes, TheSecondGamesDadHangsWithoutGravityUntilItsWakeHopsAndWalks) {
    load("CutsceneOffice", R"({"type":"cutscene_kibbet_k2","x":300,"y":400})");
    auto* dad = w->first<cutscene_kibbet_k2>();
    // A speed of 2 that is still exactly 2 after ten frames shows that nothing adds to it or slows
    // it.
    dad->vspeed = 2;
    frames(10);
    EXPECT_DOUBLE_EQ(dad->vspeed, 2) << "gravity off keeps the speed";
    // Set to zero again so that he hangs still until the wake.
    dad->vspeed = 0;
    dad->user_event(story::ev_wake);
    // After the wake he hangs on for 42 frames; gravity returns in the same frame as the hop. The
    // walk starts 24 frames later, 66 after the wake.
    frames(41);
    EXPECT_TRUE(dad->no_gravity);
    frames(1);
    EXPECT_FALSE(dad->no_gravity);
    EXPECT_NEAR(dad->vspeed, -20 * k + gravity, 1e-9);
    frames(24);
    EXPECT_EQ(image(*dad), "k2_dad_walk_right");
    EXPECT_NEAR(dad->hspeed, 30 * k, 1e-9);
}

TEST_F(EarlierHeroes, TheFirstGamesEndingWalkStopsTheChildrenAndStartsTheRise) {
    load("K1Ending",
         R"({"type":"cutscene_kibbet_k1","x":600,"y":520},{"type":"cutscene_baby","x":500,"y":520})", 1280);
    auto* dad = w->first<cutscene_kibbet_k1>();
    EXPECT_NEAR(dad->hspeed, 12 * k, 1e-9);
    EXPECT_EQ(image(*dad), "k1_dad_walk_right");
    const int f = frames_until([&] { return dad->ending_stopped; }, 200);
    ASSERT_GT(f, 0);
    // His x is the left edge, so half the sprite's width is added to get his middle. He stops in
    // the frame that reaches 1280 - 640 = 640 and may be slightly past it, hence "at least".
    EXPECT_GE(dad->x + dad->sprite_width() / 2, 1280 - 640);
    EXPECT_EQ(image(*dad), "k1_dad_look_up");
    EXPECT_TRUE(w->first<cutscene_baby>()->stop);
    EXPECT_DOUBLE_EQ(dad->hspeed, 0);
}

class Pile : public StoryTest {
  protected:
    // A K2 ending room with `children` children standing about and the dad emerged and ducking.
    cutscene_kibbet_k2* ducking(int children) {
        std::string kids;
        // Each child brings its own leading comma, as the list is appended to the dad's entry.
        // With no children the text stays empty and the list is still valid.
        for (int i = 0; i < children; ++i)
            kids += R"(,{"type":"cutscene_baby","x":)" + std::to_string(100 + i * 3) + R"(,"y":300})";
        w->rooms().add_json(
            "K2Ending",
            storytest::room_json("K2Ending", R"({"type":"cutscene_kibbet_k2","x":640,"y":500})" + kids));
        w->layer_create("Instances2", 90);
        EXPECT_TRUE(w->start_room("K2Ending"));
        w->layer_create("Instances2", 90);
        auto* dad = w->first<cutscene_kibbet_k2>();
        // Brings his emergence forward to the next frame. The wait below is that one frame plus
        // 150 and 84, after which he must be ducking.
        dad->alarm[story::emerge_hero_alarm] = 1;
        frames(1 + 150 + 84);
        EXPECT_EQ(image(*dad), "k2_dad_duck");
        return dad;
    }
};

TEST_F(Pile, TwentyOneChildrenPileInARowOfThirteenFromTheLeftAndEightFromTheRight) {
    cutscene_kibbet_k2* dad = ducking(21);
    // Read before any child has dropped, as the height of the first row.
    const double first_end_y = dad->end_y;
    // The pointers are kept in the order the world lists the children. The checks by index below
    // depend on that also being the order in which they drop.
    std::vector<cutscene_baby*> kids;
    for (cutscene_baby* b : w->all<cutscene_baby>())
        kids.push_back(b);
    // One child drops every 12 frames, 21 * 12 = 252 for all, and 12 more let the last one be
    // counted. Indexes 0 to 12 fill the first row and 13 to 20 the second, so pile_count is 8, the
    // number in the current row and not the total.
    frames(21 * 12 + 12);
    EXPECT_EQ(dad->baby_pile_number, 0);
    EXPECT_NEAR(kids[0]->end_y, first_end_y, 1e-9);
    EXPECT_NEAR(kids[12]->end_y, first_end_y, 1e-9);
    EXPECT_NEAR(kids[13]->end_y, first_end_y - 24, 1e-9) << "the second row, 24 px higher";
    EXPECT_EQ(dad->pile_count, 8);
    EXPECT_TRUE(dad->pile_left) << "the second row starts from the right";
}

TEST_F(Pile, AHeapTooBigForTheTurnTurnsOnlyOnceTheLastChildHasDropped) {
    cutscene_kibbet_k2* dad = ducking(70);
    // 719 / 12 is a little under 60, so about ten children are still waiting here. The last drops
    // near frame 840, well inside the 400 more frames allowed below.
    frames(719);
    EXPECT_GT(dad->baby_pile_number, 0) << "70 children take 840 frames to drop";
    const int f = frames_until([&] { return dad->et_5 > 0; }, 400);
    ASSERT_GT(f, 0);
    EXPECT_EQ(dad->baby_pile_number, 0);
}

} // namespace
