// The goal sibling: its type by level number, its possum-mode wording, its conversation and how the level
// ends (complete_level, or the scripted exits of Level30 and Level40); its fall once the sky exit drops it.
#include "level/dialog_box.h"
#include "level/level_exit.h"
#include "level/level_exit_rocket_room.h"
#include "level/locked_block.h"
#include "objects/brick_wall.h"
#include "player/kibbet.h"
#include "runtime/painter.h"
#include "shared/baby.h"
#include "shared/button_block.h"
#include "shared/level_exit_burgurgular.h"
#include "shared/walls.h"
#include "shell/global.h"
#include "shell/transitions.h"
#include "stage_fixture.h"
#include "support/room_builder.h"

#include <gtest/gtest.h>

using stage_test::ensure_sprite;
using stage_test::usual_instances;

namespace {

// A room holding only a sibling (and what a test adds), without a stage controller.
baby* sibling_room(stage_test::World& t, const std::string& room, const std::string& record,
                   const std::string& more = "") {
    // `record` is pasted in as the value of "data", so it must be a complete JSON object, "{}" at
    // least; `more` is one or more instance objects without a leading comma. The room has no
    // ground tiles, so a sibling under gravity falls until something from `more` stops it.
    test::Room(room, 1280, 576)
        .layer("Instances", 0,
               R"({"type":"baby","x":400,"y":400,"data":)" + record + "}" + (more.empty() ? "" : "," + more))
        .layer("FrontTop", -6)
        .add_to(*t.w);
    // An EXPECT, because the ASSERT macros return without a value and this helper returns a
    // pointer. A failed start is recorded and the function still goes on to its return.
    EXPECT_TRUE(t.start(room));
    return t->first<baby>();
}

} // namespace

// The usual rule in the table is (level - 1) % 5 + 1: level 27 gives 26 % 5 + 1 = 2 and level 10
// gives 5. Levels 8, 26, 4 and 50 break it with kinds of their own, and level 50 also has a
// separate kind for possum mode.
TEST(StageGoal, SiblingTypeByLevelNumber) {
    struct Case {
        int level;
        bool possum;
        int type;
        // The sibling is expected 30 px above its placed y, at 370 instead of 400.
        bool raised;
    };
    const Case cases[] = {{1, false, 1, false},  {6, false, 1, false},  {11, false, 1, false},
                          {2, false, 2, false},  {27, false, 2, false}, {3, false, 3, false},
                          {18, false, 3, false}, {9, false, 4, false},  {49, false, 4, false},
                          {5, false, 5, false},  {10, false, 5, false}, {40, false, 5, false},
                          {8, false, 6, false},  {26, false, 14, true}, {4, false, 16, true},
                          {50, false, 17, true}, {50, true, 18, true},  {12, true, 2, false}};
    for (const Case& c : cases) {
        // The room's name is the only place where the level number appears; there is no stage
        // controller to supply it.
        const std::string room = "Level" + std::to_string(c.level);
        SCOPED_TRACE(room + (c.possum ? " possum" : ""));
        for (bool left : {true, false}) {
            stage_test::World t;
            // Set before the room starts: the type, position and sprite are checked right after
            // the start, with no frame run in between.
            global.possum_mode = c.possum;
            baby* b = sibling_room(t, room, std::string(R"({"left":)") + (left ? "true" : "false") + "}");
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->baby_type_number, c.type);
            EXPECT_EQ(b->y, c.raised ? 370 : 400);
            const std::string sprite = "baby" + std::to_string(c.type) + (left ? "_left" : "_right");
            EXPECT_EQ(rt::sprites().get(b->sprite_index).name, sprite);
        }
    }
}

// The lowest row of the first frame that shows anything, in room pixels.
double drawn_feet(const rt::Entity& e) {
    rt::Sprite& s = rt::sprites().get_mutable(e.sprite_index);
    // A sprite may have no images until its first use, so it is painted here before its pixels are
    // read.
    if (s.images.empty()) rt::paint_sprite(s);
    const rt::Image& img = s.images.front();
    // Rows are scanned downwards, so the last visible pixel found is in the lowest row. A frame
    // with nothing visible would leave -1, and the result would be the frame's top edge.
    int lowest = -1;
    for (int py = 0; py < img.height; ++py)
        for (int px = 0; px < img.width; ++px)
            if (rt::alpha_of(img.at(px, py)) > 0) lowest = py;
    // The extra 1 turns a row index into the edge below that row. With the origin at the top, y =
    // 400 and a last visible row of 43, the result is 444.
    return e.y - s.yorigin + lowest + 1;
}

// Every kind, raised or not, shows its feet on the ground it was placed on: the common art is 44 px high.
TEST(StageGoal, EveryKindStandsOnTheGroundItIsPlacedOn) {
    // One level for each of the ten kinds in the table of the type test, with level 50 standing
    // for two of them through possum mode.
    const std::pair<int, bool> levels[] = {{1, false}, {2, false},  {3, false}, {9, false},  {5, false},
                                           {8, false}, {26, false}, {4, false}, {50, false}, {50, true}};
    for (const auto& [level, possum] : levels) {
        for (bool left : {true, false}) {
            stage_test::World t;
            global.possum_mode = possum;
            baby* b = sibling_room(t, "Level" + std::to_string(level),
                                   std::string(R"({"left":)") + (left ? "true" : "false") + "}");
            ASSERT_NE(b, nullptr);
            SCOPED_TRACE(rt::sprites().get(b->sprite_index).name);
            // For a raised kind this means 74 rows of art below its origin: 370 + 74 is the same
            // 444 as 400 + 44. Changing the lift or the art alone would leave the feet above or
            // below the ground.
            EXPECT_EQ(drawn_feet(*b), 400 + 44);
        }
    }
}

TEST(StageGoal, PossumModeRewordsTheConversationUnlessItHasItsOwnWording) {
    struct Case {
        bool possum;
        const char* record;
        // The sibling's text as it stands right after the room start, before any conversation
        // opens.
        const char* shown;
    };
    // The swap has to work on the original text. Replacing "Dad" by "KJ" and then each "KJ" by
    // "Dad" would turn "Dad, KJ" into "Dad, Dad". The third case shows that an alternative text is
    // taken word for word, its "KJ" unswapped; the last shows that it is ignored outside possum
    // mode.
    const Case cases[] = {
        {false, R"({"dialog_text":"Dad, KJ and DAD said dad"})", "Dad, KJ and DAD said dad"},
        // "Dad" and "KJ" swap, "DAD" becomes "KJ", "dad" becomes "son", and the placeholder digits go too.
        {true, R"({"dialog_text":"Dad, KJ and DAD said dad 333 444"})", "KJ, Dad and KJ said son Dad KJ"},
        {true, R"({"dialog_text":"Hi Dad|Hi KJ","alt_dialog_text":"Hi KJ|Hi kiddo"})", "Hi KJ|Hi kiddo"},
        {false, R"({"dialog_text":"Hi Dad","alt_dialog_text":"Hi KJ"})", "Hi Dad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        stage_test::World t;
        global.possum_mode = c.possum;
        baby* b = sibling_room(t, "Level5", c.record);
        EXPECT_EQ(b->dialog_text, c.shown);
    }
}

// The hero speaks as "kj", or as "kibbet" in possum mode, and `talk_first` decides whether the
// sibling comes before it. In Level50 the sibling is the other one of that pair instead of a
// numbered baby, so possum mode changes both names there.
TEST(StageGoal, OpensItsConversationOnceWithTheSpeakersInOrder) {
    struct Case {
        const char* room;
        bool possum;
        bool talk_first;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{"Level3", false, true, "baby3", "kj"},
                          {"Level3", false, false, "kj", "baby3"},
                          {"Level13", true, true, "baby3", "kibbet"},
                          {"Level50", false, false, "kj", "kibbet"},
                          {"Level50", true, false, "kibbet", "kj"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + (c.possum ? " possum" : "") +
                     (c.talk_first ? " talks first" : ""));
        stage_test::World t;
        global.possum_mode = c.possum;
        baby* b = sibling_room(t, c.room,
                               std::string(R"({"dialog_text":"One|Two","talk_first":)") +
                                   (c.talk_first ? "true" : "false") + "}");
        // The alarm is set by hand, as no hero arrives here to start the conversation. It fires on
        // the 36th frame, so 35 frames must pass without a box.
        b->alarm[goal::alarm_open_goal_dialog] = 36;
        t->run_frames(35);
        EXPECT_EQ(t->count<dialog_box>(), 0);
        t->frame();
        ASSERT_EQ(t->count<dialog_box>(), 1);
        dialog_box* box = t->first<dialog_box>();
        EXPECT_EQ(box->dialog_text, "One|Two|"); // the box closes the last paragraph itself
        EXPECT_EQ(box->character_1, c.first);
        EXPECT_EQ(box->character_2, c.second);
        EXPECT_EQ(box->the_parent.get(), b);
        EXPECT_TRUE(b->dialog_complete);
        // Called directly, past the alarm, to show that a conversation already held does not open
        // a second box.
        b->open_goal_dialog();
        EXPECT_EQ(t->count<dialog_box>(), 1);
    }
}

// Each room holds both scripted exits, so their mere presence cannot decide which one starts; only
// the level differs. The event is sent without a dialog box, and its effects are checked before
// any frame runs.
TEST(StageGoal, TheConversationsCloseCompletesTheLevelOrStartsTheScriptedExit) {
    for (const char* room : {"Level6", "Level30", "Level40"}) {
        SCOPED_TRACE(room);
        stage_test::World t;
        t.add(room, usual_instances(R"({"type":"baby","x":900,"y":436},{"type":"factory_exit","x":0,"y":0},
            {"type":"sky_exit","x":0,"y":0})"));
        ASSERT_TRUE(t.start(room));
        kibbet* hero = t->first<kibbet>();
        t->first<baby>()->user_event(goal::ev_finish_goal_dialog);
        const std::string r = room;
        EXPECT_EQ(hero->exit_go, r == "Level6"); // complete_level ran
        EXPECT_EQ(t->first<factory_exit>()->started, r == "Level30");
        EXPECT_EQ(t->first<sky_exit>()->started, r == "Level40");
    }
}

// The times are frames counted from the conversation's close: progress is recorded, the cover
// starts 108 frames later and the room changes 108 after that. Level40 runs the same steps 54
// frames earlier than Level30. Possum mode skips the cutscene and goes straight to the next level.
TEST(StageGoal, ScriptedExitsRunTheirTimelineFromTheConversationsClose) {
    struct Case {
        const char* room;
        const char* button;
        double progress, cover, change;
        bool possum;
        const char* next;
    };
    const Case cases[] = {{"Level30", "sneaky_possum_button2", 228, 336, 444, false, "CutsceneSky"},
                          {"Level30", "sneaky_possum_button2", 228, 336, 444, true, "Level31"},
                          {"Level40", "sneaky_possum_button", 174, 282, 390, false, "CutscenePit"},
                          {"Level40", "sneaky_possum_button", 174, 282, 390, true, "Level41"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + (c.possum ? " possum" : ""));
        stage_test::World t;
        ensure_sprite("button_block", 32, 32);
        global.possum_mode = c.possum;
        // Hard mode makes the cleared level show up in `hard_list` too; 29 is below both levels,
        // so clearing either one must raise the count.
        global.hard_mode = true;
        global.highest_level = 29;
        global.checkpoint_passed = true;
        // All four destinations exist in each case, so a wrong choice shows up as a wrong room
        // name.
        for (const char* r : {"CutsceneSky", "Level31", "CutscenePit", "Level41"})
            test::Room(r, 960, 540).add_to(*t.w);
        const std::string exit_type = std::string(c.room) == "Level30" ? "factory_exit" : "sky_exit";
        t.add(c.room, usual_instances(std::string(R"({"type":"transitions","x":0,"y":0},
            {"type":"baby","x":900,"y":300},{"type":")") +
                                      exit_type + R"(","x":0,"y":0},
            {"type":"sneaky_possum","x":100,"y":448},{"type":")" +
                                      c.button + R"(","x":500,"y":448},
            {"type":"button_block","x":700,"y":320},{"type":"button_block","x":740,"y":320},
            {"type":"button_block","x":780,"y":320})"));
        ASSERT_TRUE(t.start(c.room));
        // This must come before the event: the save would otherwise be counted with the exit's
        // own, and these frames would shift the timeline.
        t->run_frames(3); // the level start's save is written
        baby* b = t->first<baby>();
        b->user_event(goal::ev_finish_goal_dialog); // the conversation closes

        t->run_frames(108); // the possum has reached its button and pressed it
        // One tile to the right of the button, which stands at x = 500.
        EXPECT_DOUBLE_EQ(t->first<sneaky_possum>()->x, 532);
        EXPECT_EQ(rt::sprites().get(t->first<sneaky_possum>()->sprite_index).name, "sneaky_possum_idle_left");
        const bool sky = exit_type == "sky_exit";
        // Only the sky exit drops the sibling when the button is pressed; in Level30 it stays
        // where it is.
        EXPECT_EQ(b->gravity_on, sky);
        if (sky) {
            // The blocks open one after another, each 0.2 later than the one before, in the order
            // they were placed. The size is asserted first because the indexing below relies on
            // it.
            std::vector<button_block*> blocks = t->all<button_block>().to_vector();
            ASSERT_EQ(blocks.size(), 3u);
            EXPECT_DOUBLE_EQ(blocks[0]->go_delay, 0.4);
            EXPECT_DOUBLE_EQ(blocks[1]->go_delay, 0.6);
            EXPECT_DOUBLE_EQ(blocks[2]->go_delay, 0.8);
        }

        // Stops one frame short of the progress step, so that the next single frame proves the
        // exact time: for Level30, 108 + 119 = 227, then 228.
        t->run_frames(static_cast<long>(c.progress) - 108 - 1);
        EXPECT_EQ(global.highest_level, 29);
        t->frame();
        EXPECT_EQ(global.highest_level, 30 + (sky ? 10 : 0));
        EXPECT_EQ(global.hard_list, (std::vector<double>{sky ? 40.0 : 30.0}));
        // Counted after progress was recorded, so the difference is the exit's own save, which
        // must be written once within three frames.
        const int saves = t.saves_written();
        t->run_frames(3);
        EXPECT_EQ(t.saves_written(), saves + 1);

        // The three frames spent waiting for the save are taken off: for Level30, 228 + 3 + 104 =
        // 335, and the cover starts on frame 336.
        t->run_frames(static_cast<long>(c.cover - c.progress) - 1 - 3);
        EXPECT_EQ(t->count<transition_1_out>(), 0);
        t->frame();
        EXPECT_GT(t->count<transition_1_out>(), 0);

        t->run_frames(static_cast<long>(c.change - c.cover) - 1);
        EXPECT_EQ(t->room_name(), c.room);
        t->frame();
        EXPECT_EQ(t->room_name(), c.next);
        // The flag was set to true before the start, so leaving the level must have cleared it.
        EXPECT_FALSE(global.checkpoint_passed);
    }
}

// The feet start at 444 and the block's top is at 480, a fall of 36 px.
TEST(StageGoal, AFallingSiblingLandsOnWallsButNotOnAnOpenedBlock) {
    struct Case {
        const char* block_sprite;
        bool lands;
    };
    for (const Case c : {Case{"button_block", true}, Case{"button_block_open", false}}) {
        SCOPED_TRACE(c.block_sprite);
        stage_test::World t;
        ensure_sprite("baby3_left", 32, 44);
        ensure_sprite(c.block_sprite, 32, 32);
        baby* b = sibling_room(t, "Level3", "{}", R"({"type":"button_block","x":400,"y":480})");
        auto* block = t->first<button_block>();
        // The block keeps its type, place and size, so its sprite alone tells an opened block from
        // a closed one.
        block->sprite_index = rt::sprites().find(c.block_sprite);
        b->gravity_on = true;
        t->run_frames(40);
        if (c.lands) {
            EXPECT_TRUE(b->on_ground);
            EXPECT_EQ(b->vspeed, 0);
            EXPECT_EQ(b->bbox_bottom(), 479); // touching the block's top row
        } else {
            EXPECT_FALSE(b->on_ground);
            EXPECT_GT(b->bbox_bottom(), 480);
        }
    }
}

// Negative speed is upwards. The speed is first read after the frame that catches the sibling,
// then must drop by 0.2 a frame: ten frames make it 2 lower.
TEST(StageGoal, AnUpdraftLiftsTheSiblingForGood) {
    stage_test::World t;
    ensure_sprite("baby3_left", 32, 44);
    ensure_sprite("fan_area", 64, 250);
    baby* b = sibling_room(t, "Level3", "{}", R"({"type":"fan_area","x":384,"y":300})");
    t->frame();
    EXPECT_TRUE(b->fly_up);
    const double v = b->vspeed;
    t->run_frames(10);
    EXPECT_NEAR(b->vspeed, v - 10 * 0.2, 1e-9); // it floats up and away, without limit
}

// Frames from the start of the ride: hop at 18, seated at 45, walking at 105, cover at about 225,
// next room at 345. Most steps are checked one frame early and again on the frame itself.
TEST(StageGoal, TheExitBurglarCarriesTheHeroOffAndCompletesTheLevel) {
    stage_test::World t;
    ensure_sprite("brick_wall", 32, 128);
    test::Room("CutsceneMeadow", 960, 540).add_to(*t.w);
    t.add("Level60", usual_instances(R"({"type":"exit_burgurgular","x":400,"y":416},
        {"type":"brick_wall","x":1000,"y":352})"));
    ASSERT_TRUE(t.start("Level60"));
    kibbet* hero = t->first<kibbet>();
    exit_burgurgular* burg = t->first<exit_burgurgular>();
    // Linked by hand, since the hero has not walked to the goal in this test.
    hero->baby = burg; // the hero stands at its goal beside the burglar
    burg->user_event(exits::burg_ev_begin_exit_ride);
    EXPECT_EQ(burg->alarm[exits::burg_alarm_hop], 18);

    // Counts how often the sound has been played so far; the list is kept in a local so that both
    // iterators belong to the same one.
    auto jumps = [&] {
        const auto played = t->audio().played();
        return std::count(played.begin(), played.end(), "jump");
    };
    t->run_frames(17);
    EXPECT_EQ(jumps(), 0);
    t->frame(); // 18: the hop
    EXPECT_EQ(jumps(), 1);
    EXPECT_EQ(burg->depth, -1);
    // Taken from the brick wall placed at x = 1000.
    EXPECT_EQ(burg->exitburg_wall_x, 1000);
    EXPECT_FALSE(hero->gravity_on);
    EXPECT_DOUBLE_EQ(hero->hspeed, 0);

    t->run_frames(26);
    EXPECT_FALSE(burg->attached);
    t->frame(); // 45: seated
    EXPECT_TRUE(burg->attached);
    EXPECT_TRUE(hero->riding);
    EXPECT_TRUE(hero->exit_burg);

    t->run_frames(59);
    EXPECT_FALSE(burg->showing_walk_right());
    t->frame(); // 105: off it walks
    EXPECT_TRUE(burg->showing_walk_right());
    EXPECT_DOUBLE_EQ(hero->hspeed, 16 * global.stencyladjust);
    // 120 frames to the cover (one of them already counted when the hero's alarm comes later this frame).
    EXPECT_NEAR(hero->alarm[kibbet::al_cover_screen_later], 120, 1);

    t->run_frames(239);
    EXPECT_EQ(t->room_name(), "Level60");
    t->frame(); // 345: the level is complete and the next scene follows
    EXPECT_EQ(t->room_name(), "CutsceneMeadow");
}

// The wall break crumbles the brick wall into bricks and removes its unseen masks with it.
TEST(StageGoal, TheWallBreakCrumblesTheBrickWallAndRemovesItsMasks) {
    stage_test::World t;
    ensure_sprite("brick_wall", 32, 128);
    // The masks continue the wall upwards in steps of its height of 128: 352, 224, 96. They are
    // walls too, though unseen.
    t.add("Level60", usual_instances(R"({"type":"exit_burgurgular","x":400,"y":416},
        {"type":"brick_wall","x":1000,"y":352},{"type":"brick_wall_mask","x":1000,"y":224},
        {"type":"brick_wall_mask","x":1000,"y":96})"));
    ASSERT_TRUE(t.start("Level60"));
    ASSERT_EQ(t->count<brick_wall_mask>(), 2);
    EXPECT_FALSE(t->first<brick_wall_mask>()->visible);
    EXPECT_TRUE(t->first<brick_wall_mask>()->is<walls>());
    // The event is sent directly, so the wall breaks without the ride.
    t->first<exit_burgurgular>()->user_event(exits::burg_ev_break_exit_wall);
    t->frame();
    EXPECT_EQ(t->count<brick_wall_mask>(), 0);
    EXPECT_EQ(t->count<brick_wall>(), 0);
    EXPECT_EQ(t->count<brick_wall_brick>(), 3);
}

// The count is the level within its own game, not the number in the room's name: Level75 of
// kibbet2 counts as 25 and Level130 of kibbet3 as 30.
TEST(StageGoal, TheRocketRoomLiftsOffAndCountsTheLevelOfItsOwnGame) {
    struct Case {
        const char* game;
        const char* room;
        double counted;
        bool possum;
        const char* next;
    };
    const Case cases[] = {{"kibbet2", "Level75", 25, false, "CutsceneSpace"},
                          {"kibbet3", "Level130", 30, true, "Level91"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        stage_test::World t;
        global.current_game = c.game;
        global.possum_mode = c.possum;
        // Below both expected counts, so any change from 20 marks the moment the level is cleared.
        global.highest_level = 20;
        for (const char* r : {"CutsceneSpace", "Level91"})
            test::Room(r, 960, 540).add_to(*t.w);
        t.add(c.room, R"({"type":"transitions","x":0,"y":0},{"type":"rocket_room","x":300,"y":200},
            {"type":"rocket_room_door","x":340,"y":260},{"type":"baby","x":380,"y":340})");
        ASSERT_TRUE(t.start(c.room));
        rocket_room* rocket = t->first<rocket_room>();
        baby* b = t->first<baby>();
        rocket->user_event(exits::rocket_ev_launch);

        t->run_frames(60);
        EXPECT_EQ(t->count<rocket_room_door>(), 0);
        t->run_frames(60);
        EXPECT_TRUE(rocket->shaking);
        EXPECT_EQ(t->count<rocket_room_fire>(), 1);
        // Frame 179 after the launch: the rocket shakes and burns but has not left its place.
        t->run_frames(59);
        EXPECT_DOUBLE_EQ(rocket->y, 200);
        t->run_frames(2); // lifting off at frame 180
        EXPECT_LT(rocket->y, 200);
        // The placed distance, 340 - 200, must hold while both move.
        EXPECT_DOUBLE_EQ(b->y - rocket->y, 140); // the sibling rides along

        // Out of sight (its top 64 px below the view's top edge is gone) the level counts as cleared.
        long frames = 0;
        // The limit of 600 frames ends the loop if the rocket never clears the view; the checks
        // below then fail instead of the test hanging.
        while (global.highest_level == 20 && frames++ < 600)
            t->frame();
        EXPECT_LT(rocket->y, global.cameray - rocket->sprite_height() + 64);
        EXPECT_EQ(global.highest_level, c.counted);
        // Counted from the frame that raised the level: the cover starts 108 frames later and the
        // room has changed 108 after that, the same spacing as in the scripted exits.
        t->run_frames(107);
        EXPECT_EQ(t->count<transition_1_out>(), 0);
        t->frame();
        EXPECT_GT(t->count<transition_1_out>(), 0);
        t->run_frames(108);
        EXPECT_EQ(t->room_name(), c.next);
    }
}
