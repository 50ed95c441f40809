// The hero against the chargers: a living one kills him from the side and from above (he has no stomp),
// a defeated one no longer does, and a jump clears a charge that runs on under him.
#include "enemies_fixture.h"

#include "enemies/chase_maureen.h"
#include "enemies/cheese.h"
#include "player/kibbet.h"
#include "shared/sick_sundae.h"

namespace enemies_test {
namespace {

// The top of row 11, the last of the 12 tile rows: 11 * 32 = 352.
constexpr double floor_top = 352;

// Gives one view of the state the kinds share. A chase_maureen is also a sick_sundae, so the first
// cast takes it; whatever fails that cast must be a cheese, or a null pointer is dereferenced.
charger_fields& fields(rt::Entity* e) {
    if (auto* s = e->as<sick_sundae>()) return *s;
    return *e->as<cheese>();
}

class HeroAndChargers : public EnemiesTest {
  protected:
    // Loads the room anew, then shifts the charger by the gap between its box and the target,
    // since the box need not start at the sprite's origin. Box edges are inclusive, so a bottom of
    // 351 rests on a floor whose top is 352.
    rt::Entity* charger_at(const char* type, double left, const std::string& data = "{}") {
        load("Level12", test::floor_rows(30, 12), placed(type, left, 0, data));
        rt::Entity* e = w->all(rt::types().get(type)).first();
        e->x += left - e->bbox_left();
        e->y += floor_top - 1 - e->bbox_bottom();
        return e;
    }
};

constexpr const char* all_kinds[] = {"sick_sundae", "chase_maureen", "cheese"};

TEST_F(HeroAndChargers, RunningIntoALivingChargerKillsHim) {
    for (const char* type : all_kinds) {
        SCOPED_TRACE(type);
        fresh();
        rt::Entity* e = charger_at(type, 500, R"({"wait":true})");
        kibbet* k = hero_at(200, floor_top);
        hold(rt::Key::Right);
        frames_until([&] { return k->dead; }, 300);
        EXPECT_TRUE(k->dead);
        let_go(rt::Key::Right);
        EXPECT_FALSE(fields(e).dead);
    }
}

TEST_F(HeroAndChargers, LandingOnAChargerKillsHimThereIsNoStomp) {
    for (const char* type : all_kinds) {
        SCOPED_TRACE(type);
        fresh();
        rt::Entity* e = charger_at(type, 500, R"({"wait":true})");
        kibbet* k = hero_at(200, floor_top);
        // Dropped from above onto its middle.
        k->x = e->x + e->sprite_width() / 2;
        k->y = e->bbox_top() - 90;
        k->vspeed = 0;
        // He was moved by hand, so the ground flag and fall speed are set by hand to match a drop
        // from rest.
        k->on_ground = false;
        int lowest = k->bbox_bottom();
        frames_until(
            [&] {
                // Overwritten at each check, so it ends as his box's bottom when he died, which
                // shows whether he was hit from above or from the side.
                lowest = k->bbox_bottom();
                return k->dead;
            },
            120);
        EXPECT_TRUE(k->dead);
        EXPECT_LT(lowest, e->bbox_top() + 24) << "met from above";
        EXPECT_FALSE(k->springing) << "no bounce off an enemy";
        EXPECT_FALSE(fields(e).dead);
    }
}

TEST_F(HeroAndChargers, ADefeatedChargerPassesThroughHimHarmlessly) {
    for (const char* type : all_kinds) {
        SCOPED_TRACE(type);
        fresh();
        load("Level12", test::floor_rows(30, 12));
        kibbet* k = hero_at(300, floor_top);
        rt::Entity* e = w->create_on_layer(rt::types().get(type), k->x - 20, k->y - 30, "Instances");
        // Set before the first frame runs, so he never meets it alive.
        fields(e).dead = true;
        for (int i = 0; i < 6; ++i) {
            w->frame();
            ASSERT_FALSE(k->dead) << "frame " << i;
        }
    }
}

TEST_F(HeroAndChargers, AJumpClearsACharge) {
    rt::Entity* e = charger_at("sick_sundae", 560);
    kibbet* k = hero_at(300, floor_top);
    hold(rt::Key::Right);
    frames_until([&] { return fields(e).charging; }, 200);
    let_go(rt::Key::Right);
    // The charging flag comes with the notice, when it hops on the spot; only its speed shows that
    // the run has begun.
    frames_until([&] { return e->hspeed < -2; }, 200);
    ASSERT_LT(e->hspeed, 0) << "it charges at him";
    // Jump toward it when it is close, holding the jump for height.
    frames_until([&] { return e->bbox_left() - k->bbox_right() < 80; }, 200);
    hold(rt::Key::Right);
    hold(rt::Key::Space);
    // Death ends the wait too, as does the limit, so both checks below are needed to prove a
    // cleared jump.
    frames_until([&] { return e->bbox_right() < k->bbox_left() || k->dead; }, 120);
    let_go(rt::Key::Space);
    let_go(rt::Key::Right);
    EXPECT_FALSE(k->dead);
    EXPECT_LT(e->bbox_right(), k->bbox_left()) << "it ran on under him";
}

} // namespace
} // namespace enemies_test
