// A hero standing on a moving platform is carried over the whole path: it never slides off or sinks.
#include "path_fixture.h"

#include "player/kibbet.h"
#include "shared/moving_platform.h"

namespace path_test {
namespace {

class Rider : public PathTest {};

TEST_F(Rider, StaysOnAPlatformOverAFullPath) {
    struct Case {
        const char* type;
        const char* path;
        bool ease;
    } cases[] = {{"lr_platform", "R6|P1|L6|P1", false},
                 {"ud_platform", "U6|D6", true},
                 {"lr_platform", "R3|U3|L3|D3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.path);
        w = test::make_world();
        SetUp();
        load(placed(c.type, 400, 448,
                    std::string(R"("path_string":")") + c.path +
                        R"(","move_speed":0.3,"touch_to_start":true,"ease":)" + (c.ease ? "true" : "false")));
        auto* p = static_cast<moving_platform*>(w->all(rt::types().get(c.type)).first());
        kibbet* k = hero_at(300);
        k->x = 432;
        k->y = 400;
        frames_until([&] { return k->on_platform; }, 60);
        ASSERT_TRUE(k->on_platform);
        frames(10);
        const double offset = k->x - p->x;
        const double height = k->y - p->y;
        // Two laps of the path.
        for (int i = 0; i < 2 * 4 * 140; ++i) {
            w->frame();
            SCOPED_TRACE(i);
            ASSERT_TRUE(k->on_platform);
            // Held 2 px into the top by the hero's own rule; a frame of gravity may show on a platform
            // that drops faster, and is taken back the next frame.
            ASSERT_GE(k->y - p->y, height - 1e-6);
            ASSERT_LE(k->y - p->y, height + 1.2);
            ASSERT_NEAR(k->x - p->x, offset, 1e-6);
        }
    }
}

} // namespace
} // namespace path_test
