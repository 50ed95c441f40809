// Level9's chase keeps the machine close: along the golden run it is on screen for much of the way to the
// sibling, and a hero who waits a few seconds at the start is caught by it. Its route asks for no leap
// near the hero's reach, in either mode.
#include "enemies/tunnel_borer.h"
#include "player/kibbet.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Frames in which the machine's box overlaps the view, out of those from its start to its crash.
struct Closeness {
    long frames = 0, on_screen = 0;
};

bool on_view(rt::World& w, const rt::Entity& m) {
    const auto& v = w.view();
    return m.bbox_right() >= v.x && m.bbox_left() <= v.x + v.width && m.bbox_bottom() >= v.y &&
           m.bbox_top() <= v.y + v.height;
}

// From the machine's start to its crash the hero keeps it in view most of the time.
TEST(Level9Chase, TheMachineStaysOnScreenAlongTheGoldenRun) {
    test::Replay r = test::golden_replay("Level9");
    Closeness c;
    r.after_frame = [&](rt::World& w) {
        const tunnelborer_left* m = test::first_live<tunnelborer_left>(w);
        if (m && m->smashed && !m->hit_fall) {
            ++c.frames;
            c.on_screen += on_view(w, *m);
        }
        const kibbet* k = w.first<kibbet>();
        return k && k->has_hit_baby;
    };
    const test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    ASSERT_GT(c.frames, 600);
    EXPECT_GE(c.on_screen * 10, c.frames * 8) << c.on_screen << " of " << c.frames << " frames on screen";
}

// A hero who stands at the start for a few seconds is run down: the room starts again.
TEST(Level9Chase, AHeroWhoWaitsAtTheStartIsCaught) {
    test::Replay r = test::golden_replay("Level9");
    r.script = test::golden_script_before("Level9", 60);
    r.frames = 600;
    const test::ReplayResult res = test::run_replay(r);
    ASSERT_TRUE(res.entered);
    EXPECT_FALSE(res.room_changes.empty()) << "the machine never reached the waiting hero";
}

// A standing double jump clears 213 px (tests/player/core_reach.cpp): the route keeps well inside it.
TEST(Level9Chase, TheRouteLeapsNowhereNearTheHerosReach) {
    constexpr double standing_double_reach = 213;
    EXPECT_LT(test::widest_leap("Level9", "Level9", false), 0.9 * standing_double_reach);
    EXPECT_LT(test::widest_leap("Level9", "Level9_hard", true), 0.9 * standing_double_reach);
}

} // namespace
