// The one path runner across the mover kinds: each kind's count width and hard-mode factor.
#include "path_fixture.h"

namespace path_test {
namespace {

class Kinds : public PathTest {};

// Counts by the kind's width, and the hard-mode factor by kind and room (the tall and wide spiky blocks
// keep 0.9 of their time in Level17 instead of 0.75); a move of n tiles lasts move_speed x 60 x n.
TEST_F(Kinds, CountWidthAndHardModeFactorByKind) {
    struct Case {
        const char* type;
        const char* path;
        double speed;
        bool hard;
        double tiles;
        double frames_per_tile;
        const char* room = "Level12";
    } cases[] = {
        {"lr_platform", "R150", 0.05, false, 15, 3},
        {"side_fire", "R150", 0.05, false, 150, 3},
        {"ud_platform", "R2", 0.4, false, 2, 24},
        {"ud_platform", "R2", 0.4, true, 2, 18},
        {"side_fire", "R1", 0.5, true, 1, 24},
        {"rising_water", "R2", 0.4, true, 2, 24},
        {"saw", "R2", 0.4, true, 2, 18},
        {"wide_spiky_block", "R2", 0.4, true, 2, 18},
        {"medium_spiky_block", "R2", 0.4, true, 2, 18},
        {"wide_spiky_block", "R2", 0.5, true, 2, 27, "Level17"},
        {"tall_spiky_block", "R2", 0.5, true, 2, 27, "Level17"},
        {"tall_spiky_block", "R2", 0.5, true, 2, 22.5, "Level16"},
        {"tall_spiky_block", "R2", 0.5, false, 2, 30, "Level17"},
        {"medium_spiky_block", "R2", 0.5, true, 2, 22.5, "Level17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.path + (c.hard ? " hard" : "") + " in " + c.room);
        w = test::make_world();
        SetUp();
        global.hard_mode = c.hard;
        std::string data =
            std::string(R"("path_string":")") + c.path + R"(","move_speed":)" + std::to_string(c.speed);
        if (std::string(c.type) == "saw") data += R"(,"set_path":true,"rotator_object":false)";
        load(placed(c.type, 64, 96, data), c.room);
        rt::Entity* e = w->all(rt::types().get(c.type)).first();
        const int moving = frames_until([&] { return e->x != 64; });
        ASSERT_LT(moving, 2000);
        const int n = frames_until([&] { return e->x == 64 + 32 * c.tiles; }, 20000);
        EXPECT_EQ(n + 1, static_cast<int>(c.tiles * c.frames_per_tile));
    }
}

} // namespace
} // namespace path_test
