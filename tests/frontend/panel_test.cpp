// The level-select panel: navigation and its frontier, the direction repeat, world switches, the start,
// Home and the toggles, the total time, and the tiles' art and badges.
#include "front_fixture.h"
#include "frontend/light_frame.h"
#include "shared/console_modes.h"
#include "shell/transitions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the level-select panel with keys, touches and frames, then checks the selection, the
// shared globals, the sprites and the room it leads to. Most tests build a Map, whose constructor
// fills the globals first and enters the map room last, because the tiles, arrows and first
// selection already reflect that state on entry. They then call ready() to run out the entry
// phase, place the selection with select(), and act with step() or tap(). Timings are counted in
// frames from the press, so frames spent by helpers are subtracted from later expectations. The
// total-time and prompt tests call the panel's free functions without a room.
struct Map : fronttest::World {
    light_frame* panel = nullptr;
    // `progress` sets the shared state the map is entered with.
    explicit Map(const std::string& room = "MapGarden", bool mobile = false,
                 const std::function<void()>& progress = nullptr) {
        global.mobile = mobile;
        global.console_mode = mobile ? console_phone : console_store;
        global.keyboard_mode = true;
        // Runs after the mode defaults, so a callback may replace them, and before start(), so the
        // map is built from the progress it sets. Moving it below start() would break tests that
        // read the tiles straight after construction.
        if (progress) progress();
        // The levels a start may enter, as empty rooms.
        for (int n = 1; n <= 50; ++n) {
            // Starting a tile changes to the room named after its level, so the destination has to
            // be registered. Empty layers are enough because the tests read only the room's name
            // and the frame it is entered.
            const std::string name = "Level" + std::to_string(n);
            w->rooms().add_json(name, R"({"name":")" + name + R"(","width":960,"height":540,"layers":[]})");
        }
        // Non-fatal checks, because GoogleTest's ASSERT macros cannot be used in a constructor. A
        // failed start is reported here and construction goes on.
        EXPECT_TRUE(start(room));
        panel = w->first<light_frame>();
        EXPECT_NE(panel, nullptr);
    }
    // During these first 48 frames a direction key does nothing and the desktop badges stay
    // hidden, while Enter is already accepted. Tests of navigation or badges therefore wait here
    // first.
    void ready() { frames(48); }
    // Returns a borrowed pointer; the list keeps ownership. Pass a tile index from 0 to 9, not
    // list_selected after a world switch, since that can be 10.
    level_button* tile(int i) { return panel->button_list[static_cast<std::size_t>(i)].get(); }
    // Selects a tile directly, as the entry would.
    void select(int i) {
        // This write goes round the input, the step lock and the frontier, so the caller must pick
        // an index that its highest_level really opens.
        panel->list_selected = i;
        panel->refresh_selection();
    }
    void step(rt::Key k) {
        tap(k);
        frames(7); // past the 6-frame step lock
    }
};

// Any letter other than L, R or U gives Down, so a mistyped direction in a case table would be
// tested as Down rather than rejected.
rt::Key key_of(char d) {
    switch (d) {
    case 'L':
        return rt::Key::Left;
    case 'R':
        return rt::Key::Right;
    case 'U':
        return rt::Key::Up;
    default:
        return rt::Key::Down;
    }
}

} // namespace

TEST(Panel, NavigationFollowsThePathAndItsShortcuts) {
    // With every level of the world open: from each tile, where each direction leads (-1: nowhere).
    struct Case {
        int from;
        char dir;
        // A direction that leads nowhere is written with `to` equal to `from`; the table holds no
        // -1.
        int to;
    };
    // Up and Down move only between tiles 1 and 2, 4 and 5, and 7 and 8. The path bends both ways:
    // Up goes forward from 4 to 5, while Down goes forward from 7 to 8. All twenty Up and Down
    // pairs are listed. Left from 0 and Right from 9 are left out because they concern the
    // neighbouring worlds, which have their own test.
    const Case cases[] = {{0, 'R', 1}, {1, 'R', 2}, {1, 'D', 2}, {2, 'U', 1}, {2, 'L', 1}, {3, 'L', 2},
                          {4, 'U', 5}, {5, 'D', 4}, {5, 'R', 6}, {7, 'D', 8}, {8, 'U', 7}, {9, 'L', 8},
                          {0, 'U', 0}, {1, 'U', 1}, {3, 'U', 3}, {5, 'U', 5}, {6, 'U', 6}, {7, 'U', 7},
                          {9, 'U', 9}, {0, 'D', 0}, {2, 'D', 2}, {3, 'D', 3}, {4, 'D', 4}, {6, 'D', 6},
                          {8, 'D', 8}, {9, 'D', 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + c.dir);
        // A new map for each case keeps the step lock and selection of one case from reaching the
        // next. With highest_level at 50 the frontier refuses nothing, so only the path decides.
        Map m("MapYard", false, [] { global.highest_level = 50; });
        m.ready();
        m.select(c.from);
        m.step(key_of(c.dir));
        EXPECT_EQ(m.panel->list_selected, c.to);
        // Tile 0 of the Yard is level 11, so the case {9, 'L', 8} must end on level 19.
        EXPECT_EQ(m.panel->level_number, 11 + c.to);
        // A plain step, or one that leads nowhere, must not lock the panel as a start or a world
        // switch does.
        EXPECT_FALSE(m.panel->button_pressed);
    }
}

TEST(Panel, NoStepLeavesTheFrontierSoALockedTileIsNeverSelected) {
    struct Case {
        double highest;
        int from;
        char dir;
        int to;
    };
    // Level s + i is tile i of MapGarden; the frontier is the tile of highest_level + 1.
    const Case cases[] = {{0, 0, 'R', 0}, {0, 0, 'D', 0}, {1, 1, 'R', 1}, {1, 1, 'D', 1}, {3, 3, 'R', 3},
                          {4, 4, 'U', 4}, {4, 4, 'L', 3}, {7, 7, 'D', 7}, {7, 7, 'R', 7}, {5, 5, 'D', 4},
                          {9, 9, 'R', 9}, {2, 1, 'R', 2}, {2, 2, 'R', 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.highest) + " " + std::to_string(c.from) + c.dir);
        Map m("MapGarden", false, [&] { global.highest_level = c.highest; });
        m.ready();
        m.select(c.from);
        m.step(key_of(c.dir));
        EXPECT_EQ(m.panel->list_selected, c.to);
        EXPECT_LE(m.panel->level_number, global.highest_level + 1);
    }
}

TEST(Panel, AHeldDirectionStepsAtThePressThenByTheRepeatCounter) {
    Map m("MapGarden", false, [] { global.highest_level = 50; });
    m.ready();
    m.select(0);
    // The key is pressed once and not released, so each later move comes from the repeat and not
    // from a new press.
    m->input().key_down(rt::Key::Right);
    std::vector<int> steps; // frames (from the press) at which the selection moved
    int last = m.panel->list_selected;
    // Stops on reaching tile 9, because with the next world open a further Right would leave the
    // map. The 200 frames bound a selection that stops moving.
    for (int f = 0; f < 200 && m.panel->list_selected < 9; ++f) {
        m->frame();
        if (m.panel->list_selected != last) steps.push_back(f);
        last = m.panel->list_selected;
    }
    // The rule: a step at the press; held, the counter rises by one a frame from the step that reset it,
    // and the frame it has reached the repeat count steps again and resets it.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], 0);
    // Writing N for repeat_after, the steps fall at frames 0, N, 2N+1, 3N+2 and so on: the first
    // gap is one frame shorter than the rest. The ninth step, onto tile 9, comes at 8N+7, so the
    // 200-frame limit leaves room for N up to 24.
    EXPECT_EQ(steps[1] - steps[0], panel::repeat_after);
    for (std::size_t i = 2; i < steps.size(); ++i)
        EXPECT_EQ(steps[i] - steps[i - 1], panel::repeat_after + 1) << i;
    EXPECT_EQ(m.panel->list_selected, 9);
}

TEST(Panel, WorldArrowsAndSwitchesFollowTheOpenLevels) {
    {
        // Level 10, on tile 9, is open but not cleared. The Yard opens only once level 10 is
        // cleared, which is why the next block differs by one in highest_level.
        Map m("MapGarden", false, [] { global.highest_level = 9; });
        EXPECT_EQ(m->count<next_arrow>(), 0);
        EXPECT_EQ(m->count<prev_arrow>(), 0);
        m.ready();
        m.select(9);
        m.step(rt::Key::Right); // tile 9 is the frontier
        EXPECT_EQ(m.panel->list_selected, 9);
        m.select(0);
        m.step(rt::Key::Left); // no world before the Garden
        EXPECT_EQ(m.panel->list_selected, 0);
        // -1 means the room was not left within the limit, so neither refused key has started a
        // delayed switch.
        EXPECT_EQ(m.frames_until_room_leaves("MapGarden", 100), -1);
    }
    {
        Map m("MapGarden", false, [] { global.highest_level = 10; });
        EXPECT_EQ(m->count<next_arrow>(), 1);
        m.ready();
        m.select(9);
        // tap() and not step(), since the seven extra frames of step() would shift the counts
        // below.
        m.tap(rt::Key::Right);
        EXPECT_TRUE(m.panel->button_pressed);
        EXPECT_FALSE(m.panel->can_move);
        // 10 is one past the last tile: a switch by key moves the index off the list, and the
        // locked panel keeps it there until the room changes.
        EXPECT_EQ(m.panel->list_selected, 10);
        m.frames(29);
        EXPECT_FALSE(global.wipe_in_right);
        m.frames(1);
        EXPECT_TRUE(global.wipe_in_right);
        EXPECT_TRUE(global.overworld_entered_left);
        // The wipe begins 30 frames after the press and the room changes 42 frames later, 72 in
        // all. The way back is checked against the same 72.
        EXPECT_EQ(m.frames_until_room_leaves("MapGarden", 100), 42);
        EXPECT_EQ(m->room_name(), "MapYard");
        // The new map selects its first tile, slides its camera in and answers the wipe.
        light_frame* next = m->first<light_frame>();
        EXPECT_EQ(next->list_selected, 0);
        // The flag was set in the old room and has to be cleared on arrival, or the next map
        // entered would take it for a new switch.
        EXPECT_FALSE(global.overworld_entered_left);
        EXPECT_EQ(m->first<overworld_k3>()->trans_in_type, 1);
        m.step(rt::Key::Left); // not ready: nothing
        m.frames(48);
        m.step(rt::Key::Left); // back off tile 0
        // step() has already run 7 frames after its tap, which leaves 65 of the 72.
        EXPECT_EQ(m.frames_until_room_leaves("MapYard", 100), 72 - 7);
        EXPECT_EQ(m->room_name(), "MapGarden");
        // Going back lands on the tile next to the border just crossed, 9 here, where going
        // forward lands on 0. The camera slide type differs in the same way, 2 against 1.
        EXPECT_EQ(m->first<light_frame>()->list_selected, 9);
        EXPECT_EQ(m->first<overworld_k3>()->trans_in_type, 2);
    }
    {
        // The Pit is the last world, so tile 9 is level 50 and there is nothing to switch to even
        // with every level open.
        Map m("MapPit", false, [] {
            global.highest_level = 50;
            global.last_stage_played = 50;
        });
        EXPECT_EQ(m->count<next_arrow>(), 0);
        EXPECT_EQ(m.panel->list_selected, 9) << "after the ending, the last level is selected";
        m.ready();
        m.step(rt::Key::Right);
        EXPECT_FALSE(m.panel->button_pressed);
        EXPECT_EQ(m.panel->list_selected, 9);
    }
}

TEST(Panel, EnterWithinTheFirstFortyEightFramesStartsTheTileSelectedOnEntry) {
    Map m("MapGarden", false, [] {
        global.highest_level = 5;
        global.last_stage_played = 4;
    });
    // Three frames is well inside the 48 in which directions are ignored, so the tile started is
    // the one chosen on entry: last_stage_played 4 gives tile 3.
    m.frames(3);
    m.tap(rt::Key::Enter);
    EXPECT_TRUE(m.panel->hide_text);
    EXPECT_TRUE(m->first<overworld_k3>()->hide_text);
    EXPECT_EQ(m.tile(3)->art(), "pressed");
    m.frames(11);
    EXPECT_EQ(m->count<transition_1_out>(), 0);
    m.frames(1);
    EXPECT_GT(m->count<transition_1_out>(), 0) << "the cover 12 frames after the press";
    // Twelve frames have run since the press, so the room changes at 84, the same total the touch
    // and Home tests expect.
    EXPECT_EQ(m.frames_until_room_leaves("MapGarden", 200), 72);
    EXPECT_EQ(m->room_name(), "Level4");
}

TEST(Panel, TheFirstChoiceOfAFrameIsTheOnlyOne) {
    struct Case {
        rt::Key second;
        const char* room;
    };
    for (const Case c :
         {Case{rt::Key::Escape, "Level1"}, Case{rt::Key::T, "Level1"}, Case{rt::Key::P, "Level1"}}) {
        Map m("MapGarden", false, [] {
            // Both toggles are made available here; otherwise P and T would be refused for being
            // locked and the test would not show that Enter came first.
            global.highest_level = 50;
            global.possum_mode_unlocked = true;
        });
        m.ready();
        m.select(0);
        // Both keys go down before a single frame runs, so the panel sees them together. Two calls
        // of tap() would put them in different frames.
        m->input().key_down(rt::Key::Enter);
        m->input().key_down(c.second);
        m->frame();
        EXPECT_FALSE(global.timer_mode);
        EXPECT_FALSE(global.possum_mode);
        // A toggle ends its lock after 12 frames, so 13 reaches past the point where one wrongly
        // accepted would have released button_pressed.
        m.frames(13);
        EXPECT_TRUE(m.panel->button_pressed) << "a toggle's end must not reopen input during the cover";
        EXPECT_EQ(m.frames_until_room_leaves("MapGarden", 200), 84 - 13);
        EXPECT_EQ(m->room_name(), c.room);
    }
    // Home and a toggle together: Home alone.
    Map m("MapGarden", false, [] { global.highest_level = 50; });
    m.ready();
    m->input().key_down(rt::Key::Escape);
    m->input().key_down(rt::Key::T);
    m->frame();
    EXPECT_FALSE(global.timer_mode);
    EXPECT_EQ(m.frames_until_room_leaves("MapGarden", 200), 84);
    EXPECT_EQ(m->room_name(), "K4Title");
}

// Every world map has the rain and smoke of hard mode: shown only in hard mode, each a layer with art.
TEST(Panel, EveryMapShowsItsRainAndSmokeInHardModeOnly) {
    for (const char* room : {"MapGarden", "MapYard", "MapFactory", "MapSky", "MapPit"}) {
        for (const bool hard : {false, true}) {
            SCOPED_TRACE(std::string(room) + (hard ? " hard" : ""));
            // The layers must exist with real art in both modes, and only their visibility may
            // change. An absent layer ends the test at the ASSERT, before the pointer is used.
            Map m(room, false, [hard] { global.hard_mode = hard; });
            for (const char* name : {"Rain1", "Rain2", "Smoke1", "Smoke2"}) {
                const rt::Layer* layer = m->layer(name);
                ASSERT_NE(layer, nullptr) << name;
                EXPECT_EQ(layer->visible(), hard) << name;
                EXPECT_NE(layer->sprite, rt::no_sprite) << name;
                EXPECT_FALSE(rt::sprites().get(layer->sprite).placeholder) << name;
            }
        }
    }
}

TEST(Panel, PossumAndTimerTogglesClearEachOtherAndHardMode) {
    Map m("MapGarden", false, [] {
        global.highest_level = 50;
        global.possum_mode_unlocked = true;
        // Timer and hard mode both start on, so a single press of P has to clear the two of them,
        // and the theme and weather must follow at once.
        global.timer_mode = true;
        global.hard_mode = true;
    });
    m.ready();
    const int saves = m.saves_written();
    m.tap(rt::Key::P);
    EXPECT_TRUE(global.possum_mode);
    EXPECT_FALSE(global.timer_mode);
    EXPECT_FALSE(global.hard_mode);
    EXPECT_EQ(m.gain("hard_theme"), 0);
    EXPECT_EQ(m.gain("k3_overworld_theme"), 1);
    EXPECT_FALSE(m->layer("Rain1")->visible());
    EXPECT_FALSE(m->layer("Smoke2")->visible());
    EXPECT_NEAR(m.panel->camera->shakeValue, 1.1, 1e-9); // 1.2, less one frame's decay
    m.tap(rt::Key::T);                                   // within the 12-frame choice: ignored
    EXPECT_FALSE(global.timer_mode);
    m.frames(6);
    // The wait is longer than the 5 frames in which the timer toggle below writes its save, so a
    // possum save on the same delay would have shown up by now.
    EXPECT_EQ(m.saves_written(), saves) << "the possum toggle is not saved";
    m.frames(6);
    // More than 12 frames have passed since P, so the same key that was ignored above is now
    // taken.
    m.tap(rt::Key::T);
    EXPECT_TRUE(global.timer_mode);
    EXPECT_FALSE(global.possum_mode);
    m.frames(5);
    // Exactly one more than the count taken before the first P, so the possum toggle has still
    // added nothing.
    EXPECT_EQ(m.saves_written(), saves + 1);
    m.frames(8);
    m.tap(rt::Key::P);
    EXPECT_TRUE(global.possum_mode);
    EXPECT_FALSE(global.timer_mode);
}

TEST(Panel, PAndTDoNothingWhileLockedOrBelowLevelFifty) {
    Map m("MapGarden", false, [] {
        global.highest_level = 49;
        global.possum_mode_unlocked = false;
    });
    m.ready();
    m.tap(rt::Key::P);
    m.tap(rt::Key::T);
    EXPECT_FALSE(global.possum_mode);
    EXPECT_FALSE(global.timer_mode);
    // A refused key must leave the panel unlocked, or it would block the next choice for no
    // visible reason.
    EXPECT_FALSE(m.panel->button_pressed);
}

TEST(Panel, TheTotalTimeAddsEveryBestTime) {
    // Entries read minutes:seconds:hundredths and the total puts hours in front. Fifty times 10
    // minutes is 500 minutes, or 8 hours 20.
    EXPECT_EQ(panel::total_time_of(std::vector<std::string>(50, "10:00:00")), "08:20:00:00"); // a fresh save
    std::vector<std::string> t(50, "00:00:00");
    EXPECT_EQ(panel::total_time_of(t), "00:00:00:00");
    t[0] = "01:02:03";
    t[1] = "00:59:99";
    // 62.03 s and 59.99 s make 122.02 s, which carries both from hundredths into seconds and from
    // seconds into minutes.
    EXPECT_EQ(panel::total_time_of(t), "00:02:02:02");
    t[2] = "junk";
    t[3] = "1:2";
    t[4] = "::";
    EXPECT_EQ(panel::total_time_of(t), "00:02:02:02")
        << "entries that are not three numbers count for nothing";
    std::vector<std::string> long_run(50, "59:59:99");
    // 3599.99 s times 50 is 179999.5 s, half a second short of 50 hours, so every field is tested
    // at its carry.
    EXPECT_EQ(panel::total_time_of(long_run), "49:59:59:50");
}

TEST(Panel, TilesShowTheirLevelAndBadges) {
    {
        Map m("MapGarden", /*mobile=*/true); // a fresh save
        EXPECT_EQ(m.tile(0)->art(), "plain");
        for (int i = 1; i < 10; ++i)
            EXPECT_EQ(m.tile(i)->art(), "locked") << i;
        EXPECT_EQ(m->count<mob_completed_badge>(), 0);
        EXPECT_EQ(m->count<mob_star_badge_empty>(), 0) << "level 1 has no star";
        EXPECT_EQ(m->count<timer_wrap>(), 10);
        EXPECT_EQ(m->first<timer_wrap>()->time, "10:00:00");
    }
    {
        Map m("MapGarden", true, [] { global.highest_level = 2; });
        EXPECT_EQ(m->count<mob_completed_badge>(), 2);
        ASSERT_EQ(m->count<mob_star_badge_empty>(), 1);
        // Two cleared levels give two completed badges but a single empty star, which stands 12 to
        // the left of tile 2, level 3. Level 2, cleared without a star, shows none.
        EXPECT_NEAR(m->first<mob_star_badge_empty>()->x, m.tile(2)->x - 12, 1e-9)
            << "the first uncleared level";
    }
    {
        Map m("MapYard", true, [] {
            global.highest_level = 12;
            global.stars_list = {11};
        });
        // Level 11 is tile 0 of the Yard; the boss tile checked next is the tenth, level 20.
        EXPECT_EQ(m->count<mob_star_badge>(), 1);
        EXPECT_TRUE(m.tile(9)->boss_level);
        EXPECT_FALSE(m.tile(8)->boss_level);
        EXPECT_EQ(m.tile(1)->art(), "plain") << "the phone shows no selection without a pad";
    }
    {
        Map m("MapYard", false, [] {
            global.highest_level = 12;
            global.last_stage_played = 12;
        });
        // The same tile that is plain on the phone above is highlighted on the desktop, where
        // entry selects the level last played.
        EXPECT_EQ(m.tile(1)->art(), "highlighted");
        EXPECT_EQ(m.panel->level_number, 12);
    }
}

TEST(Panel, DesktopBadgesStandBesideTheLevelTextOfAClearedLevel) {
    Map m("MapGarden", false, [] {
        global.highest_level = 5;
        global.last_stage_played = 3;
        global.stars_list = {3};
        global.hard_list = {3};
    });
    m.frames(2);
    // -200 is the parked position of a badge that is not shown. The checks below read it to tell
    // hidden from visible.
    EXPECT_EQ(m.panel->badge_completed->xpos, -200) << "hidden until the panel is ready";
    m.ready();
    EXPECT_GT(m.panel->badge_completed->xpos, 0);
    EXPECT_EQ(rt::sprites().get(m.panel->badge_completed->sprite_index).name, "completed_badge_hard");
    EXPECT_EQ(rt::sprites().get(m.panel->badge_star->sprite_index).name, "star_badge");
    m.select(0); // level 1 has no star
    // The badges are placed during a frame, so one must run after select() before their positions
    // can be read.
    m.frames(1);
    EXPECT_EQ(m.panel->badge_star->xpos, -200);
    // Level 6 is the frontier: open and selectable, yet without a completed badge because
    // highest_level is 5.
    m.select(5); // level 6: not cleared
    m.frames(1);
    EXPECT_EQ(m.panel->badge_completed->xpos, -200);
}

TEST(Panel, PromptsFollowThePlatformMode) {
    struct Case {
        int mode;
        bool keyboard;
        const char* start;
        const char* possum_off;
        const char* timer_on;
    };
    // keyboard_mode is varied only for mode 4, where false gives the same glyphs as mode 0. Mode
    // 20 shares the glyphs of mode 2.
    const Case cases[] = {{0, false, "{ START", "] KIBBET MODE: OFF", "} TIMER: ON"},
                          {1, false, "` START", "~ KIBBET MODE: OFF", "= TIMER: ON"},
                          {2, false, "( START", "* KIBBET MODE: OFF", "& TIMER: ON"},
                          {4, true, "$ START", "^ KIBBET MODE: OFF", "+ TIMER: ON"},
                          {4, false, "{ START", "] KIBBET MODE: OFF", "} TIMER: ON"},
                          {20, false, "( START", "* KIBBET MODE: OFF", "& TIMER: ON"}};
    for (const Case& c : cases) {
        global.console_mode = c.mode;
        global.keyboard_mode = c.keyboard;
        const panel::Prompts p = panel::prompts();
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.possum_off, c.possum_off);
        EXPECT_EQ(p.timer_on, c.timer_on);
    }
    EXPECT_EQ(panel::level_text(10), "PROF. CHEDDAR");
    EXPECT_EQ(panel::level_text(50), "DUKE CURRY");
    EXPECT_EQ(panel::level_text(7), "LEVEL 7");
}

TEST(Panel, OnThePhoneATouchedOpenTileStartsALockedOneIsIgnoredAndTheWorldButtonsSwitch) {
    {
        Map m("MapGarden", true, [] { global.highest_level = 2; });
        m.ready();
        m.touch(*m.tile(5)); // locked
        EXPECT_FALSE(m.panel->button_pressed);
        // Tile 2 is level 3, the frontier, so the touch both selects and starts it. The 84 frames
        // match a start by Enter.
        m.touch(*m.tile(2));
        EXPECT_TRUE(m.panel->button_pressed);
        EXPECT_EQ(m.panel->level_number, 3);
        EXPECT_EQ(m.frames_until_room_leaves("MapGarden", 200), 84);
        EXPECT_EQ(m->room_name(), "Level3");
    }
    {
        // Level 25 lies beyond the Yard's 11 to 20, so the worlds on both sides are open and both
        // buttons exist.
        Map m("MapYard", true, [] { global.highest_level = 25; });
        m.frames(2);
        ASSERT_TRUE(m.panel->button_next);
        ASSERT_TRUE(m.panel->button_prev);
        const int selected = m.panel->list_selected;
        // Drops the sounds recorded so far, so the click found below can only come from the touch.
        m->audio().clear_calls();
        m.touch(*m.panel->button_prev.get());
        EXPECT_TRUE(m.played("ui_click"));
        EXPECT_EQ(m.panel->list_selected, selected) << "a touched switch keeps the selection";
        EXPECT_EQ(rt::sprites().get(m.panel->button_prev->sprite_index).name, "map_prev_button_pressed");
        m.frames(5);
        EXPECT_TRUE(m.panel->moving_2);
        EXPECT_EQ(m.frames_until_room_leaves("MapYard", 100), 72 - 5);
        EXPECT_EQ(m->room_name(), "MapGarden");
    }
}
