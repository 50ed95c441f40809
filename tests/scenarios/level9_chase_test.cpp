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

// The widest plain leap of a replay, from the hero's leaving the ground to his landing: vine swings and
// spring bounces are not leaps, nor drops that land more than a tile lower than they started.
double widest_leap(const std::string& name, bool hard) {
    test::Replay r = test::golden_replay("Level9");
    r.script = test::golden_script(name).script;
    r.frames = 3000;
    if (hard)
        r.setup = [](rt::World& w) {
            // A save with hard mode on, as the node map leaves it: the start-up loads it.
            const std::string ini = "[save1]\nhard_mode=1\n";
            rt::Bytes save(ini.begin(), ini.end());
            save.push_back(0);
            w.save_area().storage().write("kibbet4_save.sav", save);
        };
    double widest = 0, from_x = 0, from_y = 0;
    bool grounded = true, plain = true;
    r.after_frame = [&](rt::World& w) {
        const kibbet* k = w.first<kibbet>();
        if (!k || !k->has_entered) return false;
        if (grounded && !k->on_ground) from_x = k->x, from_y = k->y, plain = true;
        if (k->on_hook || k->springing) plain = false;
        if (!grounded && k->on_ground && plain && k->y <= from_y + 32)
            widest = std::max(widest, std::abs(k->x - from_x));
        grounded = k->on_ground;
        return k->has_hit_baby;
    };
    const test::ReplayResult res = test::run_replay(r);
    EXPECT_TRUE(res.entered);
    return widest;
}

// A standing double jump clears 213 px (tests/player/core_reach.cpp): the route keeps well inside it.
TEST(Level9Chase, TheRouteLeapsNowhereNearTheHerosReach) {
    constexpr double standing_double_reach = 213;
    EXPECT_LT(widest_leap("Level9", false), 0.9 * standing_double_reach);
    EXPECT_LT(widest_leap("Level9_hard", true), 0.9 * standing_double_reach);
}

} // namespace
