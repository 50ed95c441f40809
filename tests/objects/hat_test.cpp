// The burglar hat: its timeline from the hero's touch to the finished burglar's walk out of view and the
// level's end, the possum-mode walk without the thank-you, and a hat with no finished burglar.
#include "hero_room_fixture.h"

#include "level/dialog_box.h"
#include "player/dummy_baby.h"
#include "player/kibbet.h"
#include "runtime/log.h"
#include "shared/finished_mounts.h"
#include "shell/puff.h"

namespace objects_test {
namespace {

class Hat : public HeroRoomTest {
  protected:
    kibbet* k = nullptr;
    burgurgular_hat* hat = nullptr;
    // A finished burglar (or none) left of the hero and the hat placed on the hero; the touch comes in
    // the first frame.
    void touch(bool with_burglar) {
        load("Level12", floor_rows(40, 15),
             with_burglar ? R"({"type":"burgurgular_done","x":400,"y":448})" : "");
        k = emerged(600, 448);
        hat = w->create_on_layer<burgurgular_hat>(k->x, k->y, "Instances");
        frames(1);
        ASSERT_TRUE(k->exiting);
    }
    int star_puffs() const {
        int n = 0;
        for (puff* p : w->all<puff>())
            n += p->sprite_index == rt::sprites().find("puff_star");
        return n;
    }
};

TEST_F(Hat, FromTheTouchToTheWalkOutOfViewAndTheLevelsEnd) {
    touch(true);
    burgurgular_done* done = w->first<burgurgular_done>();
    rt::Ref<burgurgular_hat> link(hat);
    EXPECT_EQ(hat->alarm[burgurgular_hat::al_set_hat_goal], 6);
    EXPECT_NEAR(hat->vspeed, -50 * sa, 1e-9);
    EXPECT_EQ(done->depth, hat->depth - 1);
    frames(5);
    EXPECT_FALSE(hat->go);
    frames(1);
    EXPECT_TRUE(hat->go); // t = 6
    ASSERT_TRUE(k->dummy_baby);
    EXPECT_TRUE(k->baby->is<dummy_baby>());
    frames(65);
    EXPECT_TRUE(link); // t = 71
    frames(1);
    EXPECT_FALSE(link); // t = 72: the burst
    EXPECT_TRUE(played("star_get"));
    EXPECT_EQ(star_puffs(), 4);
    EXPECT_EQ(done->sprite_index, rt::sprites().find("burgurgular_done_idle_hat"));
    frames(29);
    EXPECT_EQ(w->count<dialog_box>(), 0);
    frames(1); // t = 102: the thank-you, burglar first
    dialog_box* d = w->first<dialog_box>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->character_1, "boss1");
    EXPECT_EQ(d->character_2, "kibbet");
    d->alarm[11] = 1;
    frames(2);
    EXPECT_NEAR(done->hspeed, -40 * sa, 1e-9);
    EXPECT_EQ(done->sprite_index, rt::sprites().find("burgurgular_done_hat"));
    EXPECT_EQ(global.highest_level, 0);
    frames_until([&] { return done->exit_time; }, 400);
    EXPECT_TRUE(done->exit_time);
    EXPECT_LT(done->x, global.camerax - done->sprite_width() + 1);
    EXPECT_EQ(global.highest_level, 12);
    EXPECT_TRUE(k->exit_go);
}

TEST_F(Hat, InPossumModeTheBurglarWalksThirtyFramesAfterTheBurstWithoutAWord) {
    global.possum_mode = true;
    touch(true);
    burgurgular_done* done = w->first<burgurgular_done>();
    frames(71 + 30); // t = 101
    EXPECT_DOUBLE_EQ(done->hspeed, 0);
    frames(1);
    EXPECT_NEAR(done->hspeed, -40 * sa, 1e-9);
    EXPECT_EQ(w->count<dialog_box>(), 0);
}

TEST_F(Hat, WithNoFinishedBurglarTheHatEndsTheLevelItselfAndSaysSo) {
    touch(false);
    frames(72);
    EXPECT_TRUE(k->exit_go);
    EXPECT_EQ(global.highest_level, 12);
    bool logged = false;
    for (const auto& line : rt::debug_log().lines())
        logged = logged || line.find("no burgurgular_done") != std::string::npos;
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace objects_test
