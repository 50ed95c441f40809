// Riding: boarding, the Momato's bounce, the ride's end and the dismount, one ride per life, and the
// flying burglar's forced flight.
#include "states_fixture.h"

#include "hazards/timer_block_kill.h"
#include "player/kibbet.h"
#include "shared/finished_mounts.h"
#include "shared/mounts.h"

#include <algorithm>

namespace states_test {
namespace {

class Riding : public StatesTest {
  protected:
    // A floor whose top is y = 448, a hero standing at x = 144 and `more` placed instances.
    kibbet* ground(const std::string& more, int columns = 40) {
        greeted();
        load("Level12", floor_rows(columns, 15), more);
        return emerged(128, 448);
    }
    // The mounts greeted the hero on an earlier try, so they let him board without a word.
    void greeted() { global.momato_dialog_read = true; }
    // Walks right until the hero is seated on a mount.
    void board(kibbet* k) {
        hold(rt::Key::Right);
        frames_until([&] { return k->get_on_burg; });
        let_go(rt::Key::Right);
        frames_until([&] { return k->riding; }, 20);
    }
};

TEST_F(Riding, BoardingMomatoTweensOntoItAndSeatsTheRider) {
    kibbet* k = ground(R"({"type":"momato","x":300,"y":448},{"type":"timer_block_kill","x":900,"y":300})");
    momato* m = w->first<momato>();
    hold(rt::Key::Right);
    frames_until([&] { return k->get_on_burg; });
    let_go(rt::Key::Right);
    EXPECT_EQ(k->burgurgular.get(), m);
    EXPECT_DOUBLE_EQ(k->hspeed, 0);
    EXPECT_EQ(w->count<timer_block_kill>(), 0); // boarding Momato clears the deadly timer blocks
    EXPECT_EQ(m->alarm[mount_base::al_seat_rider], 12);
    const int n = frames_until([&] { return k->riding; }, 20);
    EXPECT_EQ(n, 12);
    EXPECT_DOUBLE_EQ(k->x, 300);
    EXPECT_DOUBLE_EQ(k->y - k->vspeed, 448 - 58); // seated there before this frame's motion
    EXPECT_EQ(k->sprite_index, k->s_ride_right);
    EXPECT_TRUE(k->no_ground_puffs);
    EXPECT_EQ(k->tween, 0);
}

// The walking mounts: seated 58 px above the mount's y and carrying it at half the ride image's height
// below, the rider does not move the mount, and the two stand on the floor together.
class SeatedOnFloor : public Riding, public ::testing::WithParamInterface<const char*> {};

TEST_P(SeatedOnFloor, MountStaysWhereItStood) {
    kibbet* k = ground(std::string(R"({"type":")") + GetParam() + R"(","x":300,"y":448})");
    rt::Entity* m = w->all(rt::types().get(GetParam())).first();
    board(k);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(m->y, 448);
        EXPECT_EQ(m->bbox_bottom(), 447);
        EXPECT_EQ(k->bbox_bottom(), 447);
        EXPECT_DOUBLE_EQ(m->x, k->x);
        frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, SeatedOnFloor, ::testing::Values("burgurgular", "momato"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(Riding, MomatoBouncesTheRiderOnEveryLandingAfterTheFirstJump) {
    kibbet* k = ground(R"({"type":"momato","x":300,"y":448})");
    board(k);
    momato* m = w->first<momato>();
    tap(rt::Key::Space); // the take-off, less one frame of the riding gravity
    EXPECT_NEAR(k->vspeed, -79 * sa + 1.7 * sa * st, 1e-9);
    for (int bounce = 0; bounce < 2; ++bounce) {
        frames_until([&] { return k->vspeed > 0; });
        frames_until([&] { return k->vspeed < 0; }, 120);
        EXPECT_NEAR(k->vspeed, -79 * sa, 1e-9);
        EXPECT_TRUE(m->springing);
        EXPECT_EQ(m->alarm[momato::al_end_mount_squash], 6);
        EXPECT_TRUE(played("bounce"));
    }
}

TEST_F(Riding, RideEndDismountsOntoAFinishedMomatoAndThereIsNoSecondRide) {
    kibbet* k = ground(R"({"type":"momato","x":300,"y":448},{"type":"ride_end","x":500,"y":256},
                          {"type":"ride_end","x":500,"y":320},{"type":"ride_end","x":500,"y":384},
                          {"type":"momato","x":900,"y":448})");
    board(k);
    hold(rt::Key::Right);
    frames_until([&] { return k->ride_eject; }, 300);
    let_go(rt::Key::Right);
    ASSERT_TRUE(k->ride_eject);
    EXPECT_DOUBLE_EQ(k->riding_look_target, 0);
    frames_until([&] { return k->ride_ended; }, 120);
    ASSERT_TRUE(k->ride_ended);
    EXPECT_FALSE(k->riding);
    EXPECT_TRUE(k->big_spring);
    EXPECT_NEAR(k->vspeed, -72 * sa, 1e-9);
    EXPECT_NEAR(k->hspeed, 33 * sa, 0.1); // to the right: Momato faced right
    EXPECT_EQ(w->count<momato>(), 1);     // the ridden one is gone, the far one waits
    ASSERT_EQ(w->count<momato_done>(), 1);
    EXPECT_FALSE(w->first<momato_done>()->facing_left);

    // The far Momato lets this hero pass.
    momato* other = w->first<momato>();
    frames(60);
    k->x = other->x;
    k->y = other->y - 40;
    frames(2);
    EXPECT_FALSE(k->riding);
    EXPECT_EQ(other->alarm[mount_base::al_seat_rider], -1);
}

TEST_F(Riding, DismountingFromALeftFacingMomatoSpringsLeftAndLeavesItFacingLeft) {
    kibbet* k = ground(R"({"type":"momato","x":300,"y":448},{"type":"ride_end","x":64,"y":320},
                          {"type":"ride_end","x":64,"y":384})");
    board(k);
    hold(rt::Key::Left);
    frames_until([&] { return k->ride_ended; }, 300);
    let_go(rt::Key::Left);
    ASSERT_TRUE(k->ride_ended);
    EXPECT_NEAR(k->hspeed, -33 * sa, 0.1); // less the slight brake of steering along a hard launch
    EXPECT_NEAR(k->vspeed, -72 * sa, 1e-9);
    ASSERT_EQ(w->count<momato_done>(), 1);
    momato_done* done = w->first<momato_done>();
    EXPECT_TRUE(done->facing_left);
    EXPECT_EQ(done->sprite_index, rt::sprites().find("momato_done_left"));
}

TEST_F(Riding, RideEndWithoutAMountDoesNothing) {
    kibbet* k = ground(R"({"type":"ride_end","x":240,"y":384})");
    hold(rt::Key::Right);
    frames(60);
    EXPECT_GT(k->x, 260);
    EXPECT_FALSE(k->ride_eject);
    EXPECT_FALSE(k->ride_ended);
}

TEST_F(Riding, FlyingBurglarFliesRightWhateverIsHeldAndCrashesIntoWalls) {
    std::vector<std::string> rows = floor_rows(40, 15);
    for (int r = 0; r < 14; ++r)
        rows[static_cast<std::size_t>(r)][30] = '#';
    greeted();
    load("Level12", rows, R"({"type":"k4_fly_burgurgular","x":300,"y":440})");
    kibbet* k = emerged(128, 448);
    board(k);
    ASSERT_TRUE(k->fly_burg);
    // The first touch started its engine, once.
    const auto& calls = w->audio().calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const rt::SoundCall& c) { return c.op == "loop" && c.name == "flyburg"; }),
              1);
    EXPECT_TRUE(w->first<k4_fly_burgurgular>()->go);
    hold(rt::Key::Left);
    frames(2);
    EXPECT_NEAR(k->hspeed, 1.35 * run, 1e-9);
    // It flies 15 px ahead of the rider, 22 px above the bottom of the rider's image.
    rt::Entity* m = w->first<k4_fly_burgurgular>();
    EXPECT_DOUBLE_EQ(m->x, k->x + 15);
    EXPECT_DOUBLE_EQ(m->y, k->y + k->sprite_height() / 2 - 22);
    // The camera looks ahead at half a pixel per frame toward 150 px.
    const double look = k->riding_look_offset;
    frames(10);
    EXPECT_NEAR(k->riding_look_offset - look, 5, 1e-9);
    frames_until([&] { return k->dead; }, 400);
    EXPECT_TRUE(k->dead);
    EXPECT_LT(k->x, 30 * 32);
}

} // namespace
} // namespace states_test
