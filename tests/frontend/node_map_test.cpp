// The first game's node maps: the walk from level node to level node (keys step to the next level node,
// the held stick runs on), the refusals at the frontier and at the ends of the whole chain, the timing of
// a straight segment, the map switches with their walk-ins, the start and back, and the toggles.
#include "front_fixture.h"
#include "frontend/node_map.h"
#include "shared/console_modes.h"

#include <gtest/gtest.h>

namespace {

struct NodeMap : fronttest::World {
    okibbet* k = nullptr;
    explicit NodeMap(const std::string& room, double highest, double last = 0,
                     int console_mode = console_store) {
        global.mobile = false;
        global.console_mode = console_mode;
        global.highest_level = highest;
        global.last_stage_played = last;
        w->input().pad_connect(0);
        EXPECT_TRUE(start(room));
        k = w->first<okibbet>();
        EXPECT_NE(k, nullptr);
    }
    // The level of the node the walker stands on (0 while walking or on a plain node).
    int standing_level() { return k->on_level_node && k->current_node ? int(k->current_node->level) : 0; }
    // Steps until the walker stands on a level node again (at most `limit` frames); the frames it took.
    int frames_until_standing(int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            w->frame();
            if (standing_level() != 0) return i;
        }
        return -1;
    }
    void press_towards(const std::string& d) {
        tap(d == "Up"     ? rt::Key::Up
            : d == "Down" ? rt::Key::Down
            : d == "Left" ? rt::Key::Left
                          : rt::Key::Right);
    }
    // Waits out the first 54 frames, then walks one step forward (or backward) by its key.
    void walk(bool forward) { press_towards(forward ? k->forward_direction : k->back_direction); }
};

} // namespace

TEST(NodeMap, KeysWalkFromLevelNodeToLevelNodeUpToTheFrontier) {
    NodeMap m("MapForest", 3);
    m.frames(54);
    ASSERT_EQ(m.standing_level(), 1);
    for (int level = 2; level <= 4; ++level) {
        m.walk(true);
        EXPECT_GT(m.frames_until_standing(), 0);
        EXPECT_EQ(m.standing_level(), level);
    }
    // Level 4 is not cleared: forward is refused; backward still walks.
    m.walk(true);
    m.frames(40);
    EXPECT_EQ(m.standing_level(), 4);
    m.walk(false);
    m.frames_until_standing();
    EXPECT_EQ(m.standing_level(), 3);
}

TEST(NodeMap, NoWalkEitherWayFromLevelOneWithNothingCleared) {
    NodeMap m("MapForest", 0);
    m.frames(54);
    for (const char* d : {"Up", "Down", "Left", "Right"}) {
        m.press_towards(d);
        m.frames(10);
        EXPECT_EQ(m.standing_level(), 1) << d;
    }
}

TEST(NodeMap, AStraightSegmentOfFiveTilesTakesThirtyFrames) {
    NodeMap m("MapForest", 50);
    m.frames(54);
    // Level 1 (192, 352) to the corner (352, 352) is five tiles; the corner passes without a pause.
    m.walk(true);
    EXPECT_EQ(m.k->moving_forward, true);
    m.frames(29);
    EXPECT_LT(m.k->x, 352);
    m.frames(1);
    EXPECT_EQ(m.k->x, 352);
    // Then four tiles up to level 2, 24 frames more.
    EXPECT_EQ(m.frames_until_standing(), 24);
    EXPECT_EQ(m.standing_level(), 2);
}

TEST(NodeMap, TheHeldStickRunsOnFromLevelNodeToLevelNode) {
    NodeMap m("MapForest", 50);
    m.frames(54);
    m->input().pad_set_axis(0, rt::PadAxis::LeftH, 1);
    m->input().pad_set_axis(0, rt::PadAxis::LeftV, -1);
    m.frames(200);
    EXPECT_GE(int(m.k->current_node->level), 3);
}

TEST(NodeMap, WalkingOffTheRightEndEntersTheNextMapWhereTheWalkerWalksInToItsFirstLevel) {
    NodeMap m("MapForest", 10, 10);
    m.frames(54);
    ASSERT_EQ(m.standing_level(), 10);
    m.walk(true);
    const int frames = m.frames_until_room_leaves("MapForest");
    EXPECT_EQ(m->room_name(), "MapBeach");
    EXPECT_GT(frames, 42);
    EXPECT_TRUE(global.map_enter_left || m->first<okibbet>()->at_start_pos);
    m.k = m->first<okibbet>();
    m.frames(23);
    EXPECT_EQ(m.k->x, 64); // at the left end until frame 24
    EXPECT_GT(m.frames_until_standing(), 0);
    EXPECT_EQ(m.standing_level(), 11);
}

TEST(NodeMap, WalkingBackFromLevelElevenLeadsToTheRightEndOfTheForestAndBackToLevelTen) {
    NodeMap m("MapBeach", 11, 11);
    m.frames(54);
    ASSERT_EQ(m.standing_level(), 11);
    m.walk(false);
    m.frames_until_room_leaves("MapBeach");
    ASSERT_EQ(m->room_name(), "MapForest");
    m.k = m->first<okibbet>();
    EXPECT_GE(m.k->x, m->room_width());
    m.frames(23);
    EXPECT_GE(m.k->x, m->room_width());
    EXPECT_GT(m.frames_until_standing(), 0);
    EXPECT_EQ(m.standing_level(), 10);
    EXPECT_FALSE(global.map_enter_right);
}

TEST(NodeMap, LevelFiftyNeverLeadsOn) {
    NodeMap m("MapCastle", 50, 50);
    m.frames(54);
    ASSERT_EQ(m.standing_level(), 50);
    m.walk(true);
    m.frames(30);
    EXPECT_EQ(m.standing_level(), 50);
}

TEST(NodeMap, AStartPressedWithADirectionStartsTheLevelStoodOn) {
    NodeMap m("MapForest", 50, 5);
    m.frames(54);
    ASSERT_EQ(m.standing_level(), 5);
    m->input().key_down(rt::Key::Enter);
    m->input().key_down(rt::Key::Left);
    m.frames(1);
    m->input().key_up(rt::Key::Enter);
    m->input().key_up(rt::Key::Left);
    EXPECT_TRUE(m.k->hide_text);
    EXPECT_EQ(m.frames_until_room_leaves("MapForest"), 84); // 84 frames after the press
    EXPECT_EQ(m->room_name(), "Level5");
}

TEST(NodeMap, EscapeGoesBackToTheFirstGamesTitle) {
    NodeMap m("MapSnow", 25, 25);
    m.frames(54);
    m.tap(rt::Key::Escape);
    m.frames_until_room_leaves("MapSnow");
    EXPECT_EQ(m->room_name(), "K1Title");
}

TEST(NodeMap, ThePossumToggleFacesTheFigureLeftAndGivesInputBackAfterEighteenFrames) {
    NodeMap m("MapForest", 5, 3);
    global.possum_mode_unlocked = true;
    m.frames(54);
    m.tap(rt::Key::P);
    EXPECT_TRUE(m.k->button_pressed);
    EXPECT_TRUE(m.k->sprite->flash_white);
    m.frames(11);
    EXPECT_FALSE(global.possum_mode);
    m.frames(1);
    EXPECT_TRUE(global.possum_mode);
    EXPECT_FALSE(m.k->sprite->flash_white);
    EXPECT_EQ(m.k->sprite->sprite_index, m.k->left_sprite);
    m.frames(5);
    EXPECT_TRUE(m.k->button_pressed);
    m.frames(1);
    EXPECT_FALSE(m.k->button_pressed);
}

TEST(NodeMap, TheLeftShoulderTogglesHardModeOnXboxOnly) {
    {
        NodeMap m("MapForest", 5, 3, console_xbox);
        m.frames(54);
        m.tap_pad(0, rt::PadButton::ShoulderL);
        EXPECT_TRUE(global.hard_mode);
        EXPECT_EQ(m.gain("hard_theme"), 1);
        EXPECT_EQ(m.gain("k1_overworld_theme"), 0);
        global.hard_mode = false;
    }
    NodeMap m("MapForest", 5, 3, console_store);
    m.frames(54);
    m.tap_pad(0, rt::PadButton::ShoulderL);
    EXPECT_FALSE(global.hard_mode);
}

TEST(NodeMap, LevelNodesBeyondTheFrontierAreClosedAndTheFrontierIsOpen) {
    NodeMap m("MapBeach", 13);
    const rt::SpriteId open = rt::sprites().find("olnode_white"),
                       closed = rt::sprites().find("olnode_white_closed");
    for (olnode* n : m->all<olnode>())
        EXPECT_EQ(n->sprite_index, n->level > 14 ? closed : open) << n->level;
}

TEST(NodeMap, TheTotalOfFiftyDefaultBestTimes) {
    NodeMap m("MapForest", 0);
    EXPECT_EQ(m.k->total_time_string, "08:20:00:00");
}

TEST(NodeMap, TheWalkCrossesAllFiveMapsForwardAndBack) {
    const char* rooms[] = {"MapForest", "MapBeach", "MapSnow", "MapCave", "MapCastle"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rooms[i]);
        const int last = (i + 1) * 10;
        NodeMap m(rooms[i], 50, last);
        m.frames(54);
        ASSERT_EQ(m.standing_level(), last);
        m.walk(true);
        m.frames_until_room_leaves(rooms[i]);
        ASSERT_EQ(m->room_name(), rooms[i + 1]);
        m.k = m->first<okibbet>();
        m.frames_until_standing();
        EXPECT_EQ(m.standing_level(), last + 1);
        // And back: off the left end into the map before, where the walk-in ends on its last level.
        m.frames(54);
        m.walk(false);
        m.frames_until_room_leaves(rooms[i + 1]);
        ASSERT_EQ(m->room_name(), rooms[i]);
        m.k = m->first<okibbet>();
        m.frames_until_standing();
        EXPECT_EQ(m.standing_level(), last);
    }
}

TEST(NodeMap, InPossumModeTheWalkerIsThePossumAndTheFireBurnsInHardMode) {
    NodeMap p("MapForest", 5, 3);
    EXPECT_EQ(p->count<opossum_sprite>(), 0);
    // Entered again with both modes on.
    global.possum_mode = true;
    global.hard_mode = true;
    p.start("MapForest");
    p.frames(1);
    EXPECT_EQ(p->count<opossum_sprite>(), 1);
    EXPECT_TRUE(p->layer("Rain1")->data.visible);
    for (ofire* f : p->all<ofire>())
        EXPECT_EQ(f->sprite_index, rt::sprites().find("ofire"));
}
