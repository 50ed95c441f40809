// The second game's alternate hero (possum mode in its flow): a hop on every new direction press instead
// of a jump, with its own braking.
#include "player/kibbet.h"
#include "states_fixture.h"

namespace states_test {
namespace {

class Grunce : public StatesTest {
  protected:
    kibbet* hero_on_floor() {
        global.possum_mode = true;
        global.current_game = "kibbet2";
        load("Level62", floor_rows(40, 15));
        return emerged(128, 448);
    }
};

TEST_F(Grunce, EveryNewDirectionPressHopsAndJumpDoesNothing) {
    kibbet* k = hero_on_floor();
    tap(rt::Key::Space);
    EXPECT_GE(k->vspeed, 0); // no jump on foot
    EXPECT_TRUE(k->on_ground);
    hold(rt::Key::Right);
    frames(1);
    EXPECT_NEAR(k->hspeed, 26 * sa, 1e-9);
    EXPECT_NEAR(k->vspeed, -45 * sa, 1e-9);
    EXPECT_TRUE(played("flap"));
    // Held on, no new hop: the speed decays by 0.1 k per frame.
    frames(1);
    EXPECT_NEAR(k->hspeed, 26 * sa - 0.1 * sa * st, 1e-9);
    // Letting go while rising fast halves the rise; a new press hops again, in the air too.
    let_go(rt::Key::Right);
    frames(1);
    EXPECT_GE(k->vspeed, -45 * sa / 2);
    hold(rt::Key::Left);
    frames(1);
    EXPECT_NEAR(k->hspeed, -26 * sa, 1e-9);
    EXPECT_NEAR(k->vspeed, -45 * sa, 1e-9);
}

} // namespace
} // namespace states_test
