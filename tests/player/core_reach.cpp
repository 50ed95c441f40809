// The hero's reach, the figures the levels are drawn to: the widest gap and the highest step a single
// and a double jump clear, at full run and from standing, and how far past a ledge the jump grace still
// lets the hero jump. Each figure is found by trying every press timing in a real room; the table holds
// the figures, so a change of the jump that shrinks them fails here (docs/level-design.md uses them).
#include "core_fixture.h"

#include <algorithm>
#include <vector>

namespace core {
namespace {

using rt::Key;

constexpr int floor_row = 14; // the top of the floor is at y 448
constexpr int floor_top = floor_row * tile;
constexpr int edge_col = 20; // the ledge or the wall starts at this column
constexpr int edge_x = edge_col * tile;

enum class Start { Running, Standing };

// One try: the hero holds right from frame 0 (running from 14 tiles back, or standing at the edge), and
// presses jump at frame `press`; with `second` above 0 it lets go and presses again `second` frames
// later. Every press is held until the hero lands.
struct Try {
    Start start;
    int press;
    int second; // 0: no double jump
};

class Reach : public HeroTest {
  protected:
    // A floor that ends at the ledge and starts again `gap` tiles further on, with a pit between.
    void gap_room(int gap) {
        std::vector<std::string> rows(20, std::string(60, '.'));
        for (int r = floor_row; r < 20; ++r)
            for (int c = 0; c < 60; ++c)
                if (c < edge_col || c >= edge_col + gap) rows[r][c] = '#';
        load(rows);
    }
    // A flat floor with a step `height` tiles high from the wall on.
    void step_room(int height) {
        std::vector<std::string> rows = test::floor_rows(60, 20, 20 - floor_row);
        for (int r = floor_row - height; r < floor_row; ++r)
            for (int c = edge_col; c < 60; ++c)
                rows[r][c] = '#';
        load(rows);
    }

    // The hero, emerged, either 14 tiles before the edge or standing right at it.
    kibbet* place_hero(Start s) {
        kibbet* k = emerged((edge_col - 14) * tile, floor_top - 2 * tile);
        if (s == Start::Standing) k->x += edge_x - 1 - k->bbox_right();
        return k;
    }

    // Plays a try; true when the hero comes to stand on ground whose top is `landing_top`, beyond the
    // edge. A fall below the floor line ends the try as a miss.
    bool lands(const Try& t, int landing_top, double* rise = nullptr, double* reach = nullptr) {
        kibbet* k = place_hero(t.start);
        const double y0 = k->bbox_bottom();
        hold(Key::Right);
        bool pressed = false;
        for (int f = 0; f < 400; ++f) {
            if (f == t.press) hold(Key::Space), pressed = true;
            if (t.second > 0 && f == t.press + t.second - 1) let_go(Key::Space);
            if (t.second > 0 && f == t.press + t.second) hold(Key::Space);
            frames(1);
            if (rise) *rise = std::max(*rise, y0 - k->bbox_bottom());
            // Standing on the far floor (wholly past the ledge) or on top of the step.
            if (pressed && k->on_ground && k->bbox_bottom() == landing_top - 1)
                return landing_top == floor_top ? k->bbox_left() >= edge_x : k->bbox_right() >= edge_x;
            if (k->bbox_bottom() > floor_top + tile) return false;
            if (reach && k->bbox_bottom() < floor_top)
                *reach = std::max(*reach, k->bbox_right() + 1.0 - edge_x);
            if (pressed && k->on_ground && f > t.press + 2 && k->bbox_bottom() == floor_top - 1 &&
                k->bbox_right() < edge_x)
                return false; // came down before the edge or the wall
        }
        return false;
    }

    // The frames a press may come at: for a run, from 16 frames before the hero would leave the ledge
    // to the last frame of the grace; from standing, at once.
    std::vector<int> press_frames(Start s) {
        if (s == Start::Standing) return {0};
        int leave = 0;
        fresh();
        gap_room(40);
        kibbet* k = place_hero(Start::Running);
        hold(Key::Right);
        while (k->on_ground && leave < 400) {
            frames(1);
            ++leave;
        }
        let_go(Key::Right);
        std::vector<int> out;
        for (int f = leave - 16; f <= leave + 8; ++f)
            out.push_back(f);
        return out;
    }

    // True when some timing of the kind asked for clears: `room` builds the room afresh for each try.
    template <class Room> bool some_try_lands(Start s, bool twice, Room room, int landing_top) {
        for (int press : press_frames(s))
            for (int second = twice ? 2 : 0; second <= (twice ? 40 : 0); ++second) {
                fresh();
                room();
                if (lands({s, press, second}, landing_top)) return true;
            }
        return false;
    }
};

// The reach in whole tiles: the widest gap and the highest step cleared, each the largest that lands
// (one more does not).
struct ReachCase {
    const char* name;
    Start start;
    bool twice;
    int gap;  // widest gap cleared, tiles
    int step; // highest step climbed, tiles
};

class ReachTable : public Reach, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTable, WidestGapAndHighestStep) {
    const ReachCase c = GetParam();
    auto gap = [&](int n) {
        return some_try_lands(
            c.start, c.twice, [&] { gap_room(n); }, floor_top);
    };
    auto step = [&](int n) {
        return some_try_lands(
            c.start, c.twice, [&] { step_room(n); }, floor_top - n * tile);
    };
    EXPECT_TRUE(gap(c.gap)) << "a gap of " << c.gap << " tiles is no longer cleared";
    EXPECT_FALSE(gap(c.gap + 1)) << "a gap of " << c.gap + 1 << " tiles is cleared: update the figures";
    EXPECT_TRUE(step(c.step)) << "a step of " << c.step << " tiles is no longer climbed";
    EXPECT_FALSE(step(c.step + 1)) << "a step of " << c.step + 1 << " tiles is climbed: update the figures";
}

INSTANTIATE_TEST_SUITE_P(Hero, ReachTable,
                         ::testing::Values(ReachCase{"running_single", Start::Running, false, 4, 1},
                                           ReachCase{"running_double", Start::Running, true, 8, 3},
                                           ReachCase{"standing_single", Start::Standing, false, 3, 1},
                                           ReachCase{"standing_double", Start::Standing, true, 6, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same reach in pixels, over every timing: the highest rise of the feet, and the widest gap whose
// far side the front of the hero's box still reaches with the feet above the floor line.
TEST_F(Reach, ReachInPixels) {
    struct Row {
        const char* name;
        Start start;
        bool twice;
        double rise, gap; // px
    };
    const Row rows[] = {
        {"running single", Start::Running, false, 51, 156},
        {"running double", Start::Running, true, 103, 264},
        {"standing single", Start::Standing, false, 51, 104},
        {"standing double", Start::Standing, true, 103, 213},
    };
    for (const Row& r : rows) {
        double rise = 0, gap = 0;
        for (int press : press_frames(r.start))
            for (int second = r.twice ? 2 : 0; second <= (r.twice ? 40 : 0); ++second) {
                fresh();
                gap_room(30);
                lands({r.start, press, second}, floor_top, &rise, &gap);
            }
        EXPECT_NEAR(rise, r.rise, 1) << r.name << ": update the figures and docs/level-design.md";
        EXPECT_NEAR(gap, r.gap, 1) << r.name << ": update the figures and docs/level-design.md";
    }
}

// The jump grace and the buffer in pixels: at full run the last ground jump comes 8 frames after the
// ledge, with the hero this far past it; a press is kept for 16 frames, so on the fall from a double
// jump it may come this high above the ground.
TEST_F(Reach, GraceAndBufferInPixels) {
    fresh();
    gap_room(40);
    kibbet* k = place_hero(Start::Running);
    hold(Key::Right);
    while (k->on_ground)
        frames(1);
    // A press is read at the start of a frame: the frame that leaves the ledge, then every frame that
    // starts with grace left.
    int grace_frames = 1;
    double last_press_at = 0;
    while (k->jump_amnesty > 0) {
        last_press_at = k->bbox_left() - edge_x;
        ++grace_frames;
        frames(1);
    }
    EXPECT_EQ(grace_frames, 8);
    EXPECT_NEAR(last_press_at, 26, 1) << "past the ledge at the last ground jump";

    fresh();
    load(test::floor_rows(30, 30));
    k = emerged(320, 864);
    const double floor_line = k->bbox_bottom();
    hold(Key::Space);
    frames(8);
    let_go(Key::Space);
    frames(1);
    hold(Key::Space);
    std::vector<double> heights;
    for (int f = 0; f < 200 && !k->on_ground; ++f) {
        frames(1);
        heights.push_back(floor_line - k->bbox_bottom());
    }
    ASSERT_GT(heights.size(), 16u);
    // The feet's height at the start of the frame 15 frames before the frame of touching down.
    const double buffered_height = heights[heights.size() - 17];
    EXPECT_NEAR(buffered_height, 94, 1) << "highest a buffered press may come on a full fall";
}

} // namespace
} // namespace core
