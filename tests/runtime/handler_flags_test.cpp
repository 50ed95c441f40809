// The per-type handler flags that let the frame pass over entities whose class keeps an empty handler.
#include "runtime/world.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

int g_steps = 0;

class flag_plain : public rt::Entity {};
class flag_stepper : public rt::Entity {
  public:
    void on_step() override { ++g_steps; }
};
class flag_stepper_child : public flag_stepper {};
class flag_hidden : public rt::Entity {
    void on_end_step() override {} // out of reach from outside the class
};
class flag_alarmed : public rt::Entity {
  public:
    void on_alarm(int /*n*/) override {}
    void on_animation_end() override {}
    void on_begin_step() override {}
};

} // namespace

RT_TYPE(flag_plain, rt::Entity) {}
RT_TYPE(flag_stepper, rt::Entity) {}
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
    plain->alarm[3] = 2;
    w->frame();
    EXPECT_EQ(g_steps, 1);
    EXPECT_EQ(plain->alarm[3], 1);
    w->frame();
    EXPECT_EQ(plain->alarm[3], -1); // due and spent, though nothing handles it
    EXPECT_EQ(g_steps, 2);
}
