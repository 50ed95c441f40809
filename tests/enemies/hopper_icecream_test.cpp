// The ice cream: hops in place at creation and throws its scoop 60 frames in, the throw's timing from the
// charge to the catch and the late landing of that first hop; its patrol turns at the ledge's ends.
#include "enemies_fixture.h"

#include "enemies/hoppers.h"
#include "player/hero.h"

namespace enemies_test {
namespace {

// The tests tell the ice cream's phase from its current sprite, so the timing checks depend on the
// sprite names as much as on the frame counts.
class Icecream : public EnemiesTest {
  protected:
    // An ice cream standing on the ledge in row 6 (top y 192) of `ledge`, at x.
    idiot_icecream* icecream(double x) {
        // The ledge covers columns 2 to 11, x 64 to 383, and the full row 9 is a floor below it.
        // Placed 48 px above the ledge's top, the ice cream starts at y 144.
        std::vector<std::string> rows(10, empty_row(20));
        rows[6] = "..##########........";
        rows[9] = std::string(20, '#');
        load("Level12", rows, placed("idiot_icecream", x, 192 - 48));
        return w->first<idiot_icecream>();
    }
    bool shows(const rt::Entity& e, const char* look) const {
        return e.sprite_index == rt::sprites().find(look);
    }
};

TEST_F(Icecream, ItHopsInPlaceThenThrowsItsScoopAndLandsThatHopOnlyAfterTheCatch) {
    idiot_icecream* ic = icecream(200);
    ASSERT_NE(ic, nullptr);
    const long start = w->frame_number();
    const double x0 = ic->x;
    // Frames since the room was loaded; the expected times below all count from this zero.
    auto at = [&] { return w->frame_number() - start; };
    frames_until([&] { return shows(*ic, "idiot_icecream_charge_right"); });
    EXPECT_EQ(at(), 6);
    frames_until([&] { return count<idiot_icecream_scoop>() > 0; });
    EXPECT_EQ(at(), 60) << "the first throw";
    EXPECT_TRUE(shows(*ic, "idiot_icecream_shoot_right"));
    idiot_icecream_scoop* s = w->first<idiot_icecream_scoop>();
    const double thrown_from = s->ystart;
    double top = s->y;
    // The scoop is gone once caught, so its height is read only while it exists. Smaller y is
    // higher, so the minimum is the peak of the throw.
    frames_until([&] {
        if (w->exists(s)) top = std::min(top, s->y.value());
        return !shows(*ic, "idiot_icecream_shoot_right");
    });
    // The charge began at frame 6, so the throw ends at 6 + 102.6 = 108.6, which shows at the next
    // whole frame, 109.
    EXPECT_EQ(at(), 109) << "54 + 24.6 + 24 frames after the charge";
    EXPECT_DOUBLE_EQ(top, thrown_from - 96);
    EXPECT_EQ(count<idiot_icecream_scoop>(), 0) << "caught";
    EXPECT_EQ(played("small_thud"), 1) << "the catch";
    EXPECT_EQ(played("thud"), 1) << "the first hop lands only now, in the step after the catch";
    EXPECT_FALSE(ic->shooting);
    EXPECT_NEAR(ic->x, x0, 2.1) << "one frame of sideways speed, cancelled from the first end step on";
    EXPECT_EQ(ic->y, ic->start_y);
}

TEST_F(Icecream, ItPatrolsItsLedgeTurningAtItsEnds) {
    struct Case {
        const char* name;
        const char* ledge; // row 6
        double x;
        int lo, hi; // the ledge's pixel columns
    };
    // Column 7 alone spans x 224 to 255, so the second case starts inside its tile at 228 and has
    // almost no room between its two turns.
    for (const Case c : {Case{"ten tiles", "..##########........", 300, 64, 383},
                         Case{"one tile", ".......#............", 228, 224, 255}}) {
        SCOPED_TRACE(c.name);
        fresh();
        std::vector<std::string> rows(10, empty_row(20));
        rows[6] = c.ledge;
        rows[9] = std::string(20, '#');
        load("Level12", rows, placed("idiot_icecream", c.x, 192 - 48));
        idiot_icecream* ic = w->first<idiot_icecream>();
        int lo = ic->bbox_left(), hi = ic->bbox_right(), turns = 0;
        bool facing = ic->left;
        for (int i = 0; i < 3000; ++i) {
            w->frame();
            // y grows downwards, so a y greater than start_y would mean it has sunk below its
            // ledge; the assert stops the run at that frame.
            ASSERT_LE(ic->y, ic->start_y);
            lo = std::min(lo, ic->bbox_left());
            hi = std::max(hi, ic->bbox_right());
            if (ic->left != facing) ++turns, facing = ic->left;
        }
        EXPECT_GE(turns, 1);
        // The box may hang up to 20 px past either end: on the ten tiles lo may reach 44 and hi
        // 403.
        EXPECT_GE(lo, c.lo - 20);
        EXPECT_LE(hi, c.hi + 20);
        // A landing every frame would thud thousands of times; hops and catches make a few dozen.
        EXPECT_LT(played("thud"), 100);
        EXPECT_GT(played("thud"), 5);
    }
}

TEST_F(Icecream, TheHeroDiesOnTheIcecreamFromAboveOrByItsThrownScoop) {
    for (const bool from_above : {true, false}) {
        SCOPED_TRACE(from_above ? "landing on it" : "under the scoop");
        fresh();
        idiot_icecream* ic = icecream(200);
        rt::Entity* k = hero_entity_at(100, 192);
        if (from_above) {
            k->x = ic->x + 16;
            k->y = ic->y - 80;
        } else {
            frames_until([&] { return count<idiot_icecream_scoop>() > 0; }, 120);
            // The hero starts 100 px above the new scoop with no speed, so his fall and the
            // scoop's rise bring them together within the 40 frames.
            idiot_icecream_scoop* s = w->first<idiot_icecream_scoop>();
            k->x = s->x + 8;
            k->y = s->y - 100;
            k->vspeed = 0;
        }
        frames_until([&] { return hero_dead(*k); }, 40);
        EXPECT_TRUE(hero_dead(*k)) << "the hero never stomps an enemy";
    }
}

} // namespace
} // namespace enemies_test
