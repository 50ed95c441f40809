// The finished and fallen mounts: the finished forms' spring and squash, the flying form's hover, the
// left-facing Momato, and the fallen forms' hop, fall and blink.
#include "hero_room_fixture.h"

#include "player/kibbet.h"
#include "shared/finished_mounts.h"
#include "shell/global_controller.h"

namespace objects_test {
namespace {

class MountForms : public HeroRoomTest {};

TEST_F(MountForms, FinishedFormBouncesAndOnlyStopsAHeroDuringItsSquash) {
    for (const char* type : {"burgurgular_done", "momato_done", "k4_fly_burgurgular_done"}) {
        SCOPED_TRACE(type);
        w = test::make_world();
        controller = w->create<global_controller>(0, 0, 0);
        load("Level12", floor_rows(40, 15), std::string(R"({"type":")") + type + R"(","x":600,"y":448})");
        kibbet* k = emerged(128, 448);
        auto* form = static_cast<finished_mount*>(w->all(rt::types().get(type)).first());
        auto drop_on = [&] {
            k->x = form->x;
            k->y = form->bbox_top() - 20;
            k->vspeed = 3;
            k->on_ground = false;
            frames(1);
        };
        drop_on();
        EXPECT_NEAR(k->vspeed, -72 * sa + 0, 1); // launched (less this frame's gravity)
        EXPECT_TRUE(form->springing);
        EXPECT_TRUE(played("bounce"));
        frames(2);
        drop_on(); // 3 frames after the bounce: stopped, not bounced
        EXPECT_GE(k->vspeed, 0);
        k->x = form->x + 300; // out of the way while the squash ends
        frames(4);
        EXPECT_FALSE(form->springing) << form->alarm[finished_mount::al_spring_back];
        drop_on();
        EXPECT_LT(k->vspeed, -10);
    }
}

TEST_F(MountForms, FinishedFlyingBurglarHoversAndMomatoKeepsItsLeftLook) {
    load("Level12", floor_rows(40, 15),
         R"({"type":"k4_fly_burgurgular_done","x":300,"y":200},{"type":"momato_done","x":600,"y":448})");
    auto* fly = w->first<k4_fly_burgurgular_done>();
    auto* m = w->first<momato_done>();
    m->face_left();
    m->sprite_index = rt::sprites().find("momato_done_right");
    frames(5);
    EXPECT_EQ(m->sprite_index, rt::sprites().find("momato_done_left"));
    EXPECT_DOUBLE_EQ(fly->y, 200);
    frames(25); // the hover starts at 6 and lasts 24 frames
    EXPECT_NEAR(fly->y, 208, 1e-9);
    frames(30);
    EXPECT_NEAR(fly->y, 200, 1e-9);
}

TEST_F(MountForms, FallenBurglarIsDrawnFor36FramesThenBlinksEveryThree) {
    load("Level12", floor_rows(40, 15), "");
    auto* dead = w->create_on_layer<burgurgular_dead>(300, 200, "CameraBounds");
    EXPECT_NEAR(dead->vspeed, -10 * sa, 1e-9);
    std::string seen;
    for (int f = 1; f <= 48; ++f) {
        frames(1);
        seen += dead->flash_on ? 'h' : 's';
    }
    // Shown from its creation for 36 frames (the frame it was made in and 35 more), then 3 and 3.
    EXPECT_EQ(seen, std::string(35, 's') + "hhhssshhhsssh");
    EXPECT_NEAR(dead->vspeed, 22 * sa, 1e-9); // at its cap
    frames_until([&] { return !w->exists(dead); }, 300);
    EXPECT_FALSE(w->exists(dead));
}

} // namespace
} // namespace objects_test
