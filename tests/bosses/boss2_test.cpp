// The Yard's boss: hops between the turn markers, turns at each with one egg thrown, takes its hits from
// eggs (4, or 6 in hard mode) but not while throwing, shows its cracks below 4 health, and leaves a corpse
// that shatters into glass and drink with the key. Eggs roll and bounce between the side markers for good
// and are harmless once the boss is beaten.
#include "boss2_fixture.h"

#include "bosses/boss4_pieces.h"
#include "bosses/boss6_barrel.h"
#include "level/key.h"
#include "objects/explosions.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "shell/puff.h"

namespace boss_test {
namespace {

// A restart of the arena for each mode keeps the two rounds apart. Both must show the same first
// hop, so hard mode may change the boss's health only.
TEST_F(Boss2Test, ItNeedsFourEggsOrSixInHardModeAndItsHopIsTheSameInBoth) {
    for (const bool hard : {false, true}) {
        fresh();
        // Set before arena(), which creates the boss: its health is read right after and must
        // already be 6 in hard mode.
        global.hard_mode = hard;
        arena();
        const int hits_needed = hard ? 6 : 4;
        EXPECT_EQ(boss->boss_health, hits_needed);
        // The first hop: 23.5 speed units ahead and 70 up.
        frames_until([&] { return boss->vspeed < 0; }, 100);
        EXPECT_NEAR(boss->hspeed, -23.5 * speed_unit, 1e-9);
        EXPECT_NEAR(boss->vspeed, -70 * speed_unit, 1e-9);
        int hits = 0;
        // The blow that destroys the boss counts too, since hit_with_egg also returns true when
        // the boss is gone. So hits ends at exactly 4 or 6; the bound of 10 stops a boss that
        // would outlive its health.
        while (w->exists(boss) && hits < 10)
            hits += hit_with_egg();
        EXPECT_EQ(hits, hits_needed) << (hard ? "hard" : "normal");
        EXPECT_EQ(count<k4_boss2_dead>(), 1);
    }
}

TEST_F(Boss2Test, AHitFlashesAndStopsTheHopsFor48FramesAndTheSameHopFollows) {
    arena();
    // Waits for a moment when a hop is already scheduled, so the hit has a pending hop to hold
    // back.
    frames_until([&] { return boss->on_ground && boss->alarm[k4_boss2::al_hop] > 0; });
    egg_at(boss->x + 40, boss->y + 60);
    w->frame();
    ASSERT_TRUE(boss->hurt);
    EXPECT_TRUE(boss->flash_white);
    EXPECT_EQ(boss->pose, k4_boss2::Pose::hurt);
    EXPECT_EQ(count<big_egg>(), 0) << "the egg broke";
    EXPECT_EQ(played("boss_hurt"), 1);
    // A second egg on the box while the first hit still shows. Health must stay at 4 - 1 = 3.
    egg_at(boss->x + 40, boss->y + 60);
    w->run_frames(12);
    EXPECT_EQ(boss->boss_health, 3) << "a hit while hurt costs nothing";
    EXPECT_FALSE(boss->flash_white);
    // 12 + 36 = 48 frames after the hit: the flash is over by the 12th, but the hurt state may
    // last until the 48th.
    w->run_frames(36);
    EXPECT_FALSE(boss->hurt);
    frames_until([&] { return boss->vspeed < 0; }, 60);
    EXPECT_NEAR(boss->hspeed, -23.5 * speed_unit, 1e-9) << "health changes nothing of the hop";
}

// Follows the boss for 2400 frames, noting each change of facing and each new egg, then compares
// the two lists.
TEST_F(Boss2Test, AtEachMarkerItTurnsAndThrowsOneEggThenRestsUntil210FramesAfterTheThrow) {
    arena(600);
    // Hop left to the left marker, turn right, throw; then to the right marker, turn left, throw.
    std::vector<bool> facings;
    std::vector<long> throws;
    bool facing = boss->face_left;
    const long start = w->frame_number();
    int eggs = 0;
    // The run must not end between a turn and its throw 24 frames later, or the last turn would
    // lack its egg and the counts at the end would differ. Keep this in mind when changing the
    // length or the boss's start.
    while (w->frame_number() - start < 2400) {
        w->frame();
        // Records the new facing and makes it the one to compare with, so each turn is noted once.
        if (boss->face_left != facing) facings.push_back(facing = boss->face_left);
        if (count<big_egg>() > eggs) {
            throws.push_back(w->frame_number());
            eggs = count<big_egg>();
            // The egg leaves towards the boss's facing, 25 ahead and 60 up.
            big_egg* e = w->all<big_egg>().to_vector().back();
            // Checked in the very frame the egg appears, before the boss can turn again.
            EXPECT_EQ(e->go_left, boss->face_left);
        }
        // Eggs that come back break on the boss; keep it whole to watch its round.
        for (big_egg* e : w->all<big_egg>().to_vector())
            if (e->box().overlaps(boss->box())) e->destroy(false);
        // Counts again after the removals. With a stale count of 1 and no egg left, the next throw
        // would bring the count to 1, which is not a rise, and would be missed.
        eggs = count<big_egg>();
    }
    ASSERT_GE(facings.size(), 2u);
    EXPECT_EQ(facings[0], false) << "turned right at the left marker";
    EXPECT_EQ(facings[1], true) << "turned left at the right marker";
    EXPECT_EQ(throws.size(), facings.size()) << "one egg at every turn";
}

// Measures the pause at a marker in two parts: from the turn to the egg, then from the egg to the
// next upward speed.
TEST_F(Boss2Test, TheThrowComes24FramesAfterTheTurnAndTheHopsResume216FramesLater) {
    arena(140); // just right of the left marker's middle
    frames_until([&] { return !boss->face_left; }, 600);
    ASSERT_FALSE(boss->face_left);
    EXPECT_EQ(boss->hspeed, 0) << "stopped at once, in the air too";
    EXPECT_TRUE(boss->about_to_shoot);
    const long turn = w->frame_number();
    frames_until([&] { return count<big_egg>() > 0; }, 60);
    EXPECT_EQ(w->frame_number() - turn, 18 + 6);
    EXPECT_EQ(played("sausage_shot"), 1);
    big_egg* e = w->first<big_egg>();
    // The egg is first seen after it has already rolled for one frame, hence the extra 16 speed
    // units on top of its starting place.
    EXPECT_EQ(e->x, boss->x + boss->sprite_width() / 2 - 12 + 16 * speed_unit) << "from its right, rolling";
    const long thrown = w->frame_number();
    frames_until([&] { return boss->vspeed < 0; }, 400);
    // A lower bound, not an exact time: at least 222 frames pass between the throw and the hop.
    EXPECT_GE(w->frame_number() - thrown, 210 + 6 + 6);
}

// This is why hit_with_egg places no eggs during the throw pose: they would neither break nor cost
// the boss health.
TEST_F(Boss2Test, AnEggPassesThroughTheBossWhileItShowsItsThrowImage) {
    arena(140);
    frames_until([&] { return boss->pose == k4_boss2::Pose::throw_; }, 600);
    ASSERT_EQ(boss->pose, k4_boss2::Pose::throw_);
    big_egg* e = egg_at(boss->x + 40, boss->y + 60);
    w->frame();
    EXPECT_TRUE(w->exists(e));
    EXPECT_EQ(boss->boss_health, 4);
}

// No boss is loaded, so nothing can break the egg and only the markers and the floor act on it.
TEST_F(Boss2Test, EggsRollBetweenTheSideMarkersAndBounceOnTheFloorForGood) {
    load("Level20", test::floor_rows(30, 17, 2), boss2_markers());
    big_egg* e = egg_at(300, 300);
    // The extremes start inverted, so the first frame sets both.
    double lo = 1e9, hi = -1e9;
    int floor_bounces = 0;
    double last_v = 0;
    for (int i = 0; i < 3000; ++i) {
        w->frame();
        lo = std::min(lo, double(e->x));
        hi = std::max(hi, double(e->x));
        // y grows downwards, so a bounce is a change from positive to negative vspeed between two
        // frames.
        if (last_v > 0 && e->vspeed < 0) ++floor_bounces;
        last_v = e->vspeed;
        // The floor's top is at 480, so the lowest pixel row the egg may fill is 479.
        EXPECT_LE(e->bbox_bottom(), boss2_floor - 1);
    }
    ASSERT_TRUE(w->exists(e));
    // Turned back at the markers, each time within one frame's roll beyond them.
    const double roll = 16 * speed_unit, left = 0 + 24, right = 928 - (e->sprite_width() - 8);
    EXPECT_LT(lo, left);
    EXPECT_GE(lo, left - roll);
    EXPECT_GT(hi, right);
    EXPECT_LE(hi, right + roll);
    // More than 20 bounces in 3000 frames means one at least every 150 frames on average, so the
    // bouncing has not died out.
    EXPECT_GT(floor_bounces, 20);
}

TEST_F(Boss2Test, TheCracksShowAfterTheFirstHitInNormalModeAndTheThirdInHardMode) {
    for (const bool hard : {false, true}) {
        fresh();
        global.hard_mode = hard;
        arena();
        // Both counts lead to the same health: 4 - 1 = 3 and 6 - 3 = 3, the first value below 4.
        const int cracked_after = hard ? 3 : 1;
        for (int hit = 1; hit <= cracked_after; ++hit) {
            ASSERT_TRUE(hit_with_egg());
            // Lets the 48 hurt frames pass, so the next egg can count.
            w->run_frames(48);
            // Compares two truth values: the cracked image must be there after the last hit of the
            // loop and must be absent after the earlier ones, as after hits 1 and 2 in hard mode.
            EXPECT_EQ(boss->image_of(k4_boss2::Pose::idle) ==
                          rt::sprites().find(boss->face_left ? "k4_boss2_damaged_idle_left"
                                                             : "k4_boss2_damaged_idle_right"),
                      hit == cracked_after)
                << (hard ? "hard, hit " : "normal, hit ") << hit;
        }
    }
}

TEST_F(Boss2Test, ItsCorpseShattersIntoGlassAndDrinkAndLeavesTheKey) {
    arena();
    while (w->exists(boss))
        ASSERT_TRUE(hit_with_egg());
    k4_boss2_dead* c = w->first<k4_boss2_dead>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->flash_white);
    // Copied now, because the corpse is gone by the time the key's place is checked.
    const double cx = c->x, cy = c->y;
    EXPECT_EQ(c->starting_y, boss2_floor - 224);
    // Stops one frame short: no key after 59 frames, then key and pieces together on the 60th.
    w->run_frames(59);
    EXPECT_EQ(count<key>(), 0);
    w->frame();
    EXPECT_FALSE(w->exists(c));
    key* k = w->first<key>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->x, cx + 144 / 2 - 16);
    EXPECT_EQ(k->y, cy + 224 / 2 + 32);
    EXPECT_EQ(count<k4_boss2_gibs>(), 10);
    EXPECT_EQ(count<boss4_shard>(), 10);
    EXPECT_EQ(count<boss4_drop>(), 10);
    EXPECT_EQ(played("glass_smash"), 1);
}

TEST_F(Boss2Test, AnEggKillsTheHeroWhileTheBossFightsAndIsHarmlessOnceItIsBeaten) {
    for (const bool beaten : {false, true}) {
        fresh();
        arena(700);
        // The hero stands 500 px from the boss, so the egg placed beside him decides the outcome.
        rt::Entity* k = hero_entity_at(200, boss2_floor);
        if (beaten) {
            boss->user_event(boss_frame::ev_start_boss_fight);
            while (w->exists(boss))
                ASSERT_TRUE(hit_with_egg());
        }
        egg_at(k->x - 20, k->y - 24);
        w->run_frames(3);
        EXPECT_EQ(hero_dead(*k), !beaten) << (beaten ? "beaten" : "fighting");
    }
}

TEST_F(Boss2Test, ADeathAmongEggsAndBarrelsSpawnsNothingWhileTheRoomIsTornDown) {
    arena(700);
    rt::Entity* k = hero_entity_at(200, boss2_floor);
    for (double ex : {300.0, 500.0, 600.0})
        egg_at(ex, 300);
    auto* b = w->create_on_layer<boss6_barrel>(500, 100, "Instances");
    b->user_event(boss6_barrel::ev_release_barrel);
    kill_hero(*k);
    // Taken before any frame runs after the death, so the first growth of the history marks the
    // restart.
    const size_t rooms = w->room_history().size();
    frames_until([&] { return w->room_history().size() > rooms; }, 1000);
    ASSERT_GT(w->room_history().size(), rooms) << "the room restarted";
    // Read as soon as the restart is seen: an egg or barrel that ran its breaking effects while
    // being removed would show up in these counts.
    EXPECT_EQ(count<big_egg>(), 0);
    EXPECT_EQ(count<explosion>(), 0);
    EXPECT_EQ(count<puff>(), 0) << "no splat of the eggs left behind";
}

} // namespace
} // namespace boss_test

namespace boss_test {
namespace {

TEST_F(Boss2Test, ItTalksOnceTheHeroIsOutOfTheGroundInSixParagraphsAndTheSameWithTheFather) {
    for (const bool possum : {false, true}) {
        fresh();
        global.possum_mode = possum;
        // Loaded without starting the fight, so that the talk comes first; go must still be false
        // while the box is open.
        arena(700, false);
        hero_at(200, boss2_floor);
        frames_until([&] { return global.dialog_box_open; }, 100);
        dialog_box* box = w->first<dialog_box>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->character_1, possum ? "kibbet" : "kj");
        EXPECT_EQ(box->character_2, "k4_boss2");
        // The box ends the text with its own "|".
        EXPECT_EQ(std::count(box->dialog_text.begin(), box->dialog_text.end(), '|'), 6);
        EXPECT_FALSE(boss->go);
    }
}

TEST_F(Boss2Test, AFallingEggBouncesOffAOneWayPlatformButRisesThroughIt) {
    std::string ledges; // a ledge of one-way platforms at y = 320 from x = 256 to 480, one at y = 200 above
    // Seven platforms per ledge, at x = 256 to 448. Each entry ends in a comma, so the markers can
    // be appended directly.
    for (int px = 256; px < 480; px += 32)
        ledges += placed("platform1", px, 320) + "," + placed("platform1", px, 200) + ",";
    load("Level20", test::floor_rows(30, 17, 2), ledges + boss2_markers());
    // Rolls right from x = 300, which leaves 180 px of ledge ahead of it while it falls.
    big_egg* e = egg_at(300, 250, false);
    e->vspeed = 0;
    frames_until([&] { return e->vspeed < 0; }, 60);
    EXPECT_NEAR(e->vspeed, -60 * speed_unit + 2 * speed_unit * step_unit, 1e-9) << "then this frame's fall";
    EXPECT_LT(e->bbox_bottom(), 320);
    // From the floor an egg flies up through a platform above it.
    big_egg* low = egg_at(300, 330, false);
    // Starts below the top of the lower ledge, so it has to pass both ledges before its top is
    // above 200.
    low->vspeed = -80 * speed_unit;
    frames_until([&] { return low->bbox_top() < 200; }, 30);
    EXPECT_LT(low->bbox_top(), 200) << "through the ledge above";
}

} // namespace
} // namespace boss_test
