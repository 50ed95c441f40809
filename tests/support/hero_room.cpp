/*
 * Puts the hero into a test's room and brings him out of the ground with a jump key held for one
 * frame.
 */
#include "support/hero_room.h"

#include "player/kibbet.h"
#include "shell/global.h"
#include "shell/global_controller.h"

namespace test {

kibbet* make_hero(rt::World& w, double x, double y) {
    return w.create_on_layer<kibbet>(x, y, "Instances");
}

kibbet* hero_in(rt::World& w) {
    return w.first<kibbet>();
}

kibbet* emerge_hero(rt::World& w, double x, double y, int settle) {
    kibbet* k = make_hero(w, x, y);
    w.input().key_down(rt::Key::Space);
    w.frame();
    w.input().key_up(rt::Key::Space);
    for (int i = 0; i < 120 && !(k->has_entered && k->on_ground); ++i)
        w.frame();
    // A failed expectation does not end the test, so after 120 frames without success the caller
    // still gets the hero.
    EXPECT_TRUE(k->has_entered && k->on_ground);
    w.run_frames(settle);
    w.audio().clear_calls();
    return k;
}

void HeroRoomTest::SetUp() {
    global.mobile = false;
    controller = w->create<global_controller>(0, 0, 0);
}

} // namespace test
