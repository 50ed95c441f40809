// A movement trigger starts the waiting wide spiky blocks, whatever kind it names.
#include "path_fixture.h"

#include "hazards/movement_triggers.h"
#include "hazards/spiky_blocks.h"

namespace path_test {
namespace {

class SpikyTrigger : public PathTest {};

// Any movement trigger starts a waiting wide block, whatever kind it names; the medium block has no start.
TEST_F(SpikyTrigger, AnyTriggerStartsAWaitingWideBlock) {
    load(placed("wide_spiky_block", 600, 100,
                R"("path_string":"R1|L1","move_speed":0.3,"touch_to_start":true)") +
         "," +
         placed("medium_spiky_block", 600, 300,
                R"("path_string":"R1|L1","move_speed":0.3,"touch_to_start":true)") +
         "," + placed("movement_trigger", 300, 480, R"("object_target":"tunnelborer_left")"));
    hero_at(200);
    EXPECT_TRUE(w->first<wide_spiky_block>()->touch_to_start);
    hold(rt::Key::Right);
    frames_until([&] { return w->first<movement_trigger>()->done; }, 120);
    EXPECT_FALSE(w->first<wide_spiky_block>()->touch_to_start);
    EXPECT_EQ(w->first<wide_spiky_block>()->alarm[0] > 0, true);
    EXPECT_TRUE(w->first<medium_spiky_block>()->touch_to_start);
}

} // namespace
} // namespace path_test
