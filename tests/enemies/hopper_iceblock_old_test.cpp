// The old ice block: it jumps only when the hero jumps and only from the ground, launched 6 frames after
// the call; it falls in its fall look, lands in its landing look and is idle again 12 frames later.
#include "enemies_fixture.h"

#include "enemies/hoppers.h"
#include "player/hero.h"

namespace enemies_test {
namespace {

class OldIceblock : public EnemiesTest {
  protected:
    iceblock_old* block(const std::string& data = "{}") {
        load("Level12", test::floor_rows(30, 10), placed("iceblock_old", 500, 288 - 32, data));
        return w->first<iceblock_old>();
    }
    bool shows(const rt::Entity& e, const char* look) const {
        return e.sprite_index == rt::sprites().find(look);
    }
};

TEST_F(OldIceblock, ItFacesItsSideAndStaysPutUntilTheHeroJumps) {
    for (const bool left : {true, false}) {
        fresh();
        iceblock_old* b = block(left ? "{}" : R"({"left":false})");
        EXPECT_TRUE(shows(*b, left ? "iceblock_old_idle_left" : "iceblock_old_idle_right"));
        w->run_frames(300);
        EXPECT_EQ(b->y, b->start_y) << "no beat of its own";
    }
}

TEST_F(OldIceblock, EachHeroJumpFromTheGroundLaunchesItSixFramesLater) {
    iceblock_old* b = block();
    rt::Entity* k = as_entity(hero_at(200, 288));
    tap(rt::Key::Space);
    const long jump = w->frame_number();
    frames_until([&] { return b->y < b->start_y; }, 30);
    EXPECT_EQ(w->frame_number() - jump, 6);
    EXPECT_TRUE(shows(*b, "iceblock_old_jump_left"));
    // The hero's second jump in the air asks again, but the block is not on the ground.
    frames_until([&] { return k->vspeed > 0; }, 60);
    tap(rt::Key::Space);
    frames_until([&] { return b->vspeed > 0; }, 60);
    w->frame();
    EXPECT_TRUE(shows(*b, "iceblock_old_fall_left"));
    frames_until([&] { return b->on_ground; }, 120);
    EXPECT_TRUE(shows(*b, "iceblock_old_landing_left"));
    const long landed = w->frame_number();
    frames_until([&] { return shows(*b, "iceblock_old_idle_left"); }, 30);
    EXPECT_EQ(w->frame_number() - landed, 12);
    w->run_frames(60);
    EXPECT_EQ(b->y, b->start_y) << "one jump for the two calls";
}

} // namespace
} // namespace enemies_test
