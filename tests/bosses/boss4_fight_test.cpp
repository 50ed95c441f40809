// The sky boss: the entry and talk, the drift in its marker box, the shot timer that keeps one candle in
// the air at a time, the hits that only explosions give, and the corpse that leaves gibs and the key.
#include "boss4_fixture.h"
#include "level/key.h"
#include "player/hero.h"
#include "shared/speed_units.h"

namespace boss_test {
namespace {

// Drives the boss by stepping the world and checks its state, its sounds and what it leaves
// behind. Tests of the fight itself begin with fighting_boss, which marks the talk as read, places
// the hero and runs frames until go is set; they then force a position, health or alarm, or drop
// an explosion on the boss, and step on. An explosion lowers boss_health and sets hurt, and the
// last point swaps the boss for a corpse, which later gives way to the key and the gibs. Forced
// values must be set before the frame that is to use them.
TEST_F(Boss4Test, ItTalksOnceAndStartsTwelveStepsAfterTheClose) {
    for (const bool possum : {false, true}) {
        fresh();
        arena();
        global.possum_mode = possum;
        hero_at(500, sky_floor);
        k4_boss4* b = boss_at(300, 200);
        frames(2);
        ASSERT_TRUE(global.dialog_box_open) << "no wait after the entry";
        const dialog_box* d = w->first<dialog_box>();
        EXPECT_EQ(d->character_1, possum ? "kibbet" : "kj");
        EXPECT_EQ(d->character_2, "k4_boss4");
        EXPECT_EQ(paragraphs(*d), possum ? 8 : 14);
        const long closed = read_dialog();
        frames_until([&] { return b->go; }, 40);
        EXPECT_EQ(w->frame_number() - closed, 12);
        EXPECT_TRUE(global.boss_dialog_read[4]);
        EXPECT_EQ(looped("k4_boss_theme"), 1);
        EXPECT_LT(b->hspeed, 0) << "the drift starts up and to the left";
        EXPECT_LT(b->vspeed, 0);
    }
}

TEST_F(Boss4Test, ARetryAfterTheTalkStartsTwelveStepsAfterTheEntry) {
    arena();
    // With the talk marked as read, the 12 steps count from the entry and not from the close of a
    // dialog box.
    global.boss_dialog_read[4] = true;
    hero_at(500, sky_floor);
    k4_boss4* b = boss_at(300, 200);
    frames_until([&] { return b->has_entered; }, 10);
    const long entered = w->frame_number();
    frames_until([&] { return b->go; }, 40);
    EXPECT_EQ(w->frame_number() - entered, 12);
    EXPECT_EQ(count<dialog_box>(), 0);
}

// The wind-up lasts 12 steps: the explosion lands in the first, and after the other 11 the candle
// must be out although the boss is hurt.
TEST_F(Boss4Test, AHitDuringTheWindUpDoesNotCancelTheLaunch) {
    k4_boss4* b = fighting_boss(400, 200);
    frames_until([&] { return b->shooting; }, 100);
    ASSERT_TRUE(b->shooting);
    w->create_on_layer<explosion>(b->x, b->y, "Instances");
    frames(1);
    ASSERT_TRUE(b->hurt);
    frames(11);
    EXPECT_EQ(count<k4_boss4_candle>(), 1);
}

// With the boss at 500 the limit is x 144, so the hero at 100 leaves it waiting and the hero at
// 300 brings on the entry.
TEST_F(Boss4Test, TheEntryWantsTheHeroWithin356PxToItsLeft) {
    for (const double hero_x : {100.0, 300.0}) {
        fresh();
        arena();
        hero_at(hero_x, sky_floor);
        k4_boss4* b = boss_at(500, 200);
        frames(5);
        EXPECT_EQ(b->has_entered, hero_x > 500 - 356) << hero_x;
    }
}

// No hero is in the room, so there is no entry and nothing starts the drift.
TEST_F(Boss4Test, BeforeTheFightItHangsStill) {
    arena();
    k4_boss4* b = boss_at(300, 200);
    frames(100);
    EXPECT_EQ(b->x, 300);
    EXPECT_EQ(b->y, 200);
    EXPECT_GT(count<puff>(), 0) << "the jets puff all the same";
}

// A step turns the speed inward, puts the boss back on the side it crossed and then moves it. On
// the left it starts at x 11, is set to 16 and ends at 16 plus the new hspeed; on the right 797
// becomes 792, because the box holds the boss's full 152 px width. In the corner both axes do this
// in the same step.
TEST_F(Boss4Test, TheDriftBouncesOffEachSideOfTheMarkerBoxAndBothInACorner) {
    const double across = 3 * speed_unit, half = 1.5 * speed_unit;
    struct Case {
        const char* where;
        double x, y, h, v;       // placed beyond the side, moving toward it
        double want_h, want_v;   // speeds after the step
        double clamp_x, clamp_y; // -1: not clamped on that axis
    } cases[] = {
        {"left", box_left - 5, 200, -across, half, across, half, box_left, -1},
        {"right", box_right - 152 + 5, 200, across, half, -across, half, box_right - 152, -1},
        {"top", 300, box_top - 5, across, -half, across, half, -1, box_top},
        {"bottom", 300, box_bottom - 168 + 5, across, half, across, -half, -1, box_bottom - 168},
        {"top-left corner", box_left - 5, box_top - 5, -across, -half, across, half, box_left, box_top},
    };
    for (const Case& c : cases) {
        k4_boss4* b = fighting_boss(400, 200);
        b->x = c.x;
        b->y = c.y;
        b->hspeed = c.h;
        b->vspeed = c.v;
        // With the shot timer off, the step under test holds the drift alone.
        b->alarm[k4_boss4::al_shot_timer] = -1;
        frames(1);
        EXPECT_DOUBLE_EQ(b->hspeed, c.want_h) << c.where;
        EXPECT_DOUBLE_EQ(b->vspeed, c.want_v) << c.where;
        if (c.clamp_x >= 0) {
            EXPECT_NEAR(b->x, c.clamp_x + c.want_h, 1e-9) << c.where;
        }
        if (c.clamp_y >= 0) {
            EXPECT_NEAR(b->y, c.clamp_y + c.want_v, 1e-9) << c.where;
        }
        EXPECT_EQ(b->face_left, b->hspeed < 0) << c.where;
        // fighting_boss builds a new arena for every case, so the old world is cleared at the end
        // of each pass.
        fresh();
    }
}

// The timer is set again when the wind-up begins, not at the launch, so 12 of its 240.1 steps are
// already gone when the candle appears.
TEST_F(Boss4Test, OneCandleAtATimeAndTheTimerQuickensWithLostHealth) {
    k4_boss4* b = fighting_boss(400, 200);
    // 84 steps after the start the first wind-up; the launch 12 steps later.
    frames_until([&] { return b->shooting; }, 100);
    EXPECT_EQ(count<k4_boss4_candle>(), 0);
    frames(12);
    ASSERT_EQ(count<k4_boss4_candle>(), 1);
    const k4_boss4_candle* c = w->first<k4_boss4_candle>();
    EXPECT_EQ(c->depth, b->depth - 3);
    EXPECT_EQ(played("k4_boss4_candle_launch"), 1);
    EXPECT_NEAR(c->vspeed, -2.5, 1e-9);
    // While the candle lives, due shots are skipped.
    const double period = b->alarm[k4_boss4::al_shot_timer];
    EXPECT_NEAR(period, 240.1 - 12, 1);
    struct Health {
        int health;
        double steps;
    } table[] = {{4, 240.1}, {3, 180.1}, {2, 120.1}, {1, 60.1}};
    for (const Health& h : table) {
        b->boss_health = h.health;
        // An alarm at 1 goes off in the next step and is set again from the current health, at 60
        // steps a point plus 0.1: 3 points give 180.1. The first candle is still alive, so these
        // four due shots launch nothing.
        b->alarm[k4_boss4::al_shot_timer] = 1;
        frames(1);
        EXPECT_DOUBLE_EQ(b->alarm[k4_boss4::al_shot_timer], h.steps) << h.health;
    }
    EXPECT_EQ(played("k4_boss4_candle_launch"), 1);
    EXPECT_EQ(count<k4_boss4_candle>(), 1);
}

// At health 1 the timer's period is only 60.1 steps, yet launches must stay 144 apart even when no
// candle is left to block them.
TEST_F(Boss4Test, TwoLaunchesAreAtLeast144StepsApart) {
    k4_boss4* b = fighting_boss(400, 200);
    b->boss_health = 1;
    std::vector<long> launches;
    int seen = 0;
    for (int i = 0; i < 700; ++i) {
        w->frame();
        // The candles are gathered in a vector first because the loop destroys them as it goes.
        for (k4_boss4_candle* c : w->all<k4_boss4_candle>().to_vector())
            c->destroy(); // out at once, so only the timer and the hold limit the shots
        // Launches are counted by their sound, since the candles themselves are gone by now; a
        // rise in the count marks the frame of a launch.
        const int now = played("k4_boss4_candle_launch");
        if (now > seen) launches.push_back(w->frame_number());
        seen = now;
    }
    ASSERT_GE(launches.size(), 3u);
    for (std::size_t i = 1; i < launches.size(); ++i)
        EXPECT_GE(launches[i] - launches[i - 1], 144);
}

// The second explosion comes 12 steps after the first hit, when the flash is over but hurt is
// still set, so it is hurt and not the flash that guards the health. The new drift may go either
// way on each axis, so only the size of its speeds is checked.
TEST_F(Boss4Test, OnlyAnExplosionHurtsItAndNotWhileHurt) {
    k4_boss4* b = fighting_boss(400, 200);
    w->create_on_layer<explosion>(b->x, b->y, "Instances");
    frames(1);
    EXPECT_EQ(b->boss_health, 3);
    EXPECT_TRUE(b->hurt);
    EXPECT_TRUE(b->flash_white);
    EXPECT_EQ(b->hspeed, 0);
    EXPECT_EQ(b->vspeed, 0);
    EXPECT_EQ(played("boss_hurt"), 1);
    EXPECT_EQ(b->sprite_index,
              rt::sprites().find(b->face_left ? "k4_boss4_hurt_left" : "k4_boss4_hurt_right"));
    frames(12);
    EXPECT_FALSE(b->flash_white);
    w->create_on_layer<explosion>(b->x, b->y, "Instances");
    frames(20);
    EXPECT_EQ(b->boss_health, 3) << "a hit while hurt costs nothing";
    frames_until([&] { return !b->hurt; }, 60);
    EXPECT_FALSE(b->hurt);
    EXPECT_NEAR(std::fabs(b->hspeed), 3 * speed_unit, 1e-9) << "a new drift";
    EXPECT_NEAR(std::fabs(b->vspeed), 1.5 * speed_unit, 1e-9);
    // Its own candle harms it only through the explosion.
    k4_boss4_candle* c = candle_at(b->x + 76, b->y + 32);
    c->motion_set(0, 0);
    // The candle is too young to be armed, so for these steps it merely overlaps the boss.
    frames(3);
    EXPECT_EQ(b->boss_health, 3);
    (void)c;
}

TEST_F(Boss4Test, FourHitsLeaveACorpseThatBurstsIntoTenPiecesAndTheKey) {
    k4_boss4* b = fighting_boss(400, 200);
    k4_boss4_candle* in_air = nullptr;
    double last_x = 0, last_y = 0;
    for (int hit = 0; hit < 4; ++hit) {
        ASSERT_TRUE(w->exists(b));
        // Clearing hurt by hand lets the four hits land in four successive frames; otherwise the
        // later explosions would cost nothing.
        b->hurt = false;
        // Saved before the step, because the last hit removes the boss and the corpse must appear
        // exactly where it was.
        last_x = b->x;
        last_y = b->y;
        if (hit == 3) in_air = candle_at(100, 100);
        w->create_on_layer<explosion>(b->x, b->y, "Instances");
        frames(1);
    }
    EXPECT_FALSE(w->exists(b));
    ASSERT_EQ(count<k4_boss4_dead>(), 1);
    EXPECT_FALSE(w->exists(in_air)) << "the candle in the air goes out";
    EXPECT_FALSE(w->audio().is_playing("k4_boss_theme"));
    // The last hit stops every sound and still plays the hurt sound after the stop.
    const auto& calls = w->audio().calls();
    // Searching backwards finds the latest stop_all, so the range from rbegin to stop holds just
    // the calls made after it.
    const auto stop =
        std::find_if(calls.rbegin(), calls.rend(), [](const auto& c) { return c.op == "stop_all"; });
    // Without a stop in the log, the search below would cover every call and could pass on an
    // earlier hurt sound.
    ASSERT_NE(stop, calls.rend());
    EXPECT_TRUE(std::any_of(calls.rbegin(), stop, [](const auto& c) { return c.name == "boss_hurt"; }));
    const k4_boss4_dead* corpse = w->first<k4_boss4_dead>();
    EXPECT_NEAR(corpse->x, last_x, 1e-9);
    EXPECT_NEAR(corpse->y, last_y, 1e-9);
    // The corpse is gone after 60 frames, so its place and width are copied now for the key's
    // check.
    const double cx = corpse->x, cy = corpse->y, cw = corpse->sprite_width();
    frames(57);
    EXPECT_EQ(count<key>(), 0);
    EXPECT_NEAR(w->first<k4_boss4_dead>()->y, cy, 1e-9) << "hangs in the air";
    frames(3);
    EXPECT_EQ(count<k4_boss4_dead>(), 0);
    ASSERT_EQ(count<key>(), 1);
    const key* k = w->first<key>();
    // The key's offset is half the corpse's width less 16 on both axes; the height plays no part.
    EXPECT_EQ(k->x, cx + cw / 2 - 16);
    EXPECT_EQ(k->y, cy + cw / 2 - 16);
    EXPECT_EQ(k->key_number, 0);
    EXPECT_EQ(count<k4_boss4_gibs>(), 10);
    frames(400);
    EXPECT_EQ(count<k4_boss4_gibs>(), 0) << "the pieces splat or leave";
    EXPECT_FALSE(hero_dead(*world_hero(*w))) << "nothing left after the win kills the hero";
}

// The boss is one hit from death, and the explosion that kills it is still there a step later. The
// hero is then moved to its centre and must live, while a new explosion centred on him kills, so
// the exemption belongs to that one blast and not to the hero.
TEST_F(Boss4Test, TheExplosionOfTheKillingHitFadesOutHarmless) {
    k4_boss4* b = fighting_boss(400, 200);
    b->boss_health = 1;
    auto* blast = w->create_on_layer<explosion>(b->x, b->y, "Instances");
    frames(1);
    ASSERT_FALSE(w->exists(b));
    ASSERT_TRUE(w->exists(blast));
    // The hero is caught in it as it fades.
    rt::Entity* hero = world_hero(*w);
    hero->x = blast->x + blast->sprite_width() / 2;
    hero->y = blast->y + blast->sprite_height() / 2;
    frames(2);
    EXPECT_FALSE(hero_dead(*hero));
    // Any other explosion still kills.
    auto* later = w->create_on_layer<explosion>(hero->x - 80, hero->y - 80, "Instances");
    frames(2);
    EXPECT_TRUE(hero_dead(*hero));
    (void)later;
}

} // namespace
} // namespace boss_test
