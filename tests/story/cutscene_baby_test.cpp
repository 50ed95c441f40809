// The hopping children: the hop cycle and its speeds, dancing in place, the bounce sound only on screen
// and never while dancing, stopping, being surprised, coming back from the right, and the ending's seven.
#include "story/cutscene_baby.h"
#include "story_fixture.h"

#include <cmath>

namespace {

using storytest::k;
using storytest::StoryTest;

std::string image(const rt::Entity& e) {
    return rt::sprites().get(e.sprite_index).name;
}

class Children : public StoryTest {
  protected:
    void SetUp() override {
        StoryTest::SetUp();
        load("Scene");
    }
    // The data string is spliced between the braces of a JSON object, so it must be a bare list of
    // members; an empty one gives an object without any. Each call starts the room again, so use
    // only the child returned last.
    cutscene_baby* child(double x, const std::string& data = "") {
        w->rooms().add_json(
            "Scene2", storytest::room_json("Scene2", R"({"type":"cutscene_baby","x":)" + std::to_string(x) +
                                                         R"(,"y":480,"data":{)" + data + "}}"));
        EXPECT_TRUE(w->start_room("Scene2"));
        return w->first<cutscene_baby>();
    }
    // Frames until the child lands and starts a hop (its crouch), at most 200.
    int until_hop(cutscene_baby* b) {
        // Landing sets bounce and starts the crouch on alarm 0, so both together mark the crouch
        // and not the flight.
        return frames_until([&] { return b->bounce && b->alarm[0] > 0; }, 200);
    }
};

TEST_F(Children, AHopCycleFallsCrouchesSixFramesAndHopsRightWithTheBounceOnScreen) {
    cutscene_baby* b = child(300, R"("set_colour":true,"colour":3)");
    EXPECT_EQ(image(*b), "baby3_left_jump") << "set_colour: the jump image of the other side";
    ASSERT_GT(until_hop(b), 0);
    EXPECT_EQ(image(*b), "baby3_right_crouch");
    EXPECT_DOUBLE_EQ(b->hspeed, 0);
    EXPECT_TRUE(played("bounce"));
    frames(6);
    EXPECT_NEAR(b->hspeed, 30 * k, 1e-9);
    // The hop starts at -30 * k, and one step of gravity has already been added by the end of the
    // same frame.
    EXPECT_NEAR(b->vspeed, -30 * k + 2 * k * global.stepadjust, 1e-6);
    EXPECT_EQ(image(*b), "baby3_right_jump");
}

TEST_F(Children, DancingInPlaceTurnsAtEveryHopSilentlyAndStaysNearItsPlace) {
    cutscene_baby* b = child(300, R"("set_colour":true,"back_and_forth":true,"left":true,"colour":2)");
    EXPECT_EQ(image(*b), "baby2_right_jump");
    ASSERT_GT(until_hop(b), 0);
    frames(6);
    // The child is created with left set, yet hops right first: the side is switched before each
    // hop, not after it.
    EXPECT_NEAR(b->hspeed, 10 * k, 1e-9) << "the first hop goes right";
    EXPECT_FALSE(b->left);
    ASSERT_GT(until_hop(b), 0);
    frames(6);
    EXPECT_NEAR(b->hspeed, -10 * k, 1e-9);
    frames(600);
    EXPECT_LT(std::abs(b->x - 300), 40);
    // The child is in view here, so the silence comes from dancing and not from its position.
    EXPECT_FALSE(played("bounce"));
}

TEST_F(Children, OffScreenNoBounceAndTheRunnersTableOfHops) {
    struct Case {
        const char* data;
        double x;
        double hop;
        bool bounce;
    };
    // The first child is out of view at 1200 and makes no sound. The second shows that a high jump
    // changes only the upward speed, -40 instead of -30, and not the speed to the side.
    const Case cases[] = {{R"("colour":1)", 1200, 30, false},
                          {R"("colour":1,"high_jump":true)", 300, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        w->audio().clear_calls();
        cutscene_baby* b = child(c.x, c.data);
        ASSERT_GT(until_hop(b), 0);
        EXPECT_EQ(played("bounce"), c.bounce);
        frames(6);
        EXPECT_NEAR(b->hspeed, c.hop * k, 1e-9);
        EXPECT_NEAR(b->vspeed, (b->high_jump ? -40 : -30) * k + 2 * k * global.stepadjust, 1e-6);
    }
    cutscene_baby* b = child(300);
    // Set after creation and before the first landing, so the first crouch already runs at -30 * k
    // and the hop raises that to -50 * k.
    b->go_left = true;
    ASSERT_GT(until_hop(b), 0);
    EXPECT_NEAR(b->hspeed, -30 * k, 1e-9) << "a runner keeps running while it crouches";
    frames(6);
    EXPECT_NEAR(b->hspeed, -50 * k, 1e-9);
}

TEST_F(Children, AStoppedChildHaltsAtItsNextLandingAndASurprisedOneStaresThere) {
    cutscene_baby* b = child(300);
    ASSERT_GT(until_hop(b), 0);
    // Six frames of crouch and two of flight, so the stop is requested in mid-air and must wait
    // for the landing.
    frames(8); // in the air
    b->stop = true;
    ASSERT_GT(frames_until([&] { return b->stopped; }, 120), 0);
    frames(60);
    EXPECT_DOUBLE_EQ(b->hspeed, 0);
    EXPECT_DOUBLE_EQ(b->vspeed, 0);

    b = child(300, R"("colour":4)");
    ASSERT_GT(until_hop(b), 0);
    frames(8);
    b->surprised = true;
    const double y = b->y;
    // y grows downward, so a surprised child neither freezes nor leaps up at once; it finishes its
    // hop, and the exclamation marks the landing.
    frames(2);
    EXPECT_GT(b->y, y - 40) << "still in the air";
    ASSERT_GT(frames_until([&] { return b->exclamation_created; }, 120), 0);
    EXPECT_EQ(image(*b), "baby4_right");
    EXPECT_TRUE(played("baby_voice_a"));
    const double x = b->x;
    frames(120);
    EXPECT_DOUBLE_EQ(b->x, x);
}

TEST_F(Children, AChildCalledBackReturnsFromTheRightAsARunner) {
    cutscene_baby* b = child(300, R"("colour":5)");
    frames(10);
    // An alarm of 1 fires in the next frame.
    b->alarm[baby_events::come_back_alarm] = 1;
    frames(1);
    ASSERT_EQ(w->count<cutscene_baby>(), 1);
    cutscene_baby* back = w->first<cutscene_baby>();
    // The child is replaced, not moved: b serves only as an address to compare here, and the
    // colour has to be carried over to the new one.
    EXPECT_NE(back, b);
    EXPECT_TRUE(back->go_left);
    EXPECT_TRUE(back->left);
    EXPECT_EQ(back->colour, 5);
    EXPECT_GT(back->x, global.camerax + global.screen_width + 150);
    // Only the start of the name is compared, since the picture's ending depends on the phase of
    // the hop.
    EXPECT_EQ(image(*back).rfind("baby5_left", 0), 0u) << image(*back);
}

TEST_F(StoryTest, TheEndingsSevenChildrenDanceInPlace) {
    ASSERT_TRUE(w->start_room("K4Ending"));
    // Each child is kept with its starting x, because the drift is measured from there after 900
    // frames.
    std::vector<std::pair<cutscene_baby*, double>> kids;
    for (cutscene_baby* b : w->all<cutscene_baby>())
        kids.push_back({b, b->x});
    ASSERT_EQ(kids.size(), 7u);
    const int colours[] = {5, 1, 4, 3, 2, 1, 5};
    for (std::size_t i = 0; i < kids.size(); ++i) {
        EXPECT_TRUE(kids[i].first->back_and_forth);
        EXPECT_EQ(kids[i].first->colour, colours[i]);
    }
    frames(900);
    // Each hop carries a child about 30 px, and the next one brings it back.
    for (auto& [b, x] : kids) {
        // The limit leaves room for one hop of about 30 px but not for two in the same direction,
        // which would make 60.
        EXPECT_LT(std::abs(b->x - x), 40);
        EXPECT_LT(b->y, 1888) << "on the ground";
    }
}

} // namespace
