// A room of mechanisms played as a player would, by the input script beside it (the same files the
// headless runner plays): the floor button opens its blocks, the timer button lifts the door, the hero
// walks through and on under the turning rotator to the swinging vine.
#include "mechanisms_fixture.h"

#include "hazards/buttons.h"
#include "hazards/danger_doors.h"
#include "hazards/rotator.h"
#include "player/hero.h"
#include "runtime/data_dir.h"
#include "shared/button_block.h"
#include "shared/vine_hook.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace mechanisms_test {
namespace {

std::string read(const std::string& rel) {
    std::ifstream in(rt::data_path(rel));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(MechanismTest, TheFixtureRoomIsPlayedThroughByItsScript) {
    w->rooms().add_json("MechanismsFixture", read("tests/hazards/rooms/MechanismsFixture.json"));
    const rt::InputScript script =
        rt::InputScript::parse(read("tests/hazards/rooms/mechanisms_fixture.script"));
    ASSERT_TRUE(w->start_room("MechanismsFixture")) << w->last_error();
    danger_door* door = w->first<danger_door>();
    const double door_rest = door->y;
    rotator_platform* platform = w->first<rotator_platform>();
    vine_hook* hook = w->first<vine_hook>();
    double door_top = door_rest, hook_left = hook->x, hook_right = hook->x;
    const double platform_start = platform->x;
    long blocks_gone = -1;
    for (long f = 0; f < 720; ++f) {
        script.apply(f, w->input());
        w->frame();
        door_top = std::min(door_top, door->y.value());
        hook_left = std::min(hook_left, hook->x.value());
        hook_right = std::max(hook_right, hook->x.value());
        if (blocks_gone < 0 && w->count<button_block>() == 0) blocks_gone = f;
        ASSERT_FALSE(global.gameover) << "frame " << f;
    }
    EXPECT_GT(blocks_gone, 0);
    EXPECT_LT(blocks_gone, 230); // open before the hero walks on
    EXPECT_TRUE(w->first<button>()->unlocked);
    EXPECT_DOUBLE_EQ(door_top, door_rest - 128);
    EXPECT_DOUBLE_EQ(door->y, door_rest); // and back down behind the hero
    EXPECT_GT(world_hero(*w)->x, 1200);
    EXPECT_NE(platform->x, platform_start);
    EXPECT_GT(hook_right - hook_left, 200);
}

} // namespace
} // namespace mechanisms_test
