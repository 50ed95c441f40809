// Tweens: curves, replacement of the same kind, waiting while frozen, and ending with their entity.
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {
class dot : public rt::Entity {
  public:
    double glow = 0;
};
} // namespace

RT_TYPE(dot, rt::Entity) {}

class Tweens : public ::testing::Test {
  protected:
    void SetUp() override {
        w = test::make_world();
        w->rooms().add_json("E", R"({"name":"E","layers":[]})");
        ASSERT_TRUE(w->start_room("E"));
        d = w->create<dot>(0, 0, 0);
    }
    std::unique_ptr<rt::World> w;
    dot* d = nullptr;
};

TEST(Easing, CurvesStartAtZeroAndEndAtOne) {
    using rt::Ease;
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutCubic,
                   Ease::OutBack, Ease::OutBounce}) {
        EXPECT_NEAR(rt::ease(e, 0), 0, 1e-9);
        EXPECT_NEAR(rt::ease(e, 1), 1, 1e-9);
    }
    EXPECT_NEAR(rt::ease(Ease::InOutQuad, 0.5), 0.5, 1e-9);
    EXPECT_GT(rt::ease(Ease::OutBack, 0.8), 1.0); // overshoots before settling
}

TEST_F(Tweens, MovesOverItsFramesAndANewOneOfTheSameKindReplacesIt) {
    w->tweens().move_to(*d, 100, 50, 10, rt::Ease::Linear);
    w->run_frames(5);
    EXPECT_NEAR(d->x, 50, 1e-9);
    EXPECT_NEAR(d->y, 25, 1e-9);
    // A y tween replaces the y half of a running move; the scale tween runs beside it.
    w->tweens().y_to(*d, 0, 5, rt::Ease::Linear);
    w->tweens().scale_to(*d, 2, 2, 5, rt::Ease::Linear);
    w->run_frames(5);
    EXPECT_NEAR(d->y, 0, 1e-9);
    EXPECT_NEAR(d->image_xscale, 2, 1e-9);
    EXPECT_NEAR(d->x, 50, 1e-9); // the move was replaced whole, so x stopped where it was
}

TEST_F(Tweens, DelaysFractionalLengthsAndZeroLength) {
    bool ended = false;
    rt::TweenSpec s;
    s.kind = rt::TweenKind::Field;
    s.field = rt::field_of(&dot::glow);
    s.to1 = 1;
    s.frames = 2.5;
    s.delay = 3;
    s.on_end = [&] { ended = true; };
    w->tweens().start(*d, s);
    w->run_frames(3);
    EXPECT_EQ(d->glow, 0); // still waiting out its delay
    w->run_frames(2);
    EXPECT_NEAR(d->glow, 0.8, 1e-9);
    w->frame();
    EXPECT_EQ(d->glow, 1);
    EXPECT_TRUE(ended);
    w->tweens().fade_to(*d, 0.25, 0, rt::Ease::Linear);
    EXPECT_EQ(d->image_alpha, 0.25); // lands at once
}

TEST_F(Tweens, FrozenEntitiesWaitAndStartingATweenWakesTheService) {
    w->tweens().x_to(*d, 10, 10, rt::Ease::Linear);
    w->deactivate_all(nullptr);
    EXPECT_FALSE(w->tweens().active);
    w->run_frames(5);
    EXPECT_EQ(d->x, 0);
    // An overlay made during the freeze slides in: its tween brings the service back.
    auto* panel = w->create<dot>(0, 0, 0);
    w->tweens().y_to(*panel, 40, 4, rt::Ease::Linear);
    EXPECT_TRUE(w->tweens().active);
    w->run_frames(4);
    EXPECT_EQ(panel->y, 40);
    EXPECT_EQ(d->x, 0); // its entity is still frozen
    w->activate_all();
    w->run_frames(10);
    EXPECT_NEAR(d->x, 10, 1e-9);
}

TEST_F(Tweens, ATweenOnADestroyedEntityEnds) {
    w->tweens().x_to(*d, 10, 10, rt::Ease::Linear);
    d->destroy();
    w->frame();
    EXPECT_EQ(w->tweens().count(), 0);
}

namespace {
class lamp : public rt::Entity {
  public:
    double glow = 0;
};
} // namespace

RT_TYPE(lamp, rt::Entity) {}

TEST_F(Tweens, AFieldTweenFollowsItsEntityAndEndsWhenTheTypeChanges) {
    w->tweens().field_to(*d, &dot::glow, 1, 10, rt::Ease::Linear);
    w->tweens().x_to(*d, 10, 10, rt::Ease::Linear);
    w->run_frames(5);
    EXPECT_NEAR(d->glow, 0.5, 1e-9);
    // The old object is freed after this frame; its field tween must not write into it afterwards.
    auto* l = static_cast<lamp*>(w->change_type(*d, rt::type_of<lamp>(), false));
    w->run_frames(5);
    EXPECT_EQ(l->glow, 0);
    EXPECT_NEAR(l->x, 10, 1e-9); // a move carries over to the new object
    EXPECT_EQ(w->tweens().count(), 0);
}

TEST_F(Tweens, ANewFieldTweenReplacesOnlyOneOnTheSameField) {
    auto* l = w->create<lamp>(0, 0, 0);
    w->tweens().field_to(*l, &lamp::glow, 1, 10, rt::Ease::Linear);
    w->tweens().field_to(*l, &rt::Entity::image_angle, 90, 10, rt::Ease::Linear);
    w->tweens().field_to(*l, &lamp::glow, -1, 10, rt::Ease::Linear);
    EXPECT_EQ(w->tweens().count(), 2);
    w->run_frames(10);
    EXPECT_EQ(l->glow, -1);
    EXPECT_EQ(l->image_angle, 90);
}

TEST_F(Tweens, EndCallbacksSeeOnlyRunningTweensAndMayStartAndCancelOthers) {
    dot* e = w->create<dot>(0, 0, 0);
    dot* f = w->create<dot>(0, 0, 0);
    rt::TweenId later = w->tweens().x_to(*f, 100, 10, rt::Ease::Linear);
    int seen_count = -1;
    bool later_seen_running = false;
    rt::TweenId started = 0;
    rt::TweenSpec s;
    s.kind = rt::TweenKind::Alpha;
    s.to1 = 0;
    s.frames = 2;
    s.on_end = [&] {
        // The move of e (ended this frame too, earlier in the list) no longer counts.
        seen_count = w->tweens().count();
        later_seen_running = w->tweens().running(later);
        w->tweens().cancel(later);
        started = w->tweens().y_to(*e, 40, 4, rt::Ease::Linear);
    };
    w->tweens().x_to(*e, 10, 2, rt::Ease::Linear);
    w->tweens().start(*d, s);
    w->run_frames(2);
    EXPECT_EQ(seen_count, 1); // only the later move of f was left running
    EXPECT_TRUE(later_seen_running);
    EXPECT_FALSE(w->tweens().running(later));
    EXPECT_TRUE(w->tweens().running(started));
    EXPECT_FALSE(w->tweens().running(0));
    EXPECT_EQ(w->tweens().count(), 1);
    w->run_frames(4);
    EXPECT_NEAR(e->y, 40, 1e-9);
    EXPECT_NEAR(e->x, 10, 1e-9);
    EXPECT_LT(f->x, 100); // cancelled on the way
    EXPECT_EQ(w->tweens().count(), 0);
}
