// Block, spinning and wipe transitions, and the start cover.
#include "shell/black_overlay.h"
#include "shell/shell.h"
#include "shell/transitions.h"
#include "shell_fixture.h"

#include <cmath>

using namespace shelltest;

namespace {

class Transitions : public ShellTest {
  protected:
    // The width is applied after the room has started, so it changes the view and the global but
    // not the size the room was built with. Clearing the calls comes last, which keeps sounds made
    // while the room starts out of the counts.
    void open(int width = 960, const std::string& room = "T") {
        start(false, room);
        global.screen_width = width;
        w->view().width = width;
        w->audio().clear_calls();
    }
    // The vector is a snapshot: pieces laid or removed later do not change it.
    template <class P> std::vector<P*> pieces() { return w->all<P>().to_vector(); }
    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : w->audio().calls())
            if (c.op == "play" && c.name == name) ++n;
        return n;
    }
    // With two grids laid, the first match wins; a cell without a piece gives null.
    template <class P> P* piece_at(int c, int r) {
        for (P* p : pieces<P>())
            if (p->block_pos_x == c && p->block_pos_y == r) return p;
        return nullptr;
    }
};

// The expected numbers fit together: 14 full rows of 26 and a last row of 20 make 384 pieces, and
// 14 rows of 31 and one of 30 make 464.
struct Grid {
    int width, pieces, row_length, last_row;
};

// GoogleTest finds this by argument-dependent lookup and prints it for the parameter instead of
// its raw bytes.
void PrintTo(const Grid& g, std::ostream* os) {
    *os << g.width << " px wide";
}

class GridShape : public Transitions, public ::testing::WithParamInterface<Grid> {};

TEST_P(GridShape, RowsHoldTwoMoreThanTheWidthInCells) {
    const Grid g = GetParam();
    open(g.width);
    start_transition_out();
    auto all = pieces<transition_1_out>();
    ASSERT_EQ(static_cast<int>(all.size()), g.pieces);
    int widest = 0, rows = 0, in_last = 0;
    // Block positions count from 0, so the highest index plus one is the number of columns or
    // rows.
    for (auto* p : all) {
        widest = std::max(widest, p->block_pos_x + 1);
        rows = std::max(rows, p->block_pos_y + 1);
    }
    for (auto* p : all)
        in_last += p->block_pos_y == rows - 1;
    EXPECT_EQ(widest, g.row_length);
    EXPECT_EQ(in_last, g.last_row);
    EXPECT_EQ(all.front()->x, 0);
    EXPECT_EQ(all.front()->y, 0);
    EXPECT_EQ(all.front()->depth, -7);
}

INSTANTIATE_TEST_SUITE_P(Views, GridShape, ::testing::Values(Grid{960, 384, 26, 20}, Grid{1170, 464, 31, 30}),
                         [](const ::testing::TestParamInfo<Grid>& i) {
                             return "Width" + std::to_string(i.param.width);
                         });

TEST_F(Transitions, RevealOpensFromTheCentreOutward) {
    open(960);
    start_transition_in();
    // The nearest piece to the view centre (480, 270) has its centre at (456 or 504, 264).
    auto* nearest = piece_at<transition_1_in>(9, 5);
    ASSERT_NE(nearest, nullptr);
    // Cells are 48 px apart, so cell (9, 5) starts at (432, 240). Its centre lies 24 px left of
    // the view centre and 6 px above it, and each pixel of distance adds a tenth of a frame to the
    // base of 1.
    EXPECT_NEAR(nearest->delay, 1 + 0.1 * std::hypot(24, 6), 1e-9);
    EXPECT_NEAR(nearest->delay, 3.47, 0.01);
    // The bottom-right visible cell, centre (936, 552).
    auto* corner = piece_at<transition_1_in>(19, 11);
    EXPECT_NEAR(corner->delay, 1 + 0.1 * std::hypot(456, 282), 1e-9);
    EXPECT_NEAR(corner->delay, 54.6, 0.05);
    // Quadrants seen from the centre.
    EXPECT_EQ(piece_at<transition_1_in>(0, 0)->transition_direction, 0);
    // Column 15 starts at 720, right of 480, and row 8 below starts at 384, under 270. The
    // direction is thus 0 or 1 for the top left and right, 2 or 3 for the bottom left and right.
    EXPECT_EQ(piece_at<transition_1_in>(15, 0)->transition_direction, 1);
    EXPECT_EQ(piece_at<transition_1_in>(0, 8)->transition_direction, 2);
    EXPECT_EQ(corner->transition_direction, 3);

    // Each piece opens after its delay and leaves nothing behind.
    w->run_frames(3);
    // A delay of 3.47 has not run out after three frames, so the piece opens in the fourth.
    EXPECT_FALSE(nearest->go);
    w->frame();
    EXPECT_TRUE(nearest->go);
    w->run_frames(200);
    EXPECT_EQ(w->count<transition_1_in>(), 0);
}

// A cover has no guard against a second request: each call lays its own 384 pieces and plays its
// own sound. Unlike the reveal's pieces, closed ones are not removed.
TEST_F(Transitions, CoverStaysBlackAndTwoCoversLayTwoGrids) {
    open(960);
    start_transition_out();
    start_transition_out();
    EXPECT_EQ(w->count<transition_1_out>(), 768);
    w->run_frames(200);
    EXPECT_EQ(w->count<transition_1_out>(), 768);
    for (auto* p : pieces<transition_1_out>())
        ASSERT_TRUE(p->closed);
    EXPECT_EQ(sounds("transition_out"), 2);
}

TEST_F(Transitions, BlockGridFollowsTheCameraSpinningPiecesStay) {
    open(960);
    start_transition_out();
    start_spin_transition_out();
    auto* block = piece_at<transition_1_out>(2, 3);
    auto* spin = piece_at<transition_2_out>(2, 3);
    ASSERT_TRUE(block && spin);
    EXPECT_EQ(spin->x, 96 - 24); // its middle on the grid point
    EXPECT_EQ(spin->y, 144 - 24);
    // The camera is moved after both grids are laid. Block pieces add it to their cell offset in
    // each frame, so cell (2, 3) goes to (396, 184), while spinning pieces keep the place they
    // were given.
    global.camerax = 300;
    global.cameray = 40;
    w->frame();
    EXPECT_EQ(block->x, 300 + 96);
    EXPECT_EQ(block->y, 40 + 144);
    EXPECT_EQ(spin->x, 96 - 24);
}

TEST_F(Transitions, SpinningCoverLaysMasksAndStartsItsFarPiecesAfterOneFrame) {
    open(1170);
    start_spin_transition_out();
    // Grid points more than 590 px from the centre (585, 270) start after 1 frame.
    auto* corner = piece_at<transition_2_out>(0, 0);
    EXPECT_GT(std::hypot(585, 270), 590);
    // The delay falls from 60 by a tenth of the distance. The corner is about 644 px away, which
    // would give -4.4, so it is held at 1.
    EXPECT_EQ(corner->delay, 1);
    auto* middle = piece_at<transition_2_out>(12, 6);
    // Distance is measured from the grid point itself, here (576, 288), not from the cell's centre
    // as in the block reveal. That is about 20 px and gives a delay near 58, so this cover closes
    // from the edges inward.
    EXPECT_NEAR(middle->delay, 60 - 0.1 * std::hypot(576 - 585, 288 - 270), 1e-9);
    w->run_frames(200);
    EXPECT_EQ(w->count<transition_2_out>(), 0);
    EXPECT_EQ(w->count<trans_mask_block>(), 464); // the masks stay and cover the screen
}

TEST_F(Transitions, SpinningRevealHidesEachPieceUntilItTurns) {
    open(960);
    start_spin_transition_in();
    // One mask per piece hides the scene from the start; all of them must be gone once the pieces
    // have turned.
    EXPECT_EQ(w->count<trans_mask_block>(), 384);
    for (auto* m : w->all<trans_mask_block>())
        ASSERT_EQ(m->depth, -77);
    w->run_frames(200);
    EXPECT_EQ(w->count<transition_2_in>(), 0);
    EXPECT_EQ(w->count<trans_mask_block>(), 0);
}

TEST_F(Transitions, SoundsOfTheRequests) {
    open(960, "Title");
    start_transition_in();
    start_title_transition_in();
    EXPECT_EQ(sounds("transition_in"), 1); // the block reveal is silent in the collection title only

    // Opening the room again makes a new world, so the 384 pieces come from this room's driver
    // alone and not from the requests above.
    open(960, "K4Title"); // its driver runs the title reveal at once, silently
    EXPECT_EQ(w->count<transition_1_in>(), 384);
    w->audio().clear_calls();
    start_title_transition_in();
    EXPECT_EQ(sounds("transition_in"), 0);
    start_transition_in();
    EXPECT_EQ(sounds("transition_in"), 1);

    global.sound_disabled = true;
    start_transition_out();
    start_spin_transition_out();
    EXPECT_EQ(sounds("transition_out"), 0);
}

// --- wipes ---------------------------------------------------------------------------------------------

class Wipes : public Transitions {
  protected:
    std::vector<wipe*> strips() { return w->all<wipe>().to_vector(); }
    // Null when no wipe is on screen, which is how the tests see that one has ended.
    wipe_overlay* overlay() { return w->first<wipe_overlay>(); }
};

TEST_F(Wipes, HorizontalWipeHasFiveStripsAndSlidesOffTheView) {
    open(960);
    start_wipe_in_right();
    auto s = strips();
    ASSERT_EQ(s.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s[i]->x, 960);
        // Five strips of 128 px reach 640 and cover the 540 px height; four would end at 512.
        EXPECT_EQ(s[i]->y, 128 * i);
        EXPECT_EQ(s[i]->sprite_index, rt::sprites().find("wipe_left"));
    }
    EXPECT_EQ(overlay()->x, -8);
    EXPECT_EQ(overlay()->image_xscale * rt::sprites().get(overlay()->sprite_index).width, 970);

    w->run_frames(6); // still: the slide starts in the sixth frame and moves from the seventh
    EXPECT_EQ(overlay()->x, -8);
    w->run_frames(24); // slides for 24 frames, off the view 30 frames after the request
    // The slide covers 992 px in 24 frames, about 41.3 px each. The overlay ends at -1000, and
    // with its width of 970 its right edge is at -30, outside the view.
    EXPECT_NEAR(overlay()->x, -8 - 992, 1e-6);
    EXPECT_NEAR(strips()[0]->x, 960 - 992, 1e-6);
    // These frames bring the total to 47, the last one in which the overlay still exists.
    w->run_frames(17);
    EXPECT_NE(overlay(), nullptr);
    w->frame(); // 48 frames after the request
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(strips().empty());
    EXPECT_EQ(w->count<wipe_show>(), 0);
    EXPECT_EQ(w->count<wipe_overlay_show>(), 0);
}

TEST_F(Wipes, VerticalWipeStripCount) {
    open(960);
    start_wipe_out_up();
    EXPECT_EQ(strips().size(), 8u);
    // The eighth strip starts at 7 * 128 = 896 and reaches past 960. A width of 1170 needs ten,
    // because nine end at 1152.
    EXPECT_EQ(strips().back()->x, 896);
    EXPECT_EQ(strips().back()->y, 540);
    EXPECT_EQ(overlay()->y, 540 + 30);
    open(1170);
    start_wipe_in_up();
    EXPECT_EQ(strips().size(), 10u);
}

TEST_F(Wipes, ProxiesShowThePiecesOnTheMovingView) {
    open(960);
    global.camerax = 2000; // a map whose camera starts at its right end
    start_wipe_in_right();
    w->frame();
    auto* shown = w->first<wipe_overlay_show>();
    ASSERT_NE(shown, nullptr);
    // The wipe's own pieces stay in view coordinates and are made transparent; the proxy adds the
    // camera position, so -8 is shown at 1992.
    EXPECT_EQ(shown->x, 2000 - 8); // still over the whole view
    EXPECT_EQ(overlay()->image_alpha, 0);
}

TEST_F(Wipes, GuardsAndReplacement) {
    open(960);
    start_wipe_in_left();
    const auto first = strips();
    start_wipe_in_up(); // shares the guard of the left reveal
    // Comparing the pointers shows that the same strips are still there, not a new set of equal
    // size.
    EXPECT_EQ(strips(), first);

    // The cover does not share the reveal's guard, so it goes through and replaces the five strips
    // on screen. Its second request is ignored.
    start_wipe_out_right();
    start_wipe_out_right(); // once per room
    EXPECT_EQ(strips().size(), 5u);
    EXPECT_EQ(overlay()->x, 960 + 30);
    for (auto* s : strips())
        EXPECT_EQ(s->x, 960);
}

TEST_F(Wipes, ADifferentWipeRemovesTheOneOnScreenAtOnce) {
    open(960);
    start_wipe_out_right();
    w->run_frames(10);
    // No frame runs between this request and the checks, so the old pieces must already be gone
    // when the call returns.
    start_wipe_in_left(); // a fresh room's guard for the reveal is still clear
    // Only the reveal's pieces are left, and they have not slid yet.
    EXPECT_EQ(strips().size(), 5u);
    for (auto* s : strips())
        EXPECT_EQ(s->x, -32);
    EXPECT_EQ(w->count<wipe_overlay>(), 1);
    EXPECT_EQ(overlay()->x, -2);
}

// --- the start cover -----------------------------------------------------------------------------------

TEST_F(Transitions, StartCoverAsksForTheRevealAfter24FramesAndGoes12Later) {
    open(960);
    black_overlay* cover = place_start_cover("FrontTop");
    const rt::Sprite& s = rt::sprites().get(cover->sprite_index);
    EXPECT_EQ(cover->image_xscale * s.width, 970);
    EXPECT_EQ(cover->image_yscale * s.height, 550);
    // At 970 by 550 the cover reaches 5 px past the 960 by 540 view on every side.
    EXPECT_EQ(cover->x, -5);
    EXPECT_EQ(cover->y, -5);
    w->run_frames(23);
    EXPECT_EQ(w->count<transition_1_in>(), 0);
    w->frame();
    EXPECT_EQ(w->count<transition_1_in>(), 384);
    // Frame 35 since the cover was placed; it goes in the 36th, 12 frames after asking for the
    // reveal.
    w->run_frames(11);
    EXPECT_EQ(w->count<black_overlay>(), 1);
    w->frame();
    EXPECT_EQ(w->count<black_overlay>(), 0);
}

TEST_F(Transitions, StartCoverWaitsOnTheMapsThatRemoveItThemselves) {
    open(960, "MapSnow");
    place_start_cover_at_depth(-7);
    // Far beyond the 24 and 36 frames at which the cover would act in another room.
    w->run_frames(100);
    EXPECT_EQ(w->count<black_overlay>(), 1);
    EXPECT_EQ(w->count<transition_1_in>(), 0);
}

} // namespace
