// Seconds become frames by one rule everywhere: an alarm worked out from seconds lands on its whole frame
// when seconds x 60 is only a hair off it ((0.2 + 0.1) x 60 is 18.000000000000004, 4.15 x 60 is
// 249.00000000000003), as the path runner's first step does, instead of counting one frame more.
#include "hero_room_fixture.h"

#include "objects/balloons.h"
#include "objects/big_bubble.h"
#include "objects/fan_area.h"
#include "objects/flamethrowers.h"
#include "shared/barrel_cannon.h"
#include "shared/moving_platform.h"

namespace objects_test {
namespace {

class AlarmCounts : public HeroRoomTest {};

TEST_F(AlarmCounts, SecondsBecomeTheWholeFramesThePathRunnerCounts) {
    struct Case {
        const char* type;
        const char* data;
        int alarm;
        double frames;
    } cases[] = {
        {"ud_platform", R"("path_string":"R1","move_speed":0.5,"delay":0.2)", 0, 18}, // the reference
        {"balloon", R"("path_string":"R1","move_speed":0.5,"delay":0.2)", balloon::al_path_step, 18},
        {"bouncy_cloud", R"("path_string":"R1","move_speed":0.5,"delay":0.2)", bouncy_cloud::al_path_step,
         18},
        {"balloon_generator", R"("delay":0.2)", balloon_generator::al_release, 18},
        {"big_bubble_generator", R"("delay":0.2)", big_bubble_generator::al_release, 18},
        {"fan", R"("delay":0.2)", fan::al_blades, 18},
        {"fan", R"("toggle":true,"toggle_time":4.15)", fan::al_toggle, 249},
        {"barrel_cannon", R"("p_rotate":true,"p_rotate_delay":4.15)", barrel_cannon::al_periodic_turn, 249},
        {"flamethrower", R"("length":3,"can_turn":false)", flamethrower::al_shoot, 10}, // 0.5 / 3 s
        {"flamethrower", R"("length":6,"can_turn":false)", flamethrower::al_shoot, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data);
        w = test::make_world();
        SetUp();
        room("Level12", floor_rows(40, 15),
             std::string(R"({"type":")") + c.type + R"(","x":320,"y":160,"data":{)" + c.data + "}}");
        rt::Entity* e = w->all(rt::types().get(c.type)).first();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->alarm[c.alarm], c.frames);
    }
}

// A balloon with a path and a platform with the same delay take their first step in the same frame.
TEST_F(AlarmCounts, ABalloonStepsWithAPlatformOfTheSameDelay) {
    room("Level12", floor_rows(40, 15),
         R"({"type":"balloon","x":320,"y":160,"data":{"path_string":"R1","move_speed":0.5,"delay":0.2}},
            {"type":"ud_platform","x":640,"y":160,"data":{"path_string":"R1","move_speed":0.5,"delay":0.2}})");
    auto* b = w->first<balloon>();
    auto* p = w->first<ud_platform>();
    ASSERT_TRUE(b && p);
    const int balloon_at = frames_until([&] { return b->current_direction == "R"; }, 60);
    EXPECT_EQ(p->current_direction, "R");
    EXPECT_EQ(balloon_at, 18);
}

} // namespace
} // namespace objects_test
