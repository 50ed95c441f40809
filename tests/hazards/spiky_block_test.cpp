// Spiky blocks: their first step by kind, the spikes part locked on, the sided thud, and the trigger start.
#include "path_fixture.h"

#include "hazards/spiky_blocks.h"
#include "shared/hazards.h"
#include "shell/global_controller.h"

namespace path_test {
namespace {

class Spiky : public PathTest {};

TEST_F(Spiky, FirstStepByKindAndDelay) {
    struct Case {
        const char* type;
        const char* delay;
        double frames;
    } cases[] = {{"medium_spiky_block", "0", 1},  {"tall_spiky_block", "0", 6},
                 {"wide_spiky_block", "0", 6},    {"medium_spiky_block", "0.5", 30},
                 {"tall_spiky_block", "0.5", 36}, {"tall_spiky_block", "0.2", 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " delay " + c.delay);
        w = test::make_world();
        SetUp();
        load(placed(c.type, 200, 100,
                    std::string(R"("path_string":"R1|L1","move_speed":0.3,"delay":)") + c.delay));
        rt::Entity* b = w->all(rt::types().get(c.type)).first();
        EXPECT_EQ(b->alarm[0], c.frames);
    }
}

// The part is at the block's centre less (44, 44), (44, 92) or (92, 44) at the end of every frame, pauses
// and rests included.
TEST_F(Spiky, SpikesStayLockedToTheBlock) {
    load(placed("medium_spiky_block", 200, 100, R"("path_string":"R2|P1|D1|L2|U1","move_speed":0.2)") + "," +
         placed("tall_spiky_block", 400, 100, R"("path_string":"D2|U2","move_speed":0.2)") + "," +
         placed("wide_spiky_block", 600, 100));
    for (int i = 0; i < 300; ++i) {
        w->frame();
        for (rt::Entity* e : w->all_entities()) {
            spiky_block* b = e->as<spiky_block>();
            if (!b) continue;
            rt::Entity* s = b->spikes.get();
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(s->is<hazards>());
            const double dx = b->is<wide_spiky_block>() ? -92 : -44,
                         dy = b->is<tall_spiky_block>() ? -92 : -44;
            ASSERT_DOUBLE_EQ(s->x, b->x + b->sprite_width() / 2 + dx);
            ASSERT_DOUBLE_EQ(s->y, b->y + b->sprite_height() / 2 + dy);
        }
    }
    // The still one has no tracker: it and its part are drawn at depth -2.
    wide_spiky_block* still = w->first<wide_spiky_block>();
    EXPECT_EQ(still->depth, -2);
    EXPECT_EQ(still->spikes->depth, -2);
}

// The impact rumble follows the hero's side: "Left" when the hero is right of the block's x.
TEST_F(Spiky, ImpactRumbleBySide) {
    for (double hero_x : {520.0, 200.0}) {
        SCOPED_TRACE(hero_x);
        w = test::make_world();
        SetUp();
        load(placed("medium_spiky_block", 300, 200, R"("path_string":"D1|T1|U1|P1","move_speed":0.2)"));
        hero_at(hero_x);
        medium_spiky_block* b = w->first<medium_spiky_block>();
        global.camerax = 0;
        frames_until([&] { return b->current_direction == "T"; });
        EXPECT_TRUE(played("big_thud"));
        EXPECT_EQ(w->first<global_controller>()->rumble_name,
                  hero_x > 300 ? "Big Thud Left" : "Big Thud Right");
    }
}

} // namespace
} // namespace path_test
