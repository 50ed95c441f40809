// The platform's own word that the game was sent to the background freezes the scene like a console's.
#include "shell_fixture.h"

namespace shelltest {
namespace {

class SystemPause : public ShellTest {};

TEST_F(SystemPause, TheWindowGoingToTheBackgroundFreezesTheSceneUntilItReturns) {
    set_console_services(nullptr); // this build's own services, which ask the platform
    console = nullptr;
    start(true);
    auto* watched = w->create<shell_test_dummy>(0, 0, 0);
    w->set_system_paused(true);
    w->run_frames(2);
    EXPECT_TRUE(global.os_paused);
    EXPECT_FALSE(watched->active());
    w->set_system_paused(false);
    w->frame();
    EXPECT_FALSE(global.os_paused);
    EXPECT_TRUE(watched->active());
}

} // namespace
} // namespace shelltest
