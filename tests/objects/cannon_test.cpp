// Cannons: their periods (and hard mode's, with each kind's exempt rooms), the start trigger, the possum
// wrecks, the boss cannons' withdrawal, and the balls' flight, bursts and updrafts.
#include "hero_room_fixture.h"

#include "objects/cannons.h"
#include "objects/fan_area.h"
#include "player/kibbet.h"
#include "shell/global_controller.h"
#include "shell/puff.h"

namespace objects_test {
namespace {

class Cannons : public HeroRoomTest {
  protected:
    // The frames (from the room's start) in which `c` fired, over `n` frames.
    std::vector<int> shots(cannon_base* c, int n) {
        std::vector<int> at;
        for (int f = 1; f <= n; ++f) {
            const int before = w->count<cannon_ball>();
            w->frame();
            // A shot makes a ball in the frame; none reaches the room's edge this soon.
            if (w->count<cannon_ball>() > before) at.push_back(f);
        }
        (void)c;
        return at;
    }
    // Wide enough that no ball of the period tests reaches the edge within 400 frames.
    std::vector<std::string> open_rows() { return std::vector<std::string>(60, std::string(120, '.')); }
};

struct Period {
    const char* type;
    const char* room;
    bool hard;
    int period;
};

class CannonPeriods : public Cannons, public ::testing::WithParamInterface<Period> {};

TEST_P(CannonPeriods, FirstShotAfterSixFramesThenEveryPeriod) {
    const Period p = GetParam();
    global.hard_mode = p.hard;
    room(p.room, open_rows(), std::string(R"({"type":")") + p.type + R"(","x":1888,"y":896})");
    auto* c = static_cast<cannon_base*>(w->all(rt::types().get(p.type)).first());
    EXPECT_EQ(shots(c, 6 + 2 * p.period), (std::vector<int>{6, 6 + p.period, 6 + 2 * p.period}));
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndRooms, CannonPeriods,
    ::testing::Values(
        Period{"cannon_left", "Level12", false, 120}, Period{"cannon_left", "Level12", true, 90},
        Period{"cannon_right", "Level12", true, 90}, Period{"cannon_up", "Level12", true, 90},
        Period{"cannon_down", "Level12", true, 90},
        // Level36 keeps the period for all four kinds.
        Period{"cannon_left", "Level36", true, 120}, Period{"cannon_right", "Level36", true, 120},
        Period{"cannon_up", "Level36", true, 120}, Period{"cannon_down", "Level36", true, 120},
        // Level17, 28, 37 and 44 only for the right kind...
        Period{"cannon_right", "Level17", true, 120}, Period{"cannon_right", "Level44", true, 120},
        Period{"cannon_left", "Level17", true, 90}, Period{"cannon_up", "Level28", true, 90},
        // ...Level18 and 39 only for the other three.
        Period{"cannon_left", "Level18", true, 120}, Period{"cannon_down", "Level39", true, 120},
        Period{"cannon_right", "Level18", true, 90}, Period{"cannon_right", "Level39", true, 90}),
    [](const auto& info) {
        return std::string(info.param.type) + "_" + info.param.room + (info.param.hard ? "_hard" : "_normal");
    });

TEST_F(Cannons, DelayAndFrequencyFromTheRoom) {
    room("Level12", open_rows(),
         R"({"type":"cannon_up","x":1888,"y":896,"data":{"delay":1,"frequency":0.5}})");
    EXPECT_EQ(shots(w->first<cannon_up>(), 66 + 60), (std::vector<int>{66, 96, 126}));
}

TEST_F(Cannons, InPossumModeOnlyTheRightKindStays) {
    global.possum_mode = true;
    room("Level12", open_rows(),
         R"({"type":"cannon_left","x":64,"y":64,"data":{"break_cannon":true}},
            {"type":"cannon_up","x":256,"y":64,"data":{"break_cannon":true}},
            {"type":"cannon_down","x":448,"y":64,"data":{"break_cannon":true}},
            {"type":"cannon_right","x":640,"y":64,"data":{"break_cannon":true}},
            {"type":"cannon_up","x":832,"y":64})");
    EXPECT_EQ(w->count<cannon_up>(), 1); // the one without the flag
    EXPECT_EQ(w->count<cannon_left>() + w->count<cannon_down>(), 0);
    EXPECT_EQ(w->count<broken_cannon>(), 3);
    EXPECT_EQ(w->count<cannon_right>(), 1);
    frames(6);
    EXPECT_EQ(w->count<cannon_ball>(), 2); // the two that stayed fire, the wrecks never
}

TEST_F(Cannons, WaitingSideCannonsFireWhenARidingHeroPassesTheStart) {
    load("Level12", floor_rows(40, 15),
         R"({"type":"cannon_left","x":64,"y":64,"data":{"wait_for_trigger":true}},
            {"type":"cannon_right","x":1100,"y":64,"data":{"wait_for_trigger":true}},
            {"type":"cannon_up","x":700,"y":200,"data":{"wait_for_trigger":true}},
            {"type":"cannon_start","x":400,"y":384})");
    kibbet* k = emerged(256, 448);
    cannon_start* start = w->first<cannon_start>();
    // On foot: nothing, and the trigger stays armed.
    k->x = 416;
    frames(30);
    EXPECT_FALSE(start->done);
    EXPECT_EQ(w->count<cannon_ball>(), 0);
    k->riding = true;
    frames(1);
    EXPECT_TRUE(start->done);
    EXPECT_EQ(w->count<cannon_ball>(), 2);
    EXPECT_FALSE(w->first<cannon_left>()->wait_for_trigger);
    EXPECT_DOUBLE_EQ(w->first<cannon_left>()->alarm[cannon_base::al_fire], 120);
    EXPECT_TRUE(w->first<cannon_up>()->wait_for_trigger); // the trigger reaches only the side kinds
    k->riding = false;
}

TEST_F(Cannons, BallPassesCannonsFacingItsWayAndBurstsOnTheOthers) {
    // From the left: its own cannon, another cannon_left, then a cannon_right in the way.
    room("Level12", open_rows(),
         R"({"type":"cannon_left","x":64,"y":64},{"type":"cannon_left","x":256,"y":64,"data":{"delay":100}},
            {"type":"cannon_right","x":512,"y":64,"data":{"delay":100}})");
    frames(6);
    cannon_ball* ball = w->first<cannon_ball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(ball->hspeed, 20 * sa, 1e-9);
    const int flew = frames_until([&] { return !w->exists(ball); }, 400);
    // It got as far as the right cannon's face (x 512) less its half width, moving 3.5 px a frame.
    EXPECT_NEAR(96 + flew * 20 * sa, 512 - 10, 6);
}

TEST_F(Cannons, BallBurstsOnATileWithSoundAndFirePuffsInView) {
    std::vector<std::string> rows(15, std::string(30, '.'));
    for (auto& r : rows)
        r[20] = '#'; // a wall of tiles from x 640
    room("Level12", rows, R"({"type":"cannon_left","x":64,"y":64})");
    frames(6);
    w->audio().clear_calls();
    cannon_ball* ball = w->first<cannon_ball>();
    const int flew = frames_until([&] { return !w->exists(ball); }, 400);
    EXPECT_NEAR(96 + flew * 20 * sa, 640 - 10, 6);
    EXPECT_EQ(plays("fire_out"), 1);
}

TEST_F(Cannons, OffScreenCannonsFireSilentlyAndTheirBallsBurstSilently) {
    std::vector<std::string> rows(15, std::string(90, '.'));
    for (auto& r : rows)
        r[60] = '#';
    room("Level12", rows, R"({"type":"cannon_left","x":1400,"y":64})");
    const int puffs_before = w->count<puff>();
    frames(6);
    EXPECT_EQ(w->count<cannon_ball>(), 1);
    EXPECT_EQ(w->count<puff>(), puffs_before); // no smoke at the muzzle
    frames_until([&] { return w->count<cannon_ball>() == 0; }, 400);
    frames(1);
    EXPECT_EQ(plays("cannon"), 0);
    EXPECT_EQ(plays("fire_out"), 0);
}

TEST_F(Cannons, BallThatLeavesTheRoomIsRemoved) {
    room("Level12", std::vector<std::string>(15, std::string(30, '.')),
         R"({"type":"cannon_left","x":800,"y":64})");
    frames(6);
    EXPECT_EQ(w->count<cannon_ball>(), 1);
    frames(60);
    EXPECT_EQ(w->count<cannon_ball>(), 0);
}

TEST_F(Cannons, DownwardBallTurnsInAnUpdraftAndRecoversBelowIt) {
    for (const char* room_name : {"Level12", "Level30"}) {
        SCOPED_TRACE(room_name);
        w = test::make_world();
        controller = w->create<global_controller>(0, 0, 0);
        room(room_name, open_rows(),
             R"({"type":"cannon_down","x":256,"y":0},{"type":"fan_area","x":256,"y":300})");
        frames(6);
        cannon_ball* ball = w->first<cannon_ball>();
        ASSERT_NE(ball, nullptr);
        const double entry = 20 * sa;
        double lowest = entry;
        for (int i = 0; i < 200 && w->exists(ball); ++i) {
            frames(1);
            if (!w->exists(ball)) break;
            lowest = std::min(lowest, ball->vspeed);
        }
        if (std::string(room_name) == "Level30") {
            EXPECT_DOUBLE_EQ(lowest, entry); // no updraft for balls in that room
        } else {
            EXPECT_LT(lowest, 0);                // it turned and rose
            EXPECT_GE(lowest, entry - 10 - 0.1); // at most 10 px per frame faster upward than it came
        }
    }
}

TEST_F(Cannons, BossCannonWithdrawsAfterItsShotAndBringsOutTheOtherSide) {
    room("Level12", open_rows(),
         R"({"type":"cannon_left","x":64,"y":64,"data":{"boss_cannon":true}},
            {"type":"cannon_right","x":900,"y":64,"data":{"boss_cannon":true,"hide":true}})");
    cannon_left* l = w->first<cannon_left>();
    cannon_right* r = w->first<cannon_right>();
    EXPECT_DOUBLE_EQ(r->x, 900 - 32); // placed hidden
    frames(200);
    EXPECT_EQ(w->count<cannon_ball>(), 0); // only its buttons fire it
    l->user_event(cannon_base::ev_fire_cannon);
    EXPECT_EQ(w->count<cannon_ball>(), 1);
    frames(24);
    EXPECT_TRUE(l->hide);
    EXPECT_FALSE(r->hide);
    frames(24);
    EXPECT_DOUBLE_EQ(l->x, 64 - 32);
    EXPECT_DOUBLE_EQ(r->x, 900 - 32 - 32); // out of its wall, to the left
}

} // namespace
} // namespace objects_test
