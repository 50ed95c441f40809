// The factory boss's crane: a barrel comes down onto its claw at its creation and 120 frames after each
// drop; a drop asked for while it loads (24 frames) or while it waits to load drops nothing.
#include "bosses/k4_boss3_crane.h"
#include "enemies/enemies_fixture.h"

namespace enemies_test {
namespace {

// Each test starts with one freshly loaded crane at (400, 40) and runs no frames in SetUp, so the
// frame counts in the tests run from the first barrel's loading.
class Boss3Crane : public EnemiesTest {
  protected:
    k4_boss3_crane* crane = nullptr;
    void SetUp() override {
        EnemiesTest::SetUp();
        load("Level30", test::floor_rows(30, 17, 1), placed("k4_boss3_crane", 400, 40));
        crane = w->first<k4_boss3_crane>();
    }
    void drop() { crane->user_event(k4_boss3_crane::ev_drop_crane_barrel); }
    // Counts the barrels that have been let go: a hanging one has can_fall unset and adds 0.
    int falling() const {
        int n = 0;
        for (boss6_barrel* b : w->all<boss6_barrel>())
            n += b->can_fall;
        return n;
    }
};

TEST_F(Boss3Crane, ABarrelComesDownOntoTheClawAndTheCraneIsReady24FramesLater) {
    boss6_barrel* b = crane->barrel.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 400 + crane->sprite_width() / 2 - 29);
    EXPECT_LT(b->y, 0) << "from above the view";
    EXPECT_EQ(b->depth, crane->depth - 1);
    w->run_frames(18);
    // The barrel hangs 92 px below the crane's y, at 132, by frame 18; the crane still needs until
    // frame 24 to be ready.
    EXPECT_EQ(b->y, 40 + 92);
    EXPECT_EQ(crane->sprite_index, rt::sprites().find("k4_boss3_crane"));
    w->run_frames(5);
    // Frame 18 + 5 = 23, the last one at which a drop must be ignored.
    drop();
    EXPECT_EQ(falling(), 0) << "still loading at frame 23";
    w->frame();
    EXPECT_FALSE(crane->stopped);
    drop();
    EXPECT_EQ(falling(), 1);
    EXPECT_EQ(crane->sprite_index, rt::sprites().find("k4_boss3_crane_open"));
    EXPECT_FALSE(crane->barrel);
}

TEST_F(Boss3Crane, AfterADropTheNextBarrelLoads120FramesLaterAndNothingDropsMeanwhile) {
    w->run_frames(24);
    drop();
    // Kept to tell the next barrel from this one, which may still be in the room.
    const int first = w->first<boss6_barrel>()->id();
    w->run_frames(119);
    // Asked for one frame before the reload: it must drop nothing and must not delay the barrel
    // due at frame 120.
    drop();
    EXPECT_FALSE(crane->barrel);
    w->frame();
    ASSERT_TRUE(crane->barrel);
    EXPECT_NE(crane->barrel.id(), first);
    // 23 of the 24 loading frames; the drop that works comes at 120 + 24 = 144.
    w->run_frames(23);
    drop();
    EXPECT_TRUE(crane->barrel) << "loading: 144 frames after the drop it is not ready yet";
    w->frame();
    drop();
    EXPECT_FALSE(crane->barrel);
}

TEST_F(Boss3Crane, AHangingBarrelFollowsTheCrane) {
    w->run_frames(24);
    // Moved by hand once loading is over, so only the crane's own step can bring the barrel along.
    crane->x = 500;
    w->frame();
    EXPECT_EQ(crane->barrel->x, 500 + crane->sprite_width() / 2 - 29);
}

} // namespace
} // namespace enemies_test
