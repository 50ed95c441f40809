// The repeat policies that no mover of this folder uses but later kinds do: a single step, and a path run
// once that a later start does not run again.
#include "path_fixture.h"

namespace {
// A test mover run with the policy in its level data.
class policy_mover : public path_entity<path_category<rt::Entity>> {
  public:
    double policy = 0; // 0 single step, 1 once
    PathOptions path_options() const override {
        PathOptions o;
        o.repeat = policy == 0 ? PathOptions::Repeat::SingleStep : PathOptions::Repeat::Once;
        o.start_event = true;
        o.standing_start = o.touch_start = false;
        return o;
    }
};
} // namespace

RT_TYPE(policy_mover, rt::Entity) {
    path::declare_fields(t);
    t.field("policy", &policy_mover::policy, 0.0);
}

namespace path_test {
namespace {

class Repeat : public PathTest {};

TEST_F(Repeat, SingleStepAndOnceStopWhereTheyEnd) {
    struct Case {
        double policy;
        double end_x;
    } cases[] = {{0, 100 + 64}, {1, 100 + 64 + 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        w = test::make_world();
        SetUp();
        load(placed("policy_mover", 100, 100,
                    R"("path_string":"R2|R1","move_speed":0.1,"policy":)" + std::to_string(c.policy)));
        auto* m = static_cast<policy_mover*>(w->all(rt::types().get("policy_mover")).first());
        frames(200);
        EXPECT_EQ(m->x, c.end_x);
        EXPECT_EQ(m->alarm[0], -1);
        m->user_event(0); // not waiting: a start does nothing
        frames(200);
        EXPECT_EQ(m->x, c.end_x);
    }
}

} // namespace
} // namespace path_test
