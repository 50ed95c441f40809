// The per-type handler flags that let the frame pass over entities whose class keeps an empty handler.
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

// All steppers in these tests add to this one counter, and no world resets it, so each test that
// counts steps sets it to zero before its first frame.
int g_steps = 0;

class flag_plain : public rt::Entity {};
class flag_stepper : public rt::Entity {
  public:
    void on_step() override { ++g_steps; }
};
// Declares no handler of its own, so its step flag can only come from flag_stepper.
class flag_stepper_child : public flag_stepper {};
// The end-step handler is private, yet the table below expects has_end_step to be true: access
// must not decide the flag.
class flag_hidden : public rt::Entity {
    void on_end_step() override {} // out of reach from outside the class
};
class flag_alarmed : public rt::Entity {
  public:
    void on_alarm(int /*n*/) override {}
    void on_animation_end() override {}
    void on_begin_step() override {}
};

// On its first step turns the two entities beside it into steppers and makes a third.
class flag_changer : public rt::Entity {
  public:
    rt::Entity* before = nullptr;
    rt::Entity* after = nullptr;
    bool done = false;
    void on_step() override {
        // Besides limiting the change to one frame, the guard keeps the two pointers from being
        // used again: change_type hands back another entity and the old one is freed, so before
        // and after are stale from the second frame on.
        if (done) return;
        done = true;
        rt::World& w = rt::world();
        w.change_type(*before, rt::type_of<flag_stepper>(), false);
        w.change_type(*after, rt::type_of<flag_stepper>(), false);
        w.create<flag_stepper>(0, 0, 0);
    }
};

} // namespace

RT_TYPE(flag_plain, rt::Entity) {}
RT_TYPE(flag_changer, rt::Entity) {}
RT_TYPE(flag_stepper, rt::Entity) {}
// The parent named here is flag_stepper, not rt::Entity; the last test relies on it when it looks
// for children in the list of flag_stepper.
RT_TYPE(flag_stepper_child, flag_stepper) {}
RT_TYPE(flag_hidden, rt::Entity) {}
RT_TYPE(flag_alarmed, rt::Entity) {}

TEST(HandlerFlags, FollowWhatTheClassOrAnAncestorDeclares) {
    struct Row {
        const rt::TypeInfo& type;
        bool begin_step, step, end_step, alarm, animation_end;
    };
    const Row rows[] = {
        {rt::type_of<flag_plain>(), false, false, false, false, false},
        {rt::type_of<flag_stepper>(), false, true, false, false, false},
        {rt::type_of<flag_stepper_child>(), false, true, false, false, false},
        {rt::type_of<flag_hidden>(), false, false, true, false, false},
        {rt::type_of<flag_alarmed>(), true, false, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type.name);
        EXPECT_EQ(r.type.has_begin_step, r.begin_step);
        EXPECT_EQ(r.type.has_step, r.step);
        EXPECT_EQ(r.type.has_end_step, r.end_step);
        EXPECT_EQ(r.type.has_alarm, r.alarm);
        EXPECT_EQ(r.type.has_animation_end, r.animation_end);
    }
}

TEST(HandlerFlags, AnInheritedHandlerStillRunsAndAlarmsWithoutAHandlerStillCount) {
    auto w = test::make_world(1, false);
    g_steps = 0;
    w->create<flag_stepper_child>(0, 0, 0);
    auto* plain = w->create<flag_plain>(0, 0, 0);
    // With 2 the alarm reads 1 after the first frame; in the second it comes due and is left at
    // -1, not at 0.
    plain->alarm[3] = 2;
    w->frame();
    EXPECT_EQ(g_steps, 1);
    EXPECT_EQ(plain->alarm[3], 1);
    w->frame();
    EXPECT_EQ(plain->alarm[3], -1); // due and spent, though nothing handles it
    EXPECT_EQ(g_steps, 2);
}

TEST(HandlerFlags, AnEntityTurnedIntoAStepperMidPhaseStepsOnlyWhenItsPlaceComesLater) {
    auto w = test::make_world(1, false);
    g_steps = 0;
    auto* before = w->create<flag_plain>(0, 0, 0);
    auto* changer = w->create<flag_changer>(0, 0, 0);
    auto* after = w->create<flag_plain>(0, 0, 0);
    changer->before = before;
    changer->after = after;
    w->frame();
    EXPECT_EQ(g_steps, 1); // the later one; the earlier place was passed and the new one waits a frame
    w->frame();
    // The second frame adds three steps to the one already counted: both changed entities and the
    // created one.
    EXPECT_EQ(g_steps, 4);
    EXPECT_EQ(w->count<flag_stepper>(), 3);
}

TEST(HandlerFlags, FreedEntitiesLeaveEveryListOfTheirTypes) {
    auto w = test::make_world(1, false);
    g_steps = 0;
    auto* a = w->create<flag_stepper>(0, 0, 0);
    auto* b = w->create<flag_stepper_child>(0, 0, 0);
    auto* c = w->create<flag_stepper_child>(0, 0, 0);
    auto* d = w->create<flag_plain>(0, 0, 0);
    b->destroy();
    rt::Entity* d2 = w->change_type(*d, rt::type_of<flag_stepper_child>(), false);
    w->frame(); // frees b and the old d
    // The steps are those of a, c and d2; b was destroyed before the frame and adds none. The next
    // frame adds the same three, giving 6.
    EXPECT_EQ(g_steps, 3);
    // A list asked for by the parent type holds its children too, while the child's list below
    // leaves out a.
    EXPECT_EQ(w->all(rt::type_of<flag_stepper>()).to_vector(), (std::vector<rt::Entity*>{a, c, d2}));
    EXPECT_EQ(w->all(rt::type_of<flag_stepper_child>()).to_vector(), (std::vector<rt::Entity*>{c, d2}));
    EXPECT_EQ(w->live_entities().size(), 3u);
    w->frame();
    EXPECT_EQ(g_steps, 6);
}
