// The story rooms' frame: the letterbox opening at 18, presses taken from 24, banners at 54, the
// two-press skip, the finish that closes the bars 12 frames in and changes room 54 frames in, the room
// table, and the prompt of each platform mode.
#include "shared/games.h"
#include "shared/rooms.h"
#include "shared/worlds.h"
#include "story/cutscene_logic_k4.h"
#include "story_fixture.h"

#include <cmath>
#include <string>

namespace {

using storytest::StoryTest;

// One controller at the origin, the whole instance list of a test room. The tests find it again by
// its type through first<cutscene_logic_k4>().
const std::string logic = R"({"type":"cutscene_logic_k4","x":0,"y":0})";

// Starts a story room holding just the controller. The tests then count frames from the room's
// start, and a tap takes up one frame of that count.
class CutsceneLogic : public StoryTest {
  protected:
    // Adds the room that the table gives as next before loading the scene, so that the change of
    // room at the end has somewhere to go. A scene missing from the table gets a room called
    // "Nowhere" instead, which keeps the null row from being read. The result can be null if no
    // controller was made, which the first test asserts before using it.
    cutscene_logic_k4* start(const std::string& room) {
        add_room(std::string(story::scene_room(room) ? story::scene_room(room)->next_room : "Nowhere"));
        load(room, logic);
        return w->first<cutscene_logic_k4>();
    }
};

TEST_F(CutsceneLogic, BarsCoverTheViewThenOpenAtEighteenIntoBandsOfAFifthOfTheScreen) {
    cutscene_logic_k4* c = start("CutsceneGarden");
    ASSERT_NE(c, nullptr);
    const double h = global.screen_height, cy = global.cameray;
    letterbox* top = c->top_letterbox.get();
    letterbox* bottom = c->bottom_letterbox.get();
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(c->depth, -4);
    EXPECT_DOUBLE_EQ(top->y, cy - 5);
    EXPECT_DOUBLE_EQ(bottom->y, cy + h / 2);
    // The top bar starts 5 px above the view and is h / 2 + 5 high, so its lower edge is at cy + h
    // / 2, exactly where the bottom bar begins. The two meet in the middle and leave no gap.
    EXPECT_DOUBLE_EQ(top->sprite_height(), h / 2 + 5);
    EXPECT_DOUBLE_EQ(top->sprite_width(), global.screen_width + 10);
    frames(18);
    EXPECT_DOUBLE_EQ(top->y, cy - 5) << "the bars start opening at frame 18, moving from the next";
    frames(1);
    EXPECT_LT(top->y, cy - 5);
    // This makes 18 + 1 + 23 = 42 frames, one past frame 41, from which the bars are fully open.
    frames(23);
    // Once open, each bar leaves a band of 0.191 x h at its edge.
    EXPECT_NEAR(top->y + top->sprite_height(), cy + 0.191 * h, 0.01);
    // 0.809 is 1 - 0.191, so the bottom band is as high as the top one.
    EXPECT_NEAR(bottom->y, cy + 0.809 * h, 0.01);
    EXPECT_DOUBLE_EQ(top->x, global.camerax);
}

TEST_F(CutsceneLogic, BannersSlideInAtFiftyFourToTheirPlacesOnTheBands) {
    cutscene_logic_k4* c = start("CutsceneGarden");
    // Frame 53 is the last without banners; the next frame creates both, already with their text,
    // image and height.
    frames(53);
    EXPECT_FALSE(c->title_left);
    frames(1);
    ASSERT_TRUE(c->title_left && c->title_right);
    EXPECT_EQ(c->title_left->text, "WORLD 1");
    EXPECT_EQ(c->title_right->text, "DISFALANTA RUINS");
    EXPECT_EQ(rt::sprites().get(c->title_left->sprite_index).name, "cutscene_title_left_garden");
    const double h = global.screen_height;
    // Each banner's top is 11 px above the middle of its band. With h = 540 the top band is 103.14
    // high, so the left banner is at 51.57 - 11 = 40.57 below the view's top.
    EXPECT_NEAR(c->title_left->y, global.cameray + 0.191 * h / 2 - 11, 1e-9);
    EXPECT_NEAR(c->title_right->y, global.cameray + 0.809 * h + 0.191 * h / 2 - 11, 0.01);
    frames(24);
    const double lw = story::text_width_in(global.cutscene_font_black, "WORLD 1");
    const double rw = story::text_width_in(global.cutscene_font_black, "DISFALANTA RUINS");
    // A font that measured nothing would give a width of 0, and the two place checks below would
    // then say nothing about the text.
    ASSERT_GT(lw, 0);
    // The resting x depends on the text's width: each extra pixel of text brings the left banner
    // one pixel further into the view.
    EXPECT_NEAR(c->title_left->x, global.camerax + lw - 356, 1e-6);
    // The right banner's text ends 28 px before the view's right edge.
    EXPECT_NEAR(c->title_right->x + 14 + rw, global.camerax + global.screen_width - 28, 1e-6);
}

TEST_F(CutsceneLogic, TheEarliestSkipFinishesAtThirtyClosesAtFortyTwoAndLeavesAtEightyFour) {
    cutscene_logic_k4* c = start("CutsceneGarden");
    frames(23);
    tap(rt::Key::Enter); // frame 24
    EXPECT_TRUE(c->button_pressed) << "a press at frame 24 is taken";
    // Five frames on it is frame 29, and the second press is not open yet. It opens 6 frames after
    // the first press, at 24 + 6 = 30, and a press in that same frame already counts.
    frames(5);
    EXPECT_FALSE(c->can_skip);
    tap(rt::Key::Enter); // frame 30
    EXPECT_TRUE(c->can_skip);
    EXPECT_TRUE(c->finished);
    EXPECT_TRUE(played("pop"));
    // The finish came at frame 30, so the bars are due to close at 30 + 12 = 42. The height is
    // read at 41, the last frame they stand open, and compared one frame later.
    frames(11);
    const double top_y = c->top_letterbox->y; // open since frame 41
    frames(1);
    EXPECT_GT(c->top_letterbox->y, top_y) << "the bars close from frame 42";
    frames(12); // frame 54: the banners still come, over the closing bars
    EXPECT_TRUE(c->title_left && c->title_right);
    // 54 + 29 = 83, the last frame in this room; the change comes at 30 + 54 = 84.
    frames(29);
    EXPECT_EQ(w->room_name(), "CutsceneGarden");
    frames(1);
    EXPECT_EQ(w->room_name(), "Level1") << "84 frames in";
    EXPECT_FALSE(stopped_all()) << "a skip leaves the sound to the next room";
}

TEST_F(CutsceneLogic, PressesBeforeTwentyFourAndWhileArmingAreIgnored) {
    cutscene_logic_k4* c = start("CutsceneYard");
    // These presses fill frames 1 to 22 and must leave no trace. If one were remembered, the
    // prompt would already be up when the presses open at 24.
    for (int i = 0; i < 22; ++i)
        tap(rt::Key::Enter);
    EXPECT_FALSE(c->button_pressed);
    EXPECT_FALSE(c->can_skip);
    frames(10);
    // This press lands on frame 33 and is the one taken. The five after it fall on 34 to 38, and
    // the prompt is up at 33 + 6 = 39.
    tap(rt::Key::Enter);
    for (int i = 0; i < 5; ++i)
        tap(rt::Key::Enter);
    EXPECT_FALSE(c->finished) << "presses in the 6 frames after the first are ignored";
    frames(1);
    EXPECT_TRUE(c->can_skip);
    // A single press: the prompt stays up with no time-out.
    frames(600);
    // button_pressed is down again once the prompt is up, so the next press is a new one and not
    // the first still being held.
    EXPECT_TRUE(c->can_skip && !c->button_pressed && !c->finished);
}

TEST_F(CutsceneLogic, AFinishRunsOnceAndLaterPressesKeepItsTime) {
    cutscene_logic_k4* c = start("CutsceneK4Intro");
    frames(40);
    // The scene ends by itself at frame 40, which sets the change of room for 40 + 54 = 94.
    // Neither the second event at 43 nor the full skip that follows may move it.
    c->user_event(story::ev_finish_cutscene);
    frames(3);
    c->user_event(story::ev_finish_cutscene);
    tap(rt::Key::Enter);
    frames(6);
    tap(rt::Key::Enter);
    EXPECT_TRUE(played("pop")) << "a scene that ended by itself still answers the skip";
    // 3 frames and then 8 (a tap, 6 frames, a tap) have passed since the finish, so 54 - 11 = 43
    // remain. A restarted clock would give a larger number.
    EXPECT_EQ(frames_until([&] { return w->room_name() != "CutsceneK4Intro"; }), 54 - 3 - 8);
    EXPECT_EQ(w->room_name(), "CutsceneGarden");
}

TEST_F(CutsceneLogic, TheSkipTakesThePlayersPadTouchAndEnterSilentlyWhenSoundIsOff) {
    struct Case {
        const char* name;
        int console_mode;
        bool mobile;
        int player; // the player's pad, playing_index
        int pad;
        rt::PadButton button;
        bool skips;
    };
    const Case cases[] = {
        {"the player's pad confirms", 0, false, 2, 2, rt::PadButton::FaceDown, true},
        {"pad 0 is not the player's", 0, false, 2, 0, rt::PadButton::FaceDown, false},
        {"a player on pad 1 confirms", 0, false, 1, 1, rt::PadButton::FaceDown, true},
        {"pad 0 is not a player on pad 1", 0, false, 1, 0, rt::PadButton::FaceDown, false},
        {"Switch confirm is face 2", 2, false, 2, 2, rt::PadButton::FaceRight, true},
        {"Switch face 1 is back", 2, false, 2, 2, rt::PadButton::FaceDown, false},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // A new world and another SetUp for each case, so that a finish or a press from the case
        // before cannot decide this one.
        w = test::make_world();
        SetUp();
        global.console_mode = cs.console_mode;
        global.mobile = cs.mobile;
        global.playing_index = cs.player;
        global.sound_disabled = true;
        // Pad 0 is connected as well as the player's. A refused press on pad 0 is therefore
        // refused for being the wrong pad, not for being unplugged.
        w->input().pad_connect(0);
        w->input().pad_connect(cs.player);
        cutscene_logic_k4* c = start("CutsceneSky");
        frames(30);
        tap_pad(cs.pad, cs.button);
        frames(6);
        tap_pad(cs.pad, cs.button);
        EXPECT_EQ(c->finished, cs.skips);
        EXPECT_FALSE(played("pop"));
    }
    w = test::make_world();
    SetUp();
    global.mobile = true;
    cutscene_logic_k4* c = start("CutscenePit");
    frames(30);
    // The two touches are far apart, so the skip cannot depend on where the prompt is drawn.
    touch_view(10, 10);
    frames(6);
    touch_view(900, 500);
    EXPECT_TRUE(c->finished) << "a tap anywhere on the phone";
}

TEST(CutsceneRooms, EachSceneHasItsTitlesAndNextRoom) {
    struct Case {
        const char* room;
        const char* left;
        const char* right;
        const char* next;
    };
    // The intro has empty titles, not null ones: EXPECT_STREQ treats a null pointer and "" as
    // different.
    const Case cases[] = {{"CutsceneK4Intro", "", "", "CutsceneGarden"},
                          {"CutsceneGarden", "WORLD 1", "DISFALANTA RUINS", "Level1"},
                          {"CutsceneYard", "WORLD 2", "FERRUBEJO YARD", "Level11"},
                          {"CutsceneFactory", "WORLD 3", "KORODITA FACTORY", "Level21"},
                          {"CutsceneSky", "WORLD 4", "SENFINA SKY", "Level31"},
                          {"CutscenePit", "WORLD 5", "BRULADO PIT", "Level41"}};
    for (const Case& c : cases) {
        const story::SceneRoom* r = story::scene_room(c.room);
        ASSERT_NE(r, nullptr) << c.room;
        EXPECT_STREQ(r->left_text, c.left);
        EXPECT_STREQ(r->right_text, c.right);
        EXPECT_STREQ(r->next_room, c.next);
    }
    EXPECT_EQ(story::scene_room("CutsceneMeadow"), nullptr);
}

// Each world's story scene, as the worlds table names it, shows the world's map title, takes its banners
// by the world's palette and leads into its first level; the rooms table knows it as this game's scene.
TEST(CutsceneRooms, EachWorldsSceneAgreesWithTheWorldsAndRoomsTables) {
    for (const WorldInfo& w : worlds) {
        SCOPED_TRACE(w.name);
        const story::SceneRoom* r = story::scene_room(w.story_room);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->right_text, w.map_title);
        // With a std::string on one side the comparison is by content and not by pointer.
        EXPECT_EQ(r->left_banner, std::string("cutscene_title_left_") + w.palette);
        EXPECT_EQ(r->right_banner, std::string("cutscene_title_right_") + w.palette);
        EXPECT_EQ(r->next_room, "Level" + std::to_string(w.first_level));
        const RoomInfo* row = room_named(w.story_room);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->game, Game::fourth);
        EXPECT_EQ(row->kind, RoomKind::story);
    }
}

TEST_F(CutsceneLogic, ARoomOutsideTheTableHasNoBannersAndIsNeverLeft) {
    // Loaded without start, so no next room is added. The 60 frames pass the banners' frame 54,
    // and the 120 after the finish pass the 54 that a known scene would need to leave.
    load("CutsceneSomewhere", logic);
    cutscene_logic_k4* c = w->first<cutscene_logic_k4>();
    frames(60);
    c->user_event(story::ev_finish_cutscene);
    frames(120);
    EXPECT_FALSE(c->title_left);
    EXPECT_EQ(w->room_name(), "CutsceneSomewhere");
}

TEST(CutscenePrompt, EachPlatformModeNamesItsConfirmButton) {
    struct Case {
        bool mobile;
        int mode;
        bool keyboard;
        const char* prompt;
    };
    // In mode 4 the keyboard flag decides between two prompts. Mode 20 gives an empty text, not a
    // default button.
    const Case cases[] = {{true, 6, false, "TAP TO SKIP"}, {false, 0, false, "{ SKIP"},
                          {false, 1, false, "` SKIP"},     {false, 2, false, "( SKIP"},
                          {false, 4, true, "$ SKIP"},      {false, 4, false, "{ SKIP"},
                          {false, 20, false, ""}};
    for (const Case& c : cases) {
        global.mobile = c.mobile;
        global.console_mode = c.mode;
        global.keyboard_mode = c.keyboard;
        EXPECT_EQ(story::skip_prompt(), c.prompt) << c.mode;
    }
    // These are plain tests without a fixture, yet they write the shared globals; without the
    // reset the last case's mode 20 would stay set for whatever runs next.
    global.reset_defaults();
}

} // namespace
