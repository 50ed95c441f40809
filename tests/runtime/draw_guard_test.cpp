// Draw handlers only draw. A draw handler that creates, destroys, activates or deactivates entities,
// changes room or draws random numbers is reported by the world (draw_faults and the debug log); the same
// change from a step or a frame-end handler is play, and is not.
#include "runtime/world.h"
#include "support/room_builder.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Runs `meddle` from the handler its phase names, once.
class draw_meddler : public rt::Entity {
  public:
    // The one handler in which run() lets the change through; the test sets it before the frame.
    enum class When { Draw, DrawGui, Step, FrameEnd } when = When::Draw;
    std::function<void(draw_meddler&)> meddle;
    void on_step() override { run(When::Step); }
    void on_frame_end() override { run(When::FrameEnd); }
    void on_draw(rt::Canvas&) override { run(When::Draw); }
    void on_draw_gui(rt::Canvas&) override { run(When::DrawGui); }

  private:
    // Every handler calls this with its own phase, and all but the chosen one return at once. An
    // empty meddle also returns, which is what limits the change to a single run.
    void run(When w) {
        if (w != when || !meddle) return;
        auto m = std::move(meddle);
        // A moved-from std::function has no promised state, so it is cleared explicitly. Doing so
        // before the call means a handler entered again finds nothing to run.
        meddle = nullptr;
        m(*this);
    }
};
class draw_bystander : public rt::Entity {};

} // namespace

RT_TYPE(draw_meddler, rt::Entity) {}
RT_TYPE(draw_bystander, rt::Entity) {}

TEST(DrawGuard, AWorldChangeFromADrawHandlerIsReportedAndTheSameFromLogicIsNot) {
    struct Case {
        const char* what;
        std::function<void(draw_meddler&)> meddle;
        const char* fault;
    };
    // Each fault is the whole expected text. The entity changes and the room change name the type
    // whose handler was running; the random one names none.
    const Case cases[] = {
        {"deactivate",
         [](draw_meddler& m) { rt::world().deactivate_all([&m](const rt::Entity& e) { return &e == &m; }); },
         "the draw handler of draw_meddler deactivated entities"},
        {"activate", [](draw_meddler&) { rt::world().activate_all(); },
         "the draw handler of draw_meddler activated entities"},
        {"deactivate one",
         [](draw_meddler&) { rt::world().set_active(*rt::world().first<draw_bystander>(), false); },
         "the draw handler of draw_meddler deactivated entities"},
        {"create", [](draw_meddler&) { rt::world().create<draw_bystander>(0, 0, 0); },
         "the draw handler of draw_meddler created an entity"},
        {"destroy", [](draw_meddler&) { rt::world().first<draw_bystander>()->destroy(); },
         "the draw handler of draw_meddler destroyed an entity"},
        {"change room", [](draw_meddler&) { rt::world().restart_room(); },
         "the draw handler of draw_meddler changed room"},
        {"random", [](draw_meddler&) { rt::world().random().random(1); },
         "a draw handler drew random numbers"},
    };
    using When = draw_meddler::When;
    // Seven changes in four phases make 28 runs, each in a fresh world so that faults from one
    // cannot count in the next.
    for (const Case& c : cases)
        for (const When when : {When::Draw, When::DrawGui, When::Step, When::FrameEnd}) {
            const bool drawing = when == When::Draw || when == When::DrawGui;
            SCOPED_TRACE(std::string(c.what) + (drawing ? " while drawing" : " from logic"));
            auto w = test::make_world(1, true);
            test::Room("Empty", 64, 64).layer("Instances", 0).add_to(*w);
            ASSERT_TRUE(w->start_room("Empty"));
            // Must exist before the frame, because two of the changes use the result of
            // first<draw_bystander>() without checking it.
            w->create<draw_bystander>(0, 0, 0);
            auto* m = w->create<draw_meddler>(0, 0, 0);
            m->when = when;
            m->meddle = c.meddle;
            w->frame();
            if (drawing) {
                // Exactly one, since the change runs once and must be reported once.
                ASSERT_EQ(w->draw_faults().size(), 1u);
                EXPECT_EQ(w->draw_faults().front(), c.fault);
                const auto& log = rt::debug_log().lines();
                EXPECT_NE(std::find(log.begin(), log.end(), c.fault), log.end());
            } else {
                // The message is evaluated only when the check fails, so front() is never called
                // on an empty list.
                EXPECT_TRUE(w->draw_faults().empty()) << w->draw_faults().front();
            }
        }
}
