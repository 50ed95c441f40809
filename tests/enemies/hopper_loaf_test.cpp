// The loaf and its slices: the row's staggered start, two hops out and two back with a turn that puts the
// loaf in front, an early stop at a ledge ahead, and the outline that follows each piece.
#include "enemies_fixture.h"

#include "enemies/hoppers.h"
#include "player/hero.h"

namespace enemies_test {
namespace {

// Columns are 32 px wide, so `from` sets where the floor ends on the left, the side the loaf sets
// out towards.
class Loaf : public EnemiesTest {
  protected:
    // A loaf on the floor of row 6 (top y 192), spanning columns `from` to `to`.
    lazy_loaf* loaf(double x, int from = 1, int to = 38, const std::string& data = "{}") {
        std::vector<std::string> rows(10, empty_row(40));
        for (int c = from; c <= to; ++c)
            rows[6][static_cast<std::size_t>(c)] = '#';
        test::Room("Level12")
            .layer("BackInstances", 50)
            .layer("Instances", 0, placed("lazy_loaf", x, 192 - 32, data))
            .tiles(rows)
            .add_to(*w);
        EXPECT_TRUE(w->start_room("Level12"));
        global.camerax = global.cameray = 0;
        return w->first<lazy_loaf>();
    }
    // The loaf and its slices sorted by number, so that index 0 is the loaf and 1 to 3 are the
    // slices from front to back, whatever order the world lists them in.
    std::vector<bread*> row() const {
        std::vector<bread*> out;
        out.push_back(w->first<lazy_loaf>());
        for (lazy_loaf_slice* b : w->all<lazy_loaf_slice>())
            out.push_back(b);
        std::sort(out.begin(), out.end(), [](bread* a, bread* b) { return a->number < b->number; });
        return out;
    }
};

TEST_F(Loaf, ThreeSlicesFollowTheLoafThirtySixFramesApart) {
    lazy_loaf* l = loaf(600);
    ASSERT_NE(l, nullptr);
    const std::vector<bread*> pieces = row();
    ASSERT_EQ(pieces.size(), 4u);
    // -1 marks a piece that has not hopped yet, which keeps a later hop from overwriting its first
    // one.
    std::vector<double> xs, first_hop(4, -1);
    for (bread* b : pieces)
        xs.push_back(b->x - l->x);
    EXPECT_EQ(xs, (std::vector<double>{0, 6, 12, 18}));
    const long start = w->frame_number();
    for (int i = 0; i < 200; ++i) {
        w->frame();
        for (std::size_t p = 0; p < 4; ++p)
            if (first_hop[p] < 0 && pieces[p]->y < pieces[p]->start_y)
                first_hop[p] = w->frame_number() - start;
    }
    // Piece p first leaves the ground at 48 + 36 * p, so the last slice hops at 156, well inside
    // the 200 frames watched.
    EXPECT_EQ(first_hop, (std::vector<double>{48, 84, 120, 156}));
    EXPECT_EQ(count<lazy_loaf_outline>(), 4);
    for (bread* b : pieces)
        EXPECT_EQ(b->outline->x, b->x) << "the outline follows its piece";
}

TEST_F(Loaf, TheRowHopsTwiceOutTurnsWithTheLoafInFrontAndComesBackOrStopsAtALedgeAhead) {
    struct Case {
        const char* name;
        int ledge_from; // the first solid column left of the loaf
        int hops_out;
    };
    // With column 16 as the first solid one the floor ends at x 512, only 88 px left of the loaf's
    // start at 600, and a second hop out is refused.
    for (const Case c : {Case{"open floor", 1, 2}, Case{"a ledge near", 16, 1}}) {
        SCOPED_TRACE(c.name);
        fresh();
        lazy_loaf* l = loaf(600, c.ledge_from);
        const std::vector<bread*> pieces = row();
        const double x0 = l->x;
        int most_hops = 0;
        frames_until(
            [&] {
                // The count is back at 0 by the end of the round trip, so its peak has to be
                // sampled in every frame of the way out.
                most_hops = std::max(most_hops, l->hops);
                return !l->left;
            },
            2000);
        ASSERT_FALSE(l->left) << "turned";
        EXPECT_EQ(most_hops, c.hops_out);
        // The slices get 30 frames to turn after the loaf. Going left the loaf had the smallest x
        // of the row; now it must have the largest.
        w->run_frames(30);
        for (std::size_t p = 1; p < 4; ++p) {
            EXPECT_FALSE(pieces[p]->left) << "the row turns together";
            EXPECT_GT(l->x, pieces[p]->x) << "the loaf leads the way back";
        }
        frames_until([&] { return l->left; }, 2000);
        EXPECT_EQ(l->hops, 0);
        EXPECT_NEAR(l->x, x0, 40) << "back near its start";
        // One tile of overhang is allowed: for column 16 the limit is 512 - 32 = 480.
        EXPECT_GE(l->bbox_left(), 32 * c.ledge_from - 32) << "never over the ledge";
    }
}

TEST_F(Loaf, TheHeroDiesWalkingIntoTheLoaf) {
    lazy_loaf* l = loaf(400);
    rt::Entity* k = hero_entity_at(200, 192);
    // The hero is put straight into the loaf. The 20 frames end before a first hop at frame 48, so
    // he dies on a loaf that is still on the ground.
    k->x = l->x + 10;
    frames_until([&] { return hero_dead(*k); }, 20);
    EXPECT_TRUE(hero_dead(*k));
}

} // namespace
} // namespace enemies_test
