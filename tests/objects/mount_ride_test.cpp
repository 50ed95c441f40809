// A ride on each mount to its end, played as a player would: the hero walks onto the mount holding right,
// rides (jumping on Momato, flapping on the flying burglar) to the ride-end markers and springs off onto
// the finished form. With KIBBET_RIDE_PNG set to a folder, frames of each ride are written there to look at.
#include "hero_room_fixture.h"

#include "player/kibbet.h"
#include "runtime/png.h"
#include "shared/finished_mounts.h"
#include "shared/mounts.h"
#include "shell/global_controller.h"

#include <cstdlib>
#include <filesystem>

namespace objects_test {
namespace {

struct Ride {
    const char* mount;
    const char* finished;
    int y;     // the mount's y
    bool flap; // jump now and then on the way
};

class MountRide : public HeroRoomTest, public ::testing::WithParamInterface<Ride> {};

TEST_P(MountRide, ToItsEndAndOffOntoTheFinishedForm) {
    const Ride r = GetParam();
    const char* out = std::getenv("KIBBET_RIDE_PNG");
    w = test::make_world(1, out != nullptr); // drawn only when the frames are to be looked at
    controller = w->create<global_controller>(0, 0, 0);
    global.momato_dialog_read = true; // greeted on an earlier try
    std::string ends;
    for (int y = 64; y <= 384; y += 64)
        ends += R"(,{"type":"ride_end","x":1400,"y":)" + std::to_string(y) + "}";
    load("Level12", floor_rows(60, 15),
         std::string(R"({"type":")") + r.mount + R"(","x":300,"y":)" + std::to_string(r.y) + "}" + ends);
    kibbet* k = emerged(128, 448);
    hold(rt::Key::Right);
    bool rode = false;
    for (int f = 0; f < 900 && !k->ride_ended; ++f) {
        if (r.flap && k->riding && f % 40 == 0)
            tap(rt::Key::Space);
        else
            frames(1);
        rode = rode || k->riding;
        if (out && f % 30 == 0) {
            std::filesystem::create_directories(out);
            rt::write_png(std::string(out) + "/" + r.mount + "_" + std::to_string(f) + ".png", w->screen());
        }
    }
    let_go(rt::Key::Right);
    EXPECT_TRUE(rode);
    ASSERT_TRUE(k->ride_ended);
    EXPECT_FALSE(k->dead);
    EXPECT_EQ(w->count(rt::types().get(r.mount)), 0);
    EXPECT_EQ(w->count(rt::types().get(r.finished)), 1);
    frames(30);
    if (out) rt::write_png(std::string(out) + "/" + r.mount + "_end.png", w->screen());
}

INSTANTIATE_TEST_SUITE_P(EachMount, MountRide,
                         ::testing::Values(Ride{"burgurgular", "burgurgular_done", 448, false},
                                           Ride{"momato", "momato_done", 448, true},
                                           Ride{"k4_fly_burgurgular", "k4_fly_burgurgular_done", 440, true}),
                         [](const auto& info) { return std::string(info.param.mount); });

} // namespace
} // namespace objects_test
