// Swings: the hanging arm they build, the pendulum's reversals and their timing, and the world images.
#include "mechanisms_fixture.h"

#include "hazards/rotator.h"
#include "hazards/swing.h"
#include "player/kibbet.h"
#include "shared/vine_hook.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace mechanisms_test {
namespace {

template <class T> std::vector<double> drops(rt::World& w, const swing& s) {
    std::vector<double> d;
    for (T* p : w.all<T>()) {
        EXPECT_NEAR(centre_x(*p), centre_x(s), 1e-9);
        d.push_back(centre_y(*p) - centre_y(s));
    }
    return d;
}

TEST_F(MechanismTest, AVineSwingHangsALinkEverySixteenPixelsAndItsHookTwelvePixelsHigher) {
    room(placed("swing", 400, 64, R"("object_to_rotate":"vine_hook","vine":true,"chain_length":10)"));
    const swing* s = w->first<swing>();
    std::vector<double> expected;
    for (int d = 16; d <= 160; d += 16)
        expected.push_back(d);
    EXPECT_EQ(drops<rotator_chain_vine>(*w, *s), expected);
    EXPECT_EQ(drops<vine_hook>(*w, *s), std::vector<double>{164});
    EXPECT_EQ(w->count<vine_bit>(), 10);
    EXPECT_DOUBLE_EQ(w->first<vine_hook>()->depth, s->depth - 1);
}

TEST_F(MechanismTest, APlainSwingHangsALinkEveryThirtyTwoPixels) {
    room(placed("swing", 400, 64, R"("object_to_rotate":"rotator_platform","chain_length":8)"));
    const swing* s = w->first<swing>();
    EXPECT_EQ(drops<rotator_chain>(*w, *s), (std::vector<double>{32, 64, 96, 128}));
    EXPECT_EQ(drops<rotator_platform>(*w, *s), std::vector<double>{144});
    EXPECT_EQ(w->count<rotator_chain_vine>(), 0);
}

// The frames at which the hook turns back, and on which side of the swing it is then.
struct Reversal {
    long frame;
    bool left;
};

std::vector<Reversal> reversals(rt::World& w, vine_hook& hook, const swing& s, int count) {
    std::vector<Reversal> r;
    bool was_paused = false;
    for (long f = 0; f < 4000 && static_cast<int>(r.size()) < count; ++f) {
        w.frame();
        if (hook.pause && !was_paused) r.push_back({w.frame_number(), centre_x(hook) < centre_x(s)});
        was_paused = hook.pause;
    }
    return r;
}

struct Pendulum {
    double rotate_speed;
    bool hard;
    bool first_left;
    long period;
};

class SwingPendulum : public MechanismTest, public ::testing::WithParamInterface<Pendulum> {};

TEST_P(SwingPendulum, TurnsBackJustPastTheHorizontalAlternatelyOnEachSide) {
    global.hard_mode = GetParam().hard;
    room(placed("swing", 400, 64,
                R"("object_to_rotate":"vine_hook","vine":true,"chain_length":8,"rotate_speed":)" +
                    std::to_string(GetParam().rotate_speed)));
    const swing* s = w->first<swing>();
    vine_hook* hook = w->first<vine_hook>();
    const auto r = reversals(*w, *hook, *s, 4);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].left, GetParam().first_left);
    for (std::size_t i = 1; i < r.size(); ++i) {
        EXPECT_EQ(r[i].frame - r[i - 1].frame, GetParam().period) << i;
        EXPECT_NE(r[i].left, r[i - 1].left) << i;
    }
    // Just past the horizontal: a little above the peak line, 16 px below the swing's top.
    EXPECT_LT(centre_y(*hook), s->y + 16);
    EXPECT_GT(centre_y(*hook), s->y + 16 - 8);
    // The arm stays straight: every link lies on the line from the centre to the hook.
    const double a = std::atan2(centre_y(*hook) - centre_y(*s), centre_x(*hook) - centre_x(*s));
    for (rotator_chain_vine* link : w->all<rotator_chain_vine>())
        EXPECT_NEAR(std::atan2(centre_y(*link) - centre_y(*s), centre_x(*link) - centre_x(*s)), a, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SwingPendulum,
                         ::testing::Values(Pendulum{50, false, true, 193}, Pendulum{-50, false, false, 193},
                                           Pendulum{50, true, true, 131}));

TEST_F(MechanismTest, AReversalPausesSixFramesAndLocksTheNextForSixty) {
    room(placed("swing", 400, 64, R"("object_to_rotate":"vine_hook","vine":true,"rotate_speed":50)"));
    vine_hook* hook = w->first<vine_hook>();
    frames_until([&] { return hook->pause; }, 2000);
    ASSERT_TRUE(hook->pause);
    EXPECT_FALSE(hook->can_change_direction);
    EXPECT_DOUBLE_EQ(hook->target_speed, -50);
    const double x = hook->x, y = hook->y;
    frames(5);
    EXPECT_TRUE(hook->pause);
    EXPECT_DOUBLE_EQ(hook->x, x);
    EXPECT_DOUBLE_EQ(hook->y, y);
    frames(1);
    EXPECT_FALSE(hook->pause);
    frames(53);
    EXPECT_FALSE(hook->can_change_direction);
    frames(1);
    EXPECT_TRUE(hook->can_change_direction);
}

TEST_F(MechanismTest, AVineHookWithoutAPathIsItsOwnTrackerAndReportsNoSpeedAtRest) {
    room(placed("vine_hook", 300, 200));
    vine_hook* hook = w->first<vine_hook>();
    frames(3);
    EXPECT_EQ(hook->speed_tracker.get(), hook);
    EXPECT_DOUBLE_EQ(hook->tracker_x_speed, 0);
    EXPECT_TRUE(hook->rotator_object);
    EXPECT_FALSE(hook->set_path);
}

// A hook's speed is its tracker's: none while it only swings, and a tracker of its own once its level data
// give it a usable path (the hook still never runs that path itself).
TEST_F(MechanismTest, AHookHasATrackerOfItsOwnOnlyWithAPath) {
    room(placed("swing", 400, 64, R"("object_to_rotate":"vine_hook","vine":true,"rotate_speed":50)") + "," +
         placed("vine_hook", 700, 200, R"("path_string":"L3|R3","move_speed":0.5)"));
    const auto hooks = w->all<vine_hook>().to_vector(); // the placed one first, then the swing's
    frames(30);
    EXPECT_EQ(hooks[1]->speed_tracker.get(), hooks[1]);
    EXPECT_DOUBLE_EQ(hooks[1]->tracker_x_speed, 0);
    EXPECT_NE(hooks[0]->speed_tracker.get(), hooks[0]);
    EXPECT_DOUBLE_EQ(hooks[0]->x, 700);
}

// Whether any pixel of the hero's box lies in a solid tile (tiles are 32 px: a grid of 8 px finds them all).
bool inside_ground(const kibbet& k) {
    const rt::Box b = k.box();
    for (double py = b.top; py <= b.bottom + 7; py += 8)
        for (double px = b.left; px <= b.right + 7; px += 8)
            if (k.solid_at(std::min(px, double(b.right)), std::min(py, double(b.bottom)))) return true;
    return false;
}

// The hero riding a vine swing over the ground: a low step that his feet drag over lifts him and he rides
// on; a hill beside the arc knocks him off the vine rather than taking him in.
TEST_F(MechanismTest, GroundInTheArcLiftsOrKnocksTheHeroOffTheVineAndNeverTakesHimIn) {
    struct Case {
        const char* what;
        int column, top_row; // solid from this row down to the floor (none: -1)
        bool knocked_off;
    };
    const Case cases[] = {
        {"open air", -1, 0, false},
        {"a step under the lowest point, 8 px into his path", 13, 9, false},
        {"a hill beside the arc", 9, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w = test::make_world(1, false);
        SetUp();
        std::vector<std::string> rows = test::floor_rows(30, 17);
        if (c.column >= 0)
            for (int r = c.top_row; r < 16; ++r)
                rows[r][c.column - 1] = rows[r][c.column] = '#';
        load("Level2", rows,
             placed("swing", 400, 80, R"("object_to_rotate":"vine_hook","vine":true,"rotate_speed":50)"));
        kibbet* k = emerged(32, 512 - 48);
        const vine_hook* hook = w->first<vine_hook>();
        k->x = hook->x + 16;
        k->y = hook->y + 77 - (c.column == 13 ? 8 : 0);
        frames_until([&] { return k->climbing; }, 3);
        ASSERT_TRUE(k->climbing && k->on_hook);
        bool knocked_off = false;
        for (int f = 0; f < 400; ++f) {
            w->frame();
            ASSERT_FALSE(inside_ground(*k)) << "frame " << f;
            if (!k->climbing) knocked_off = true;
        }
        EXPECT_EQ(knocked_off, c.knocked_off);
        if (c.knocked_off) {
            EXPECT_FALSE(k->on_hook);
            EXPECT_TRUE(k->on_ground) << "he falls to the ground below";
        } else {
            EXPECT_DOUBLE_EQ(k->x, hook->x + 16) << "he still hangs from the hook";
        }
    }
}

struct WorldImages {
    const char* stage_type;
    const char* swing;
    const char* hook;
    const char* bit;
};

class SwingWorld : public MechanismTest, public ::testing::WithParamInterface<WorldImages> {};

TEST_P(SwingWorld, VinePiecesTakeTheirWorldsImages) {
    global.stage_type = GetParam().stage_type;
    room(placed("swing", 400, 64, R"("object_to_rotate":"vine_hook","vine":true,"chain_length":2)") + "," +
         placed("swing", 600, 64, R"("object_to_rotate":"rotator_platform","chain_length":2)"));
    const auto swings = w->all<swing>().to_vector();
    EXPECT_EQ(rt::sprites().get(swings[0]->sprite_index).name, GetParam().swing);
    EXPECT_EQ(rt::sprites().get(swings[1]->sprite_index).name, "swing"); // a plain swing keeps its own
    EXPECT_EQ(rt::sprites().get(w->first<vine_hook>()->sprite_index).name, GetParam().hook);
    EXPECT_EQ(rt::sprites().get(w->first<vine_bit>()->sprite_index).name, GetParam().bit);
}

INSTANTIATE_TEST_SUITE_P(Worlds, SwingWorld,
                         ::testing::Values(WorldImages{"Garden", "vine_swing", "vine_hook", "vine_bit"},
                                           WorldImages{"Yard", "vine_swing2", "vine_hook2", "vine_bit2"},
                                           WorldImages{"Factory", "vine_swing3", "vine_hook3", "vine_bit3"},
                                           WorldImages{"Sky", "vine_swing4", "vine_hook4", "vine_bit4"},
                                           WorldImages{"Pit", "vine_swing5", "vine_hook5", "vine_bit5"},
                                           WorldImages{"none", "vine_swing", "vine_hook", "vine_bit"}),
                         [](const auto& info) { return std::string(info.param.stage_type); });

} // namespace
} // namespace mechanisms_test
