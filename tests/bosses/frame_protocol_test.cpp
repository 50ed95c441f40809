// The boss frame on a fixture boss: the entry and the one talk per visit (this game's bosses' words from
// their files), the start 12 steps after the close, hits with their flash, hard-mode health, the walker's
// fall through a hole of a 1-px window and its hurt landing, defeat into a corpse that bursts into harmless
// gibs and leaves the key.
#include "frame_fixture.h"
#include "frame_fixture_spikes.h"

#include "bosses/boss_blank.h"
#include "bosses/boss_button.h"
#include "level/conversations.h"
#include "level/key.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "shared/button_block.h"
#include "shared/games.h"
#include "shared/hazards.h"
#include "shared/speed_units.h"
#include "shell/boot.h"
#include "shell/global.h"

#include <cmath>

namespace boss_test {
RT_TYPE(frame_fixture_boss, boss_frame) {
    t.sprite("frame_fixture_boss");
    t.collides("hazards");
}
RT_TYPE(frame_fixture_gib, boss_gib) {
    t.sprite("frame_fixture_gib");
}
RT_TYPE(frame_fixture_corpse, k4_boss_corpse) {
    t.sprite("frame_fixture_boss");
}
RT_TYPE(frame_fixture_spikes, hazards) {
    t.sprite("frame_fixture_spikes");
}
} // namespace boss_test

namespace {
const kibbet_contact contact_fixture_boss =
    kibbet_contact::with<boss_test::frame_fixture_boss>(&boss_frame::touch_hero);
} // namespace

void boss_test::frame_fixture_boss::on_collision(rt::Entity& other) {
    if (other.is<hazards>()) take_hit();
}

void boss_test::frame_fixture_boss::defeat() {
    dead = true;
    hspeed = 0;
    sink_boss_buttons();
    rt::world().create<frame_fixture_corpse>(x, y, depth);
    destroy();
}

namespace {

using namespace boss_test;

constexpr double floor_top = 8 * 32; // rows 8 and 9 are the floor

std::vector<std::string> arena_rows() {
    return test::floor_rows(30, 10, 2);
}

class FrameTest : public BossTest {};

// The hero arrives, the boss waits 42 steps, talks once; the close starts the fight 12 steps later.
TEST_F(FrameTest, TalksOncePerVisitAndStartsTwelveStepsAfterTheClose) {
    load("Level10", arena_rows());
    hero_at(200, floor_top);
    auto* boss = boss_at(600, floor_top);
    w->frame();
    ASSERT_TRUE(boss->has_entered);
    EXPECT_FALSE(global.dialog_box_open);
    const int waited = frames_until([&] { return global.dialog_box_open; }, 200);
    EXPECT_EQ(waited, 42);
    ASSERT_TRUE(global.dialog_box_open);
    auto* box = w->first<dialog_box>();
    EXPECT_EQ(box->dialog_text.rfind("Who goes there?|Me.", 0), 0u) << box->dialog_text;
    EXPECT_EQ(box->character_1, "kj");
    EXPECT_EQ(box->character_2, "k4_boss1");
    EXPECT_TRUE(boss->dialog_complete);

    const long closed = read_dialog();
    while (w->frame_number() < closed + 11)
        w->frame();
    EXPECT_FALSE(boss->go);
    w->frame();
    EXPECT_TRUE(boss->go);
    EXPECT_TRUE(global.boss_dialog_read[1]);
    EXPECT_EQ(looped("k4_boss_theme"), 1);
    frames(120);
    EXPECT_EQ(count<dialog_box>(), 0) << "one talk per visit";
}

// A retry in the same visit skips the talk: 42 + 12 steps after the entry the fight runs, no box opened.
TEST_F(FrameTest, ARetryWithTheFlagSetStartsWithoutTalking) {
    global.boss_dialog_read[1] = true;
    load("Level10", arena_rows());
    auto* boss = boss_at(600, floor_top);
    w->create_on_layer<kibbet>(200, floor_top - 29, "Instances");
    tap(rt::Key::Space);
    const int to_entry = frames_until([&] { return boss->has_entered; }, 200);
    ASSERT_LT(to_entry, 200);
    const int to_go = frames_until([&] { return boss->go; }, 200);
    EXPECT_EQ(to_go, 42 + 12);
    EXPECT_EQ(count<dialog_box>(), 0);
    EXPECT_FALSE(boss->dialog_complete);
}

// Who talks, by game and possum mode.
TEST_F(FrameTest, TheConversationFollowsTheGameAndPossumMode) {
    struct Case {
        BossGame game;
        int number;
        bool possum;
        std::string speaker_1, speaker_2, text; // empty text: no talk
    };
    const Case cases[] = {
        {BossGame::fourth, 1, false, "kj", "k4_boss1", "Who goes there?|Me."},
        {BossGame::fourth, 3, true, "kibbet", "k4_boss3", "Who goes there, old one?|Me."},
        {BossGame::first, 2, false, "kibbet", "boss2", "Who goes there?|Me."},
        {BossGame::first, 2, true, "baby6", "boss2", "Who goes there, old one?|Me."},
        {BossGame::second, 7, false, "kibbet", "boss7", "Who goes there?|Me."},
        {BossGame::second, 7, true, "", "", ""},
        {BossGame::third, 12, true, "", "", ""},
    };
    for (const Case& c : cases) {
        fresh();
        global.possum_mode = c.possum;
        next_settings.game = c.game;
        next_settings.number = c.number;
        load("Level10", arena_rows());
        hero_at(200, floor_top);
        auto* boss = boss_at(600, floor_top);
        const BossTalk t = boss->conversation();
        SCOPED_TRACE(c.speaker_2 + (c.possum ? " possum" : ""));
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.speaker_1, c.speaker_1);
        EXPECT_EQ(t.speaker_2, c.speaker_2);
        // A skipped talk goes straight to the fight.
        frames_until([&] { return boss->go || global.dialog_box_open; }, 200);
        EXPECT_EQ(global.dialog_box_open, !c.text.empty());
    }
}

// This game's bosses speak the blocks of their conversation files, with the speakers that the files name.
TEST_F(FrameTest, EachBossOfThisGameSpeaksItsConversationFile) {
    for (int number = 1; number <= 5; ++number)
        for (const bool possum : {false, true}) {
            fresh();
            global.possum_mode = possum;
            load("Level10", arena_rows());
            const std::string key = "k4_boss" + std::to_string(number);
            SCOPED_TRACE(key + (possum ? " possum" : ""));
            const rt::TypeInfo* type = rt::types().find(key);
            ASSERT_NE(type, nullptr);
            const auto* boss = w->create_on_layer(*type, 600, floor_top - 64, "Instances")->as<boss_frame>();
            ASSERT_NE(boss, nullptr);
            const BossTalk t = boss->conversation();
            const ConversationFile f = load_conversation_file(conversations_folder() + "/" + key + ".txt");
            const ConversationBlock* b = f.block(possum ? "possum" : "normal");
            if (!b) b = f.block("normal"); // one wording for both modes
            EXPECT_EQ(t.text, join_block(f, *b, {}).text);
            EXPECT_EQ(t.speaker_2, key);
            if (b->name == (possum ? "possum" : "normal")) {
                EXPECT_EQ(t.speaker_1, b->paragraphs[0].speaker);
                EXPECT_EQ(t.speaker_2, b->paragraphs[1].speaker);
            }
        }
}

// bossBLANK is the frame alone: boss 11's flag and speaker key, the third game's theme, and in possum mode
// the screech exchange where the third game's bosses skip their talk.
TEST_F(FrameTest, TheBlankBossTalksAsBossElevenAndScreechesInPossumMode) {
    for (const bool possum : {false, true}) {
        fresh();
        global.possum_mode = possum;
        load("Level10", arena_rows(), placed("bossBLANK", 600, floor_top - 31));
        hero_at(200, floor_top);
        auto* boss = w->first<bossBLANK>();
        ASSERT_NE(boss, nullptr);
        SCOPED_TRACE(possum ? "possum" : "plain");
        frames_until([&] { return global.dialog_box_open; }, 200);
        ASSERT_TRUE(global.dialog_box_open);
        auto* box = w->first<dialog_box>();
        EXPECT_EQ(box->character_1, possum ? "baby6" : "kibbet");
        EXPECT_EQ(box->character_2, "boss11");
        const std::string words = read_conversation("boss_blank", possum ? "possum" : "normal").text;
        EXPECT_EQ(box->dialog_text.rfind(words, 0), 0u) << box->dialog_text;
        read_dialog();
        frames_until([&] { return boss->go; }, 20);
        EXPECT_TRUE(boss->go);
        EXPECT_TRUE(global.boss_dialog_read[11]);
        EXPECT_EQ(looped("k3_boss_theme"), 1);
    }
}

// The strict test also waits while the hero shows the images of waiting in the ground; the plain one
// does not.
TEST_F(FrameTest, TheStrictTalkTestWaitsWhileTheHeroShowsHisGroundImage) {
    for (const bool strict : {true, false}) {
        fresh();
        next_settings.strict_talk = strict;
        next_settings.entry_no_wait = true;
        load("Level10", arena_rows());
        auto* boss = boss_at(600, floor_top); // steps before the hero, so it sees the image set below
        kibbet* k = hero_at(200, floor_top);
        w->before_frame = [k](rt::World&) { k->sprite_index = k->s_ground_left; };
        frames(30);
        SCOPED_TRACE(strict ? "strict" : "plain");
        ASSERT_TRUE(boss->has_entered);
        EXPECT_EQ(global.dialog_box_open, !strict);
        EXPECT_EQ(boss->ready_to_talk, strict) << "a waiting boss keeps waiting";
        w->before_frame = nullptr;
        frames(2);
        EXPECT_TRUE(global.dialog_box_open) << "opens on the first step the test passes";
    }
}

// The entry waits for a hero on the ground less than 64 px above the boss; its variants add an x test or
// skip the wait.
TEST_F(FrameTest, TheEntryTestAndItsVariants) {
    struct Case {
        double hero_x, hero_floor;
        bool x_test, no_wait;
        bool entered, ready_at_once;
    };
    const Case cases[] = {
        {200, floor_top, false, false, true, false},
        {200, floor_top, true, false, false, false}, // more than 356 px left of the boss
        {300, floor_top, true, false, true, false},
        {200, floor_top, false, true, true, true},
        {100, 3 * 32, false, false, false, false}, // on a ledge high above the boss
    };
    for (const Case& c : cases) {
        fresh();
        next_settings.entry_x_test = c.x_test;
        next_settings.entry_no_wait = c.no_wait;
        std::vector<std::string> rows = arena_rows();
        rows[3] = std::string(6, '#') + std::string(24, '.');
        load("Level10", rows);
        hero_at(c.hero_x, c.hero_floor);
        auto* boss = boss_at(600, floor_top);
        w->frame();
        SCOPED_TRACE(c.hero_x);
        EXPECT_EQ(boss->has_entered, c.entered);
        EXPECT_EQ(global.dialog_box_open, c.ready_at_once);
        EXPECT_EQ(boss->alarm[boss_frame::al_ready_to_talk] > 0, c.entered && !c.no_wait);
    }
}

// A hit: the hurt sound, a white flash of exactly 12 steps, one health less; none while hurt or guarded.
TEST_F(FrameTest, AHitFlashesWhiteForTwelveStepsAndAHitWhileHurtCostsNothing) {
    load("Level10", arena_rows());
    auto* boss = boss_at(600, floor_top);
    ASSERT_EQ(boss->boss_health, 3);
    w->audio().clear_calls();
    EXPECT_TRUE(boss->take_hit());
    EXPECT_EQ(boss->boss_health, 2);
    EXPECT_TRUE(boss->hurt);
    EXPECT_TRUE(boss->flash_white);
    EXPECT_EQ(played("boss_hurt"), 1);
    EXPECT_EQ(boss->hurt_reactions, 1);
    EXPECT_FALSE(boss->take_hit()) << "ignored while hurt";
    EXPECT_EQ(boss->boss_health, 2);
    frames(11);
    EXPECT_TRUE(boss->flash_white);
    frames(1);
    EXPECT_FALSE(boss->flash_white);

    boss->hurt = false;
    boss->guard = true;
    EXPECT_FALSE(boss->take_hit()) << "the boss's own guard";
    EXPECT_EQ(boss->boss_health, 2);
}

TEST_F(FrameTest, HardModeTakesTheHardHealth) {
    for (const bool hard : {false, true}) {
        fresh();
        global.hard_mode = hard;
        load("Level10", arena_rows());
        EXPECT_EQ(boss_at(600, floor_top)->boss_health, hard ? 4 : 3);
    }
}

// A fighting boss kills the hero it touches; a waiting one does not.
TEST_F(FrameTest, OnlyAFightingBossIsDeadlyToTheHero) {
    for (const bool fighting : {false, true}) {
        fresh();
        global.boss_dialog_read[1] = true;
        load("Level10", arena_rows());
        kibbet* k = hero_at(200, floor_top);
        auto* boss = boss_at(k->x - 16, floor_top);
        boss->go = fighting;
        boss->walk_speed = 0;
        boss->has_entered = true; // no fight start of its own here
        frames(3);
        EXPECT_EQ(k->dead, fighting);
    }
}

// The arena of the walker: a hole block of the floor over a pit whose bottom is a hazard.
class HoleTest : public BossTest {
  protected:
    button_block* block = nullptr;
    frame_fixture_boss* boss = nullptr;
    boss_button* button = nullptr;
    void arena(double boss_dx) {
        next_settings.walker = true;
        next_settings.holes = true;
        std::vector<std::string> rows = test::floor_rows(30, 14, 5);
        // A one-tile hole at column 15 through the floor (row 9) into a pit whose hazard lies a tile above
        // its bottom, so the hit comes well before the pit's floor.
        for (int r = 9; r <= 12; ++r)
            rows[static_cast<std::size_t>(r)][15] = '.';
        load("Level10", rows,
             placed("button_block", 15 * 32, 9 * 32, R"({"boss_hole_sensor":true})") + "," +
                 placed("frame_fixture_spikes", 15 * 32, 11 * 32) + "," +
                 placed("boss_button", 64, 9 * 32 - 32));
        block = w->first<button_block>();
        button = w->first<boss_button>();
        boss = boss_at(15 * 32 + boss_dx, 9 * 32);
        boss->go = true;
        boss->has_entered = true;
        boss->walk_speed = 0;
        block->go = true; // opened: a passable hole
        block->sprite_index = block->open_id;
    }
};

// The hole test is made once a step with a window of 1 px either side of the block's x.
TEST_F(HoleTest, TheWalkerFallsOnlyInsideAOnePixelWindow) {
    struct Case {
        double dx;
        bool falls;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{-1, true}, Case{1.5, false}, Case{-2, false}}) {
        fresh();
        arena(c.dx);
        w->frame();
        EXPECT_EQ(boss->fall, c.falls) << c.dx;
        EXPECT_EQ(button->disable, c.falls) << c.dx;
        if (c.falls) {
            EXPECT_EQ(boss->x, block->x) << "snapped onto the block";
            EXPECT_TRUE(boss->no_gravity);
        }
    }
}

// In the hole: held 30 steps, dropped into the pit, hit by its hazard, thrown up; the holes close under it
// and it lands on them hurt, which enables the buttons again.
TEST_F(HoleTest, TheFallEndsInAHitAndAHurtLandingOnTheClosedHole) {
    arena(0);
    w->frame();
    ASSERT_TRUE(boss->fall);
    const double held_y = boss->y;
    frames(29);
    EXPECT_EQ(boss->y, held_y) << "no gravity at the rim";
    frames(1);
    EXPECT_NEAR(boss->vspeed, (100 + 2 * step_unit) * speed_unit, 1e-9)
        << "dropped, then one step of gravity";
    const int to_hit = frames_until([&] { return boss->hurt; }, 120);
    ASSERT_LT(to_hit, 120);
    EXPECT_EQ(boss->boss_health, 2);
    EXPECT_TRUE(button->disable) << "disabled until it lands hurt";
    const int to_land = frames_until([&] { return !boss->hurt; }, 300);
    ASSERT_LT(to_land, 300);
    EXPECT_EQ(boss->recoveries, 1);
    EXPECT_FALSE(boss->fall);
    EXPECT_FALSE(button->disable);
    EXPECT_FALSE(block->go);
    EXPECT_NE(block->sprite_index, block->open_id) << "the hole closed under it";
    EXPECT_EQ(boss->y, boss->starting_y) << "back on its floor line, on the closed block";
    EXPECT_EQ(boss->boss_health, 2) << "one hit for the one fall";
}

// The defeat: buttons sunk, a corpse at the boss's place that flashes 6 steps and bursts at 60 into ten
// gibs and the key; the gibs splat and never hurt the hero.
TEST_F(FrameTest, DefeatLeavesACorpseThatBurstsIntoHarmlessGibsAndTheKey) {
    load("Level10", arena_rows(),
         placed("boss_button", 64, floor_top - 32) + "," + placed("locked_block", 900, floor_top - 32));
    kibbet* k = hero_at(600, floor_top);
    auto* boss = boss_at(640, floor_top - 96); // above the hero, so its gibs rain on him
    boss->boss_health = 1;
    const double bx = boss->x, by = boss->y;
    EXPECT_TRUE(boss->take_hit());
    EXPECT_FALSE(w->exists(boss));
    auto* corpse = w->first<frame_fixture_corpse>();
    ASSERT_NE(corpse, nullptr);
    EXPECT_EQ(corpse->x, bx);
    EXPECT_EQ(corpse->y, by);
    EXPECT_TRUE(corpse->flash_white);
    EXPECT_TRUE(w->first<boss_button>()->hide);
    frames(6);
    EXPECT_FALSE(corpse->flash_white);
    frames(53);
    EXPECT_EQ(count<key>(), 0);
    w->audio().clear_calls();
    frames(1);
    EXPECT_FALSE(w->exists(corpse));
    EXPECT_EQ(count<frame_fixture_gib>(), 10);
    ASSERT_EQ(count<key>(), 1);
    auto* dropped = w->first<key>();
    EXPECT_EQ(dropped->x, bx);
    EXPECT_EQ(dropped->y, by);
    EXPECT_TRUE(dropped->hover_movement);
    EXPECT_EQ(played("explosion"), 1);
    EXPECT_NEAR(w->first<camera>()->shakeValue, 1.2, 0.11);
    for (auto* g : w->all<frame_fixture_gib>()) {
        // Thrown up at 50 to 64 speed units, one step of gravity ago.
        EXPECT_GE(g->vspeed, -64 * speed_unit - 1e-9);
        EXPECT_LE(g->vspeed, (-50 + 2 * step_unit) * speed_unit + 1e-9);
        EXPECT_LE(std::abs(g->hspeed), 24 * speed_unit + 1e-9);
    }
    frames_until([&] { return count<frame_fixture_gib>() == 0; }, 600);
    EXPECT_EQ(count<frame_fixture_gib>(), 0) << "every gib splats in the end";
    EXPECT_FALSE(k->dead) << "gibs are harmless";
}

// The rising key: from the boss's centre less 16, 128 px up over 36 steps, hovering from step 39.
TEST_F(FrameTest, TheRisingKeyRisesThenHovers) {
    load("Level10", arena_rows());
    auto* boss = boss_at(600, floor_top);
    boss->drop_rising_key();
    auto* k = w->first<key>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->x, 600);
    EXPECT_EQ(k->y, boss->y);
    EXPECT_FALSE(k->hover_movement);
    frames(38);
    EXPECT_NEAR(k->y, boss->y - 128, 1e-6);
    EXPECT_FALSE(k->hover_movement);
    frames(1);
    EXPECT_TRUE(k->hover_movement);
}

} // namespace

namespace {

// Entering a world map ends the visit: every boss's dialog-read flag is cleared, so the next visit talks.
TEST(FrameVisit, EnteringAWorldMapClearsTheDialogReadFlags) {
    auto w = make_game_world(BootOptions{});
    ASSERT_TRUE(enter_room_after_start_up(*w, "Level10"));
    bool* flags[] = {&global.boss_dialog_read[1], &global.boss_dialog_read[5], &global.boss_dialog_read[15]};
    for (bool* f : flags)
        *f = true;
    ASSERT_TRUE(w->start_room("MapGarden"));
    w->frame();
    for (bool* f : flags)
        EXPECT_FALSE(*f);
}

} // namespace
