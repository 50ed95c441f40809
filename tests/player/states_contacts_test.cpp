// Contacts that put the hero into a state for as long as they last: quicksand, conveyors, updrafts,
// hooks and climbing strips, and keys.
#include "states_fixture.h"

#include "level/key.h"
#include "objects/conveyors.h"
#include "objects/fan_area.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "shared/climbables.h"
#include "shared/quicksand_area.h"
#include "shell/puff.h"

#include <algorithm>
#include <vector>

// An object of a test's own, with a contact registered here the way every object's file does it.
class contact_probe : public rt::Entity {};
RT_TYPE(contact_probe, rt::Entity) {
    t.sprite("conveyor_left_area");
}

namespace states_test {
namespace {

std::vector<int> probe_touches; // the ids met, one entry per run of the contact
void touch_contact_probe(kibbet&, rt::Entity& other) {
    probe_touches.push_back(other.id());
}
const kibbet_contact contact_probe_contact = kibbet_contact::with<contact_probe>(&touch_contact_probe);

class Contacts : public StatesTest {
  protected:
    // A floor whose top is y = 448 and a hero standing at x = 144, y = 424.
    kibbet* ground(const std::string& more = "") {
        load("Level12", floor_rows(40, 15), more);
        kibbet* k = emerged(128, 448);
        global.stage_type = "Yard";
        return k;
    }
    // A strip of 32-px cells of a zone type at the hero's feet.
    template <class T> T* strip_at_feet(const char* sprite, double cells) {
        T* s = w->create_on_layer<T>(96, 416, "Instances");
        s->sprite_index = rt::sprites().find(sprite);
        s->image_xscale = cells;
        return s;
    }
};

TEST_F(Contacts, AContactRegisteredInAnObjectsFileRunsOncePerFramePerTouchingEntity) {
    ground();
    probe_touches.clear();
    const int a = strip_at_feet<contact_probe>("conveyor_left_area", 2)->id();
    const int b = strip_at_feet<contact_probe>("conveyor_left_area", 4)->id();
    frames(3);
    std::sort(probe_touches.begin(), probe_touches.end());
    EXPECT_EQ(probe_touches, (std::vector<int>{a, a, a, b, b, b}));
}

TEST_F(Contacts, QuicksandHoldsTheHeroAndAJumpOutIsImmuneForTwoFrames) {
    kibbet* k = ground();
    strip_at_feet<quicksand_area>("conveyor_left_area", 4);
    // No floor under the strip: the hero sinks into it.
    for (int col = 3; col < 7; ++col)
        w->layer("Collisions")->set_tile(col, 14, 0);
    frames(2);
    ASSERT_TRUE(k->in_quicksand);
    const double y = k->y;
    frames(1);
    EXPECT_NEAR(k->y - y, 3 * sa, 1e-9);
    EXPECT_DOUBLE_EQ(k->quicksand_y, 416);
    hold(rt::Key::Right);
    frames(1);
    EXPECT_NEAR(k->hspeed, 0.05 * run, 1e-9); // a crawl
    let_go(rt::Key::Right);
    const int puffs = w->count<puff>();
    tap(rt::Key::Space);
    EXPECT_FALSE(k->in_quicksand);
    EXPECT_TRUE(k->quicksand_immune);
    EXPECT_LT(k->vspeed, 0);
    EXPECT_EQ(w->count<puff>() - puffs, 3);
    frames(1);
    EXPECT_FALSE(k->in_quicksand); // still inside the strip, but not caught again yet
    frames(1);
    EXPECT_TRUE(k->in_quicksand); // the immunity is over
}

TEST_F(Contacts, QuicksandNeverCatchesInThePit) {
    kibbet* k = ground();
    global.stage_type = "Pit";
    strip_at_feet<quicksand_area>("conveyor_left_area", 4);
    frames(5);
    EXPECT_FALSE(k->in_quicksand);
}

struct ConveyorCase {
    const char* name;
    int hold;     // -1 left, 0 none, 1 right
    double speed; // in run speeds
};
void PrintTo(const ConveyorCase& c, std::ostream* os) {
    *os << c.name;
}

class Conveyor : public Contacts, public ::testing::WithParamInterface<ConveyorCase> {};

TEST_P(Conveyor, RightRunningBeltSetsTheWalkingSpeed) {
    const ConveyorCase c = GetParam();
    kibbet* k = ground();
    const rt::Key key = c.hold < 0 ? rt::Key::Left : rt::Key::Right;
    if (c.hold != 0) hold(key);
    strip_at_feet<conveyor_right_area>("conveyor_right_area", 20);
    frames(3);
    const double x = k->x;
    frames(1);
    EXPECT_NEAR(k->x - x, c.speed * run, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Belts, Conveyor,
                         ::testing::Values(ConveyorCase{"Idle", 0, 1.0},
                                           ConveyorCase{"HoldingLeft", -1, -0.1},
                                           ConveyorCase{"HoldingRight", 1, 1.8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, UpdraftLiftsOnlyOnceFadedInToPointOneFive) {
    kibbet* k = ground();
    w->create_on_layer<fan_area>(112, 200, "Instances");
    const double y = k->y;
    frames(35); // alpha 0.125 after five ticks of 6 frames
    EXPECT_FALSE(k->on_fan);
    EXPECT_DOUBLE_EQ(k->y, y);
    frames(3);
    EXPECT_TRUE(k->on_fan);
    EXPECT_LT(k->y, y);
}

TEST_F(Contacts, LettingGoOfAHookKeepsThatHookOutOfReachButNotAnother) {
    kibbet* k = ground(R"({"type":"hook","x":300,"y":200})");
    hook* low = w->first<hook>();
    k->x = 316;
    k->y = 280;
    frames(10);
    ASSERT_TRUE(k->climbing);
    EXPECT_DOUBLE_EQ(k->x, 316); // 16 px right of the hook
    EXPECT_DOUBLE_EQ(k->y, 277); // 77 px below it
    EXPECT_DOUBLE_EQ(k->vspeed, 0);
    tap(rt::Key::Space);
    EXPECT_FALSE(k->climbing);
    EXPECT_TRUE(k->left_hook);
    EXPECT_EQ(k->climb_drop_timer, 35);
    // Rising through the same hook does not take it again...
    frames(3);
    EXPECT_FALSE(k->climbing);
    EXPECT_TRUE(low->box().overlaps(k->box()));
    // ...but another hook in the way is taken at once.
    hook* other = w->create_on_layer<hook>(300, k->y - 70, "Instances");
    frames(2);
    EXPECT_TRUE(k->climbing);
    EXPECT_EQ(k->last_hook.get(), other);
}

TEST_F(Contacts, AJumpInTheFirstSixFramesOfAClimbDoesNotLetGo) {
    kibbet* k = ground(R"({"type":"hook","x":300,"y":200})");
    k->x = 316;
    k->y = 280;
    frames(2);
    ASSERT_TRUE(k->climbing);
    tap(rt::Key::Space);
    EXPECT_TRUE(k->climbing);
    EXPECT_FALSE(k->climb_drop);
}

TEST_F(Contacts, ClimbingStripsCannotBeRetakenForTwentyFourFramesAfterLettingGo) {
    std::string wall;
    for (int i = 0; i < 8; ++i)
        wall += std::string(i ? "," : "") + R"({"type":"climbing_thing","x":320,"y":)" +
                std::to_string(160 + 32 * i) + "}";
    kibbet* k = ground(wall);
    k->x = 336;
    k->y = 330;
    frames(10);
    ASSERT_TRUE(k->climbing);
    EXPECT_FALSE(k->on_hook);
    tap(rt::Key::Space);
    ASSERT_FALSE(k->climbing);
    EXPECT_FALSE(k->left_hook);
    EXPECT_EQ(frames_until([&] { return k->climbing; }, 60), 24);
}

TEST_F(Contacts, AKeyTouchedWhileTheGameIsOverIsNotUsed) {
    kibbet* k = ground();
    key* kk = w->create_on_layer<key>(k->x - 16, k->y - 16, "Instances");
    global.gameover = true;
    frames(2);
    EXPECT_FALSE(kk->unlocked);
    global.gameover = false;
    frames(1);
    EXPECT_TRUE(kk->unlocked);
}

} // namespace
} // namespace states_test
