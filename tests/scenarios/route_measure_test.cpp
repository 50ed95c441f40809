// The route measure's count of frames without input, on a world with no hero in it: a press, a let-go, a
// key, button or touch held down and a stick off centre are the player's doing, and the count starts at
// the first of them.
#include "runtime/world.h"
#include "support/replay.h"

#include <gtest/gtest.h>

namespace {

struct IdleCase {
    const char* what;
    const char* script;
    long frames;  // frames played
    long longest; // the longest stretch without input
    long end;     // the frame it ends on
};

const IdleCase idle_cases[] = {
    {"two taps", "10 press space\n11 release space\n100 press space\n101 release space\n", 150, 88, 99},
    {"a key held down", "10 press right\n300 release right\n", 400, 99, 399},
    {"a key held past the script's end", "10 press right\n", 500, 0, -1},
    {"nothing before the first input", "200 press space\n201 release space\n", 300, 98, 299},
    {"a stick off centre and back", "0 pad 0 connect\n10 pad 0 axis lefth -1\n200 pad 0 axis lefth 0\n", 300,
     99, 299},
    {"a touch held and moved", "10 touch 0 down 100 100\n60 touch 0 move 120 100\n90 touch 0 up\n", 200, 109,
     199},
};

TEST(RouteMeasure, CountsTheLongestStretchWithoutInputFromTheFirstInput) {
    for (const IdleCase& c : idle_cases) {
        SCOPED_TRACE(c.what);
        rt::World w;
        test::RouteMeasure m(c.script);
        for (long f = 0; f < c.frames; ++f)
            m.after_frame(w, f);
        EXPECT_EQ(m.longest_idle(), c.longest);
        EXPECT_EQ(m.longest_idle_end(), c.end);
        EXPECT_FALSE(m.reached_sibling());
    }
}

} // namespace
