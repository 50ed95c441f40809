// Keys and their locked blocks, the checkpoint and the star.
#include "hazards/block_turn.h"
#include "level/checkpoint.h"
#include "level/collectable_star.h"
#include "level/key.h"
#include "level/locked_block.h"
#include "objects_fixture.h"
#include "player/kibbet.h"
#include "shell/global.h"
#include "shell/puff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// An entity without a sprite yields "", so a comparison with an expected name fails cleanly
// instead of looking up rt::no_sprite.
std::string sprite_name(const rt::Entity& e) {
    return e.sprite_index == rt::no_sprite ? "" : rt::sprites().get(e.sprite_index).name;
}

// Counts plays in the audio log since it was last cleared. Tests call clear_calls() just before
// the action they measure, so that sounds from the room's start do not enter the count.
int count_played(rt::World& w, const std::string& name) {
    int n = 0;
    for (const auto& s : w.audio().played())
        n += s == name;
    return n;
}

// Returns one JSON object without a comma on either side; callers put the commas between
// instances. All blocks share y 320 and differ in x, and std::to_string writes the delay with six
// decimals (1 becomes 1.000000), which is still a valid JSON number.
std::string block(int x, int lock, double extra = 0) {
    return R"({"type":"locked_block","x":)" + std::to_string(x) + R"(,"y":320,"data":{"lock_number":)" +
           std::to_string(lock) + R"(,"extra_delay":)" + std::to_string(extra) + "}}";
}

// Holds the blocks through rt::Ref, because opening can remove them: a reference tests false once
// its block is gone, where a raw pointer would dangle.
struct LockFixture : ::testing::Test {
    std::unique_ptr<rt::World> w = test::make_world();
    std::vector<rt::Ref<locked_block>> blocks;

    // Call this once per test, before any touch. The tests index `blocks` in the order in which
    // the room lists its blocks. A failed ASSERT here leaves this helper but not the calling test.
    void start(const std::string& room, const std::string& instances) {
        objects_test::add_room(*w, room, instances);
        ASSERT_TRUE(w->start_room(room));
        for (locked_block* b : w->all<locked_block>())
            blocks.emplace_back(b);
    }
    // Returns the first key with this number, or nullptr when there is none. A key that has been
    // used up may already be gone, so look it up again instead of keeping the pointer.
    key* key_of(double number) {
        for (key* k : w->all<key>())
            if (k->key_number == number) return k;
        return nullptr;
    }
    // The frame (counted from the touch) in which each block was removed; -1 if it stayed.
    std::vector<int> removal_frames(int frames) {
        // The -1 doubles as "not yet seen gone", so the first frame in which a reference is empty
        // is kept and later frames do not overwrite it. Frames count from this call: after 10
        // frames run beforehand, a removal in frame 42 is reported as 32.
        std::vector<int> gone(blocks.size(), -1);
        for (int f = 1; f <= frames; ++f) {
            w->frame();
            for (std::size_t i = 0; i < blocks.size(); ++i)
                if (gone[i] < 0 && !blocks[i]) gone[i] = f;
        }
        return gone;
    }
};

// Six blocks of group 1 stand at x 64 to 224 and a seventh, index 6, belongs to group 2, so the
// test covers both the staggered timing and the separation of the groups.
TEST_F(LockFixture, KeyOpensItsGroupOneBlockAfterAnother) {
    std::string inst = R"({"type":"key","x":32,"y":32,"data":{"key_number":1}})";
    for (int i = 0; i < 6; ++i)
        inst += "," + block(64 + 32 * i, 1);
    inst += "," + block(512, 2);
    start("T", inst);
    w->audio().clear_calls();
    key_of(1)->user_event(0); // the hero's touch
    EXPECT_EQ(count_played(*w, "unlock"), 1);
    EXPECT_EQ(w->count<key>(), 0);

    // The i-th block starts at (0.4 + 0.2 i) s and is gone 18 frames after its start.
    const auto gone = removal_frames(130);
    // At 60 frames a second 0.4 s is 24 frames and 0.2 s is 12. Block 0 goes in frame 24 + 18 = 42
    // and block 5 in frame 24 + 60 + 18 = 102, well inside the 130 frames watched.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(gone[static_cast<std::size_t>(i)], 24 + 12 * i + 18) << i;
    EXPECT_EQ(gone[6], -1); // another group stays shut
    EXPECT_EQ(w->count<block_turn>(), 0);
}

TEST_F(LockFixture, OpeningRunsTheTurnAndTheHiddenImage) {
    start("T", R"({"type":"key","x":32,"y":32,"data":{"key_number":0}},)" + block(64, 0));
    locked_block* b = blocks[0].get();
    key_of(0)->user_event(0);
    // One frame short of the 24 that make 0.4 s, so the block must still look locked; the next
    // single frame has to bring the change.
    w->run_frames(23);
    EXPECT_EQ(sprite_name(*b), "locked_block");
    w->run_frames(1);
    EXPECT_EQ(sprite_name(*b), "button_block_hidden");
    ASSERT_EQ(w->count<block_turn>(), 1);
    // The turn effect stands 16 pixels right of the block's x, here at 64 + 16 = 80.
    EXPECT_DOUBLE_EQ(w->first<block_turn>()->x, b->x + 16);
    // This reaches frame 36. The effect is over by then, but the block itself lasts until frame
    // 42, so its reference must still hold.
    w->run_frames(12);
    EXPECT_EQ(w->count<block_turn>(), 0);
    EXPECT_TRUE(blocks[0]);
}

TEST_F(LockFixture, ExtraDelayAddsToTheKeysDelay) {
    start("T",
          R"({"type":"key","x":32,"y":32,"data":{"key_number":1}},)" + block(64, 1, 1) + "," + block(96, 1));
    key_of(1)->user_event(0);
    const auto gone = removal_frames(120);
    // The first block waits 0.4 + 1 s, or 84 frames. The second waits its usual 0.6 s, or 36
    // frames, which shows that one block's extra delay does not hold up the next.
    EXPECT_EQ(gone[0], 84 + 18);
    EXPECT_EQ(gone[1], 36 + 18);
}

TEST_F(LockFixture, SecondKeyOfAGroupOpensNothingNewAndAnEmptyGroupKeyStays) {
    start("T", R"({"type":"key","x":32,"y":32,"data":{"key_number":1}},)"
               R"({"type":"key","x":32,"y":96,"data":{"key_number":1}},)"
               R"({"type":"key","x":32,"y":160,"data":{"key_number":7}},)" +
                   block(64, 1));
    // The list is taken before any touch, because a used key is removed and a fresh query would
    // then shift the indices.
    std::vector<key*> keys = w->all<key>().to_vector();
    keys[0]->user_event(0);
    w->run_frames(10);
    keys[1]->user_event(0); // the block is already opening: its timing stands
    // Ten of the 42 frames have already run, so 32 remain. A restart by the second key would give
    // a later frame.
    EXPECT_EQ(removal_frames(60)[0], 42 - 10);

    w->audio().clear_calls();
    // No block has number 7. The first touch plays the sound, the second does nothing, and the key
    // is still there afterwards.
    key* lonely = keys[2];
    lonely->user_event(0);
    lonely->user_event(0);
    EXPECT_EQ(count_played(*w, "unlock"), 1);
    EXPECT_EQ(w->count<key>(), 1); // stays, hovering and inert
}

TEST_F(LockFixture, KeyHoversEightPixelsDownThenUpAndHoldsStillWhileHeld) {
    // The key gets no data, so finding it with key_of(0) relies on 0 being the default number. y
    // grows downwards, which makes 108 the low point of the swing.
    start("T", R"({"type":"key","x":32,"y":100})");
    key* k = key_of(0);
    w->run_frames(25);
    EXPECT_NEAR(k->y, 108, 1e-9);
    w->run_frames(30);
    EXPECT_NEAR(k->y, 100, 1e-9);
    k->hover_movement = false;
    // Ninety frames are more than the 55 that a full swing took above, so a hover that was still
    // running would have had time to show.
    w->run_frames(90);
    EXPECT_NEAR(k->y, 100, 1e-9);
    // Set to 1, the alarm fires in the next frame and starts the hover again. The loop then keeps
    // the greatest distance in either direction, so a swing beyond 8 pixels fails as well as one
    // that is too short.
    k->alarm[1] = 1; // start_key_hover
    double furthest = 0;
    for (int f = 0; f < 60; ++f) {
        w->frame();
        furthest = std::max(furthest, std::fabs(k->y - 100));
    }
    EXPECT_NEAR(furthest, 8, 1e-9);
}

TEST_F(LockFixture, BossRoomBlockStaysOpenAndCanBeClosedAgain) {
    // The room name matters here: in room "T" the same block is removed after 42 frames, while
    // here it has to be present after 60.
    start("Level80", R"({"type":"key","x":32,"y":32,"data":{"key_number":1}},)" + block(64, 1));
    key_of(1)->user_event(0);
    w->run_frames(60);
    ASSERT_TRUE(blocks[0]);
    locked_block* b = blocks[0].get();
    EXPECT_EQ(sprite_name(*b), "button_block_open");
    b->user_event(1); // reset_lock
    EXPECT_FALSE(b->go);
    EXPECT_EQ(sprite_name(*b), "locked_block_turn");
    w->run_frames(13);
    EXPECT_EQ(sprite_name(*b), "button_block");
    EXPECT_FALSE(b->reset);
    // A later key opens it again.
    w->create<key>(32, 32, 0)->key_number = 1;
    key_of(1)->user_event(0);
    EXPECT_TRUE(b->go);
}

TEST_F(LockFixture, TheHerosTouchUsesTheKey) {
    objects_test::ensure_hero_box();
    start("T", R"({"type":"key","x":320,"y":320,"data":{"key_number":5}},)" + block(64, 5) +
                   R"(,{"type":"kibbet","x":900,"y":300})");
    kibbet* hero = w->first<kibbet>();
    // The hero starts at x 900, clear of the key, so the touch can happen only after this move
    // onto it.
    hero->x = 336;
    hero->y = 330;
    w->run_frames(1);
    EXPECT_EQ(w->count<key>(), 0);
    EXPECT_EQ(removal_frames(60)[0], 42); // 0.4 s and the 18-frame turn after the touch
}

// --- checkpoint and star -----------------------------------------------------------------------------------

struct ProgressFixture : ::testing::Test {
    // star_x and cp_x repeat the x values written in the room's JSON below; change them together.
    std::unique_ptr<rt::World> w = test::make_world();
    static constexpr double star_x = 300, cp_x = 600;

    void start(const std::string& room = "Level5") {
        objects_test::ensure_hero_box();
        objects_test::add_room(*w, room,
                               R"({"type":"collectable_star","x":300,"y":300},)"
                               R"({"type":"checkpoint","x":600,"y":280},)"
                               R"({"type":"kibbet","x":1000,"y":300})");
        ASSERT_TRUE(w->start_room(room));
        w->run_frames(1);
    }
    // Looks the hero up on each call, because a room restart brings a new one and a stored pointer
    // would be stale.
    kibbet* hero() { return w->first<kibbet>(); }
    // Places the hero instead of walking it, so nothing between the two points is touched: going
    // from the star at 300 to the checkpoint at 600 meets only those two. Two frames then run for
    // the touch to take effect.
    void hero_to(double x, double y = 300) {
        hero()->x = x;
        hero()->y = y;
        w->run_frames(2);
    }
};

TEST_F(ProgressFixture, StarIsCarriedAndBurstsIntoPuffs) {
    start();
    w->audio().clear_calls();
    hero_to(star_x);
    EXPECT_TRUE(hero()->star_collected);
    EXPECT_FALSE(global.star_collected); // only the checkpoint banks it
    EXPECT_EQ(w->count<collectable_star>(), 0);
    EXPECT_EQ(count_played(*w, "star"), 1);
    int star_puffs = 0;
    for (puff* p : w->all<puff>())
        star_puffs += sprite_name(*p) == "puff_star";
    EXPECT_EQ(star_puffs, 4);
}

TEST_F(ProgressFixture, StarBankedByTheCheckpointSurvivesARestart) {
    struct Case {
        bool star_first;
        bool banked;
    };
    // The same two touches in both orders: a star taken before the checkpoint is banked by it, one
    // taken afterwards is not. The checkpoint counts as passed either way.
    for (Case c : {Case{true, true}, Case{false, false}}) {
        w.reset();
        w = test::make_world();
        start();
        if (c.star_first) {
            hero_to(star_x);
            hero_to(cp_x);
        } else {
            hero_to(cp_x);
            hero_to(star_x);
        }
        EXPECT_TRUE(global.checkpoint_passed);
        EXPECT_EQ(global.star_collected, c.banked) << c.star_first;
        w->restart_room();
        w->run_frames(2);
        // After the death the star stands again and the new hero carries nothing.
        EXPECT_EQ(global.star_collected, c.banked) << c.star_first;
        EXPECT_EQ(w->count<collectable_star>(), 1);
        EXPECT_FALSE(hero()->star_collected);
    }
}

TEST(StarCounting, CarriedPastTheCheckpointItCountsAfterADeath) {
    struct Case {
        const char* order; // s: take the star, c: touch the checkpoint, d: die (the room restarts)
        bool counted;
    };
    // "scd" keeps the star through the death because the checkpoint banked it. In "csd" and "sd"
    // the death loses it, and "sc" ends the level without a death, so the carried star counts.
    for (const Case& c : {Case{"scd", true}, Case{"csd", false}, Case{"sd", false}, Case{"sc", true}}) {
        auto w = test::make_world();
        objects_test::ensure_hero_box();
        objects_test::add_room(
            *w, "Level5",
            R"({"type":"stage_logic","x":0,"y":0},{"type":"start_point","x":1000,"y":300},)"
            R"({"type":"collectable_star","x":300,"y":300},{"type":"checkpoint","x":600,"y":280})");
        ASSERT_TRUE(w->start_room("Level5"));
        w->run_frames(2);
        // Fetches the hero anew, since a 'd' step replaces it. The ASSERT leaves only this lambda.
        auto visit = [&](double x, double y) {
            kibbet* hero = w->first<kibbet>();
            ASSERT_NE(hero, nullptr);
            hero->x = x;
            hero->y = y;
            w->run_frames(2);
        };
        for (const char* step = c.order; *step; ++step) {
            if (*step == 's') visit(ProgressFixture::star_x, 300);
            if (*step == 'c') visit(ProgressFixture::cp_x, 300);
            if (*step == 'd') {
                w->restart_room();
                w->run_frames(2);
            }
        }
        w->first<kibbet>()->user_event(kibbet::ev_complete_level);
        // 5 is the number of Level5; completing the level enters it in the list if the star
        // counts.
        const bool recorded =
            std::find(global.stars_list.begin(), global.stars_list.end(), 5) != global.stars_list.end();
        EXPECT_EQ(recorded, c.counted) << c.order;
        w.reset();
    }
}

TEST_F(ProgressFixture, CheckpointRecordsOnlyItsFirstTouch) {
    start();
    // The number 3 is what the first touch must store. It is changed to 1 before the second touch,
    // so a checkpoint that recorded again would show 1.
    global.camera_boundary_number = 3;
    w->audio().clear_calls();
    hero_to(cp_x);
    EXPECT_TRUE(global.checkpoint_passed);
    EXPECT_EQ(global.checkpoint_camera, 3);
    EXPECT_EQ(count_played(*w, "woosh"), 1);
    checkpoint_flag* f = w->first<checkpoint_flag>();
    EXPECT_EQ(sprite_name(*f), "checkpoint_flag_go");
    w->run_frames(40);
    EXPECT_DOUBLE_EQ(f->y, 280 + 20);

    // Restarted behind it: the flag already stands raised, and touching it again does nothing.
    w->restart_room();
    w->run_frames(1);
    f = w->first<checkpoint_flag>();
    EXPECT_DOUBLE_EQ(f->y, 280 + 18);
    EXPECT_EQ(sprite_name(*f), "checkpoint_flag_go");
    global.camera_boundary_number = 1;
    w->audio().clear_calls();
    hero_to(cp_x);
    EXPECT_EQ(count_played(*w, "woosh"), 0);
    EXPECT_EQ(global.checkpoint_camera, 3);
}

TEST_F(ProgressFixture, TouchesAreIgnoredWhileTheGameIsOverOrTheHeroIsDying) {
    start();
    global.gameover = true;
    hero_to(star_x);
    hero_to(cp_x);
    EXPECT_FALSE(hero()->star_collected);
    EXPECT_FALSE(global.checkpoint_passed);
    // With the game-over flag cleared, the dying hero is the one reason left for the checkpoint to
    // ignore the touch.
    global.gameover = false;
    hero()->dead = true;
    hero_to(cp_x);
    EXPECT_FALSE(global.checkpoint_passed);
}

TEST_F(ProgressFixture, TimerAndHardModeHaveNoCheckpoint) {
    for (int mode = 0; mode < 2; ++mode) {
        w.reset();
        w = test::make_world();
        (mode == 0 ? global.timer_mode : global.hard_mode) = true;
        // The mode is switched on before the room starts, so the checkpoint and its flag meet it
        // from their first frame.
        start();
        EXPECT_EQ(w->count<checkpoint>(), 0);
        EXPECT_EQ(w->count<checkpoint_flag>(), 0);
    }
}

TEST_F(ProgressFixture, StarOfAClearedLevelIsGreyedOutsideTimerMode) {
    struct Case {
        std::string room;
        bool timer;
        double alpha;
    };
    for (const Case& c : {Case{"Level5", false, 0.5}, Case{"Level5", true, 1}, Case{"Level6", false, 1}}) {
        w.reset();
        w = test::make_world();
        // The list and the mode are set between making the world and starting the room. With level
        // 5 in the list, Level5 shows its star at half alpha, timer mode keeps it full, and Level6
        // is unaffected.
        global.stars_list = {5};
        global.timer_mode = c.timer;
        start(c.room);
        EXPECT_DOUBLE_EQ(w->first<collectable_star>()->image_alpha, c.alpha) << c.room << c.timer;
        EXPECT_EQ(w->first<collectable_star>()->level_number, rt::digits_of(c.room));
    }
}

} // namespace
