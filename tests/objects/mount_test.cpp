// Mounts: the arrow, the flying burglar's hover, the greetings (once per level, skipped on a retry, the
// speakers by mode), the hand-over and hazards, the flap's puff bursts and the walking burglar's steps.
#include "hero_room_fixture.h"

#include "level/conversations.h"
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "shared/mounts.h"
#include "shell/global_controller.h"

namespace objects_test {
namespace {

class Mounts : public HeroRoomTest {
  protected:
    kibbet* ground(const std::string& instances) {
        load("Level33", floor_rows(60, 15), instances);
        return emerged(128, 448);
    }
    // Closes the open conversation as its last confirm would.
    void close_dialog() {
        dialog_box* d = w->first<dialog_box>();
        ASSERT_NE(d, nullptr);
        d->alarm[11] = 1;
        frames(1);
    }
};

TEST_F(Mounts, WaitingMountHasABobbingArrowThatItsFirstTouchRemoves) {
    global.momato_dialog_read = true;
    kibbet* k = ground(R"({"type":"burgurgular","x":600,"y":448})");
    burgurgular* b = w->first<burgurgular>();
    rt::Entity* a = b->in_arrow.get();
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->x, 600 - 20);
    const double y0 = 448 - (72 + 10);
    double lo = a->y, hi = a->y;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lo = std::min(lo, a->y.value());
        hi = std::max(hi, a->y.value());
    }
    EXPECT_NEAR(lo, y0, 1e-9);
    EXPECT_NEAR(hi, y0 + 4, 1e-9);
    k->x = 600;
    frames(1);
    EXPECT_FALSE(w->exists(a));
}

TEST_F(Mounts, MomatoGreetsOnceThenTheFlagSkipsTheGreetingOnARetry) {
    kibbet* k = ground(R"({"type":"momato","x":400,"y":448,"data":{"talk_first":false}})");
    momato* m = w->first<momato>();
    frames(2); // in range on the ground: the next step opens the greeting
    dialog_box* d = w->first<dialog_box>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->character_1, "kj");
    EXPECT_EQ(d->character_2, "momato");
    EXPECT_EQ(d->dialog_text.rfind("hello|hello", 0), 0u);
    close_dialog();
    frames(11);
    EXPECT_FALSE(m->go);
    frames(1);
    EXPECT_TRUE(m->go);
    EXPECT_TRUE(global.momato_dialog_read);
    (void)k;

    // The retry: the flag survives, so no conversation; the greeting is over 12 frames after the step that
    // follows the first stand in range.
    w = test::make_world();
    global.momato_dialog_read = true;
    controller = w->create<global_controller>(0, 0, 0);
    ground(R"({"type":"momato","x":400,"y":448})");
    m = w->first<momato>();
    frames_until([&] { return m->has_entered; }, 30);
    EXPECT_EQ(frames_until([&] { return m->go; }, 30), 13);
    EXPECT_EQ(w->count<dialog_box>(), 0);
}

TEST_F(Mounts, MomatoThatMayNotTalkNeverOpensAConversation) {
    ground(R"({"type":"momato","x":400,"y":448,"data":{"talk":false}})");
    frames(60);
    EXPECT_EQ(w->count<dialog_box>(), 0);
    EXPECT_TRUE(w->first<momato>()->go);
}

TEST_F(Mounts, PossumModeSpeaksTheOtherTextWithTheDadsKey) {
    global.possum_mode = true;
    ground(R"({"type":"k4_fly_burgurgular","x":400,"y":440,"data":{"alt_dialog_text":"a|b"}})");
    frames(2);
    dialog_box* d = w->first<dialog_box>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dialog_text.rfind("a|b", 0), 0u);
    EXPECT_EQ(d->character_1, "burgurgular");
    EXPECT_EQ(d->character_2, "kibbet");
}

TEST_F(Mounts, FlyingBurglarWithoutWordsOfTheRoomSpeaksHisOwnGreeting) {
    ground(R"({"type":"k4_fly_burgurgular","x":400,"y":440})");
    frames(2);
    dialog_box* d = w->first<dialog_box>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dialog_text, read_conversation("k4_fly_burgurgular").text + "|");
    EXPECT_EQ(d->dialog_text.rfind("Well, look who it is!", 0), 0u);
    EXPECT_EQ(d->character_1, "burgurgular");
    EXPECT_EQ(d->character_2, "kj");
}

TEST_F(Mounts, FlyingBurglarHoversUntilTouchedAndIsNeverGreetedFromTheAir) {
    // Out of the greeting box at first, the hero then lands on it from the air.
    kibbet* k = ground(R"({"type":"k4_fly_burgurgular","x":1200,"y":300})");
    k4_fly_burgurgular* f = w->first<k4_fly_burgurgular>();
    double lo = f->y, hi = f->y;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        lo = std::min(lo, f->y.value());
        hi = std::max(hi, f->y.value());
    }
    EXPECT_NEAR(lo, 300, 1e-9);
    EXPECT_NEAR(hi, 308, 1e-9);
    k->x = f->x;
    k->y = f->y - 40;
    k->on_ground = false;
    frames(1);
    EXPECT_TRUE(f->go);
    EXPECT_TRUE(k->get_on_burg);
    frames(80);
    EXPECT_FALSE(f->has_entered);
    EXPECT_EQ(w->count<dialog_box>(), 0);
}

TEST_F(Mounts, HazardKillsABurglarsRiderOnlyOnceSeated) {
    global.momato_dialog_read = true;
    kibbet* k = ground(R"({"type":"burgurgular","x":200,"y":448})");
    burgurgular* b = w->first<burgurgular>();
    hold(rt::Key::Right);
    frames_until([&] { return k->get_on_burg; }, 30);
    let_go(rt::Key::Right);
    ASSERT_TRUE(k->get_on_burg);
    // A hazard at the burglar's feet, out of the hero's reach.
    w->create(rt::types().get("hidden_spike_hurt"), b->x - 12, b->y - 20, 0);
    frames(10);
    EXPECT_FALSE(k->dead); // climbing on: not yet riding
    frames_until([&] { return k->riding || k->dead; }, 4);
    frames(1);
    EXPECT_TRUE(k->dead);
    EXPECT_TRUE(k->left_was_hit);
}

TEST_F(Mounts, TwoFlapsSixFramesApartBurstUntilTwelveFramesAfterTheSecond) {
    global.momato_dialog_read = true;
    ground(R"({"type":"k4_fly_burgurgular","x":1200,"y":300})");
    k4_fly_burgurgular* f = w->first<k4_fly_burgurgular>();
    f->flap_flying_mount();
    frames(6);
    f->flap_flying_mount();
    frames(11);
    EXPECT_TRUE(f->puffs);
    frames(1);
    EXPECT_FALSE(f->puffs);
    EXPECT_EQ(f->alarm[k4_fly_burgurgular::al_flap_puffs], -1); // the last burst came with the end
}

TEST_F(Mounts, WalkingBurglarStepsHeavilyTwiceAWalkCycle) {
    global.momato_dialog_read = true;
    kibbet* k = ground(R"({"type":"burgurgular","x":200,"y":448})");
    hold(rt::Key::Right);
    frames_until([&] { return k->riding; }, 60);
    let_go(rt::Key::Right);
    ASSERT_TRUE(k->riding);
    w->audio().clear_calls();
    frames(48); // two walk cycles of 12 frames at half speed
    EXPECT_EQ(plays("big_step_1"), 2);
    EXPECT_EQ(plays("big_step_2"), 2);
}

TEST_F(Mounts, ASecondMountAfterTheRideLosesItsArrowButCarriesNoOne) {
    global.momato_dialog_read = true;
    kibbet* k = ground(R"({"type":"k4_fly_burgurgular","x":1200,"y":300})");
    k->ride_ended = true;
    k4_fly_burgurgular* f = w->first<k4_fly_burgurgular>();
    k->x = f->x;
    k->y = f->y - 30;
    frames(1);
    EXPECT_FALSE(f->in_arrow);
    EXPECT_TRUE(f->go);
    EXPECT_TRUE(played("flyburg"));
    EXPECT_FALSE(k->get_on_burg);
}

} // namespace
} // namespace objects_test
