// Springs, mushrooms and flippers: launch speeds and flags on the hero and on other targets, the
// conditions that hold a launch back, and the cooldowns.
#include "objects_fixture.h"

#include "objects/springs.h"
#include "player/kibbet.h"
#include "shared/crate_kinds.h"
#include "shared/sick_sundae.h"

#include <functional>

namespace objects_test {
namespace {

// Tests each launcher by putting it in contact with a target, running a frame and reading the
// speeds and flags left behind. The hero must exist before at_feet() is called, since the
// launcher's place is worked out from his position. Table tests call fresh() and set the room up
// again for each case. Values written to global are not part of the hero, so tests that change
// them put them back afterwards. Speeds in the tables are in speed units and are multiplied by sa
// before they are compared.
class Springs : public ObjectsTest {
  protected:
    // A launcher of a type placed at the hero's feet (its top-left corner).
    rt::Entity* at_feet(const rt::TypeInfo& type, double top = floor_top - 24) {
        kibbet* k = hero();
        rt::Entity* e = w->create_on_layer(type, k->x - 16, top, "Instances");
        // The launch tests mean nothing without contact, so an offset or sprite that no longer
        // touches the hero is reported here and not as a missing launch. This is an EXPECT because
        // a gtest ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(e->box().overlaps(k->box()));
        return e;
    }
    kibbet* hero() const { return w->first<kibbet>(); }
};

struct LaunchCase {
    const char* type;
    const char* room;
    bool riding;
    const char* game;
    double vspeed; // expected, in speed units (0: left alone)
    double hspeed; // expected when written (0: not written)
    bool big_spring, springing;
};

TEST_F(Springs, LaunchSpeedsAndFlagsOnTheHeroFollowTheTable) {
    // Riding does not change every kind the same way: a spring goes from -74 to -96, a big spring
    // drops from -132 to -90, and a flipper doubles from -82 to -164. The exception is
    // flipper_left in kibbet1, which stays at -82 for a rider while flipper_right still gives
    // -164. Level33 raises only the sideways speed of the side mushrooms, from 100 to 108.
    const LaunchCase cases[] = {
        {"spring", "Level12", false, "kibbet3", -74, 0, false, true},
        {"spring", "Level12", true, "kibbet3", -96, 0, false, true},
        {"big_spring", "Level12", false, "kibbet3", -132, 0, false, true},
        {"big_spring", "Level12", false, "kibbet2", -92, 0, false, true},
        {"big_spring", "Level12", true, "kibbet3", -90, 0, false, true},
        {"mushroom_bottom", "Level12", false, "kibbet3", -100, 0, true, true},
        {"tall_mushroom", "Level12", true, "kibbet3", -100, 0, true, true},
        {"mushroom_left", "Level12", false, "kibbet3", 0, 100, true, true},
        {"mushroom_left", "Level33", false, "kibbet3", 0, 108, true, true},
        {"mushroom_right", "Level12", false, "kibbet3", 0, -100, true, true},
        {"mushroom_right", "Level33", false, "kibbet3", 0, -108, true, true},
        {"flipper_left", "Level12", false, "kibbet3", -82, 41, true, false},
        {"flipper_left", "Level12", true, "kibbet3", -164, 41, true, false},
        {"flipper_left", "Level12", true, "kibbet1", -82, 41, true, false},
        {"flipper_right", "Level12", false, "kibbet3", -82, -41, true, false},
        {"flipper_right", "Level12", true, "kibbet1", -164, -41, true, false},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " in " + c.room + (c.riding ? " riding " : " ") + c.game);
        fresh();
        kibbet* k = hero_on_floor(c.room);
        global.current_game = c.game;
        k->riding = c.riding;
        // Cleared first, so that finding it true after the frame proves the launch gave the double
        // jump back. The rumble name works the same way: hero_on_floor() leaves it at "banana".
        k->can_double_jump = false;
        const double vspeed_before = k->vspeed;
        at_feet(rt::types().get(c.type));
        w->frame();
        if (c.vspeed != 0)
            EXPECT_NEAR(k->vspeed, c.vspeed * sa, 1e-9);
        else
            EXPECT_NEAR(k->vspeed, vspeed_before, 1e-9); // side mushrooms leave it alone
        // A zero here means the row makes no claim about hspeed, so nothing is checked.
        if (c.hspeed != 0) {
            EXPECT_NEAR(k->hspeed, c.hspeed * sa, 1e-9);
        }
        EXPECT_TRUE(k->can_double_jump);
        EXPECT_EQ(k->big_spring, c.big_spring);
        EXPECT_EQ(k->springing, c.springing);
        EXPECT_EQ(controller->rumble_name, "Spring");
        // Each row sets its own game, so this matters to whatever reads global after the loop.
        global.current_game = "kibbet3";
    }
}

TEST_F(Springs, AHeroKeptOnASpringGetsTheSpeedEveryFrameButTheEffectsOncePerAnimation) {
    kibbet* k = hero_on_floor();
    auto* s = static_cast<spring*>(at_feet(rt::type_of<spring>()));
    w->frame();
    ASSERT_TRUE(s->springing);
    EXPECT_EQ(played("spring_boing"), 1);
    // Both marks of the first launch are wiped, so a later frame that wrote them again would be
    // noticed.
    controller->rumble_name = "banana";
    k->springing = false;
    // The spring follows the hero, so the contact lasts, until the effects come round again.
    int frames_springing = 1;
    // The count starts at 1 for the launch frame and ends on the frame of the second boing, which
    // is counted too. The limit of 200 stops the loop if the effects never return.
    for (; played("spring_boing") == 1 && frames_springing < 200; ++frames_springing) {
        s->y = k->y - 8;
        // Zeroed before each frame, so the -74 found afterwards was written in that frame and is
        // not left over from the one before.
        k->vspeed = 0;
        w->frame();
        EXPECT_NEAR(k->vspeed, -74 * sa, 1e-9);
        // Skipped on the last pass, where the second boing has just played and the flags are
        // rightly set again.
        if (played("spring_boing") == 1) {
            EXPECT_EQ(controller->rumble_name, "banana");
            EXPECT_FALSE(k->springing); // the flags were not set again
        }
    }
    // The cooldown is the springing animation, its frames at its rate; then a new launch has every effect.
    const rt::Sprite& anim = rt::sprites().get(rt::sprites().find("spring_bounce"));
    // An animation of 8 frames at a rate of 0.5, for example, would last 16 world frames. The
    // margin of 1.5 allows for the launch frame being counted and for rounding to whole frames.
    EXPECT_NEAR(frames_springing, anim.frames / anim.rate, 1.5);
    EXPECT_EQ(controller->rumble_name, "Spring");
    EXPECT_TRUE(k->springing);
}

// The kinds test different things: both springs stop for gameover and exit_animation, the mushroom
// for gameover but not exit_animation, and the flipper for exiting but not exit_animation.
TEST_F(Springs, LaunchesAreHeldBackForADyingHeroOrOneAtTheGoalAsEachKindTests) {
    struct Case {
        const char* type;
        std::function<void(kibbet&)> state;
        bool launched;
    };
    const Case cases[] = {
        {"spring", [](kibbet&) { global.gameover = true; }, false},
        {"spring", [](kibbet& k) { k.exit_animation = true; }, false},
        {"big_spring", [](kibbet&) { global.gameover = true; }, false},
        {"big_spring", [](kibbet& k) { k.exit_animation = true; }, false},
        {"mushroom_bottom", [](kibbet&) { global.gameover = true; }, false},
        {"mushroom_bottom", [](kibbet& k) { k.exit_animation = true; }, true},
        {"flipper_left", [](kibbet& k) { k.exiting = true; }, false},
        {"flipper_left", [](kibbet& k) { k.exit_animation = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        fresh();
        kibbet* k = hero_on_floor();
        rt::Entity* e = at_feet(rt::types().get(c.type));
        c.state(*k);
        k->vspeed = 0;
        w->frame();
        // The weakest launch in this table is -74, so -40 tells a launch from the small changes of
        // an ordinary frame.
        EXPECT_EQ(k->vspeed < -40 * sa, c.launched);
        EXPECT_EQ(e->as<launcher>()->springing, c.launched);
        // Set through global and not on the hero, so it would otherwise outlast its case.
        global.gameover = false;
    }
}

TEST_F(Springs, ASpringOnAFallingCrateWaitsUntilTheCrateRestsOrFloats) {
    struct Case {
        bool floater;
        double crate_vspeed;
        bool launched;
    };
    for (const Case c : {Case{false, 0.5, false}, Case{false, 0, true}, Case{true, 0.5, true}}) {
        SCOPED_TRACE(std::to_string(c.floater) + " " + std::to_string(c.crate_vspeed));
        fresh();
        kibbet* k = hero_on_floor();
        // Far from the hero: resting on the floor, or in the air.
        auto* cr = place<crate>(600, c.crate_vspeed == 0 ? floor_top - 30 : 300);
        cr->floater = c.floater;
        auto* s = static_cast<spring*>(at_feet(rt::type_of<spring>()));
        // The crate is linked by hand and stands far from the spring, so only the link can make
        // the spring wait.
        s->crate = cr;
        cr->vspeed = c.crate_vspeed;
        w->frame();
        // Confirms that the crate was still falling, or still at rest, after the frame, so the
        // result belongs to the state the case names.
        EXPECT_EQ(cr->vspeed != 0, c.crate_vspeed != 0);
        EXPECT_EQ(s->springing, c.launched);
        EXPECT_EQ(k->vspeed < -40 * sa, c.launched);
    }
}

TEST_F(Springs, AFlipperLeavesAHeroAtOrBelowItsBottomEdge) {
    kibbet* k = hero_on_floor();
    // Raised so that its box still overlaps the hero while its bottom edge is no lower than his y.
    // The refusal then comes from the height test and not from a lack of contact.
    auto* f = static_cast<flippers*>(at_feet(rt::type_of<flipper_right>(), k->y - 31));
    ASSERT_LE(f->bbox_bottom(), k->y);
    w->frame();
    EXPECT_FALSE(f->springing);
    EXPECT_GE(k->vspeed, 0);
}

TEST_F(Springs, OtherTargetsAreThrownByTheirOwnRules) {
    struct Case {
        const char* launcher;
        const char* target;
        // Receives the launcher first and the target second; an empty function means the pair is
        // used as created.
        std::function<void(rt::Entity&, rt::Entity&)> setup;
        double vspeed, hspeed; // 0 vspeed: not thrown
        int sounds;
    };
    const Case cases[] = {
        {"spring", "sick_sundae", {}, -74, 0, 1},
        {"spring", "sick_sundae", [](rt::Entity&, rt::Entity& t) { t.as<sick_sundae>()->dead = true; }, 0, 0,
         0},
        {"big_spring", "sick_sundae", [](rt::Entity&, rt::Entity& t) { t.as<sick_sundae>()->dead = true; },
         -132, 0, 1},
        {"big_spring", "huge_crate", {}, -132, 0, 1},
        {"big_spring", "huge_crate",
         [](rt::Entity& l, rt::Entity&) { static_cast<big_spring&>(l).can_hit_big_boy = false; }, 0, 0, 0},
        {"spring", "boulder", {}, -74, 0, 1},
        // The maureen kind: a spring throws it dead or alive, a big spring lower than a sundae.
        {"spring", "chase_maureen", [](rt::Entity&, rt::Entity& t) { t.as<sick_sundae>()->dead = true; }, -74,
         0, 1},
        {"big_spring", "chase_maureen", {}, -112, 0, 1},
        {"flipper_left", "sick_sundae", {}, -82, 41, 1},
        {"flipper_right", "boulder", {}, -82, -41, 1},
        {"flipper_right", "sick_sundae", {}, -82, -41, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.launcher) + " " + c.target);
        fresh();
        hero_on_floor();
        // Away from the hero, in view.
        rt::Entity* l = w->create_on_layer(rt::types().get(c.launcher), 480, 300, "Instances");
        rt::Entity* t = w->create_on_layer(rt::types().get(c.target), 484, 296, "Instances");
        if (c.setup) c.setup(*l, *t);
        // The maureen kind is also reached by this cast, while boulders and crates give null and
        // are left as they are.
        if (auto* s = t->as<sick_sundae>()) s->wander = false; // stands still: only the launcher moves it
        w->run_frames(1);
        if (c.vspeed != 0) {
            EXPECT_NEAR(t->vspeed, c.vspeed * sa, 1e-9);
            EXPECT_NEAR(t->hspeed, c.hspeed * sa, 1e-9);
        } else {
            EXPECT_GE(t->vspeed, 0); // not thrown (a crate falls under its own gravity)
        }
        // Counts every sound played, so an unexpected one fails the case as well as a missing one.
        EXPECT_EQ(static_cast<int>(w->audio().played().size()), c.sounds);
    }
}

TEST_F(Springs, ABigSpringOutOfViewLeavesASundaeAloneButThrowsAMaureenSilently) {
    hero_on_floor();
    auto* l = place<big_spring>(1200, 300); // right of the view
    auto* t = place<sick_sundae>(1204, 296);
    w->frame();
    EXPECT_GE(t->vspeed, 0); // not thrown (it falls under its own gravity)
    EXPECT_FALSE(l->springing);

    fresh();
    hero_on_floor();
    // Placed again because fresh() starts a new set-up; the pointer from the first half must not
    // be used past that point.
    l = place<big_spring>(1200, 300);
    rt::Entity* m = w->create_on_layer(rt::types().get("chase_maureen"), 1204, 296, "Instances");
    m->as<sick_sundae>()->wander = false;
    w->frame();
    EXPECT_NEAR(m->vspeed, -112 * sa, 1e-9);
    EXPECT_TRUE(l->springing);
    EXPECT_EQ(played("spring_boing"), 0);
}

TEST_F(Springs, AFlipperThrowsABoulderOnEveryFrameOfContact) {
    hero_on_floor();
    auto* f = place<flipper_left>(480, 300);
    rt::Entity* b = w->create_on_layer(rt::types().get("boulder"), 484, 250, "Instances");
    int thrown = 0;
    for (int i = 0; i < 4; ++i) {
        // The boulder is put back at rest in contact before each frame, so each speed beyond -80
        // is a new throw at -82. All four frames throw although springing is already set, so the
        // cooldown does not hold back boulders.
        b->x = 484;
        b->y = 250;
        b->vspeed = 0;
        w->frame();
        if (b->vspeed < -80 * sa) ++thrown;
    }
    EXPECT_EQ(thrown, 4);
    EXPECT_TRUE(f->springing);
}

TEST_F(Springs, AFlipperKicksSwingsBackAfterSixFramesAndCoolsDownAfterThirty) {
    kibbet* k = hero_on_floor();
    auto* f = static_cast<flippers*>(at_feet(rt::type_of<flipper_left>()));
    w->frame();
    ASSERT_TRUE(f->springing);
    EXPECT_EQ(played("flipper"), 1);
    // Counted from the kick, the checks fall at frame 5, at 5 + 19 = 24 and at 24 + 6 = 30. The
    // swing back starts at 6 and takes 18 frames, so the flipper is at rest at 24 but stays on
    // cooldown until 30.
    w->run_frames(5);
    EXPECT_GT(f->image_angle, 1); // swinging up, counter-clockwise
    w->run_frames(19);
    EXPECT_NEAR(f->image_angle, 0, 1e-6); // back at rest 18 frames after the swing back began
    EXPECT_TRUE(f->springing);
    w->run_frames(6);
    EXPECT_FALSE(f->springing);
    (void)k;
}

TEST_F(Springs, FlippersStandOnBlockersExceptInPossumMode) {
    for (bool possum : {false, true}) {
        fresh();
        hero_on_floor();
        global.possum_mode = possum;
        place<flipper_left>(400, 416);
        place<flipper_right>(500, 416);
        // No frame is run between placing and counting, so the blockers have to appear as the
        // flippers are placed.
        EXPECT_EQ(w->count<flipper_left_blocker>(), possum ? 0 : 1);
        EXPECT_EQ(w->count<flipper_right_blocker>(), possum ? 0 : 1);
        if (!possum) {
            // The blocker sits 2 px below its flipper's y: 416 + 2 = 418.
            EXPECT_DOUBLE_EQ(w->first<flipper_left_blocker>()->y, 418);
        }
        global.possum_mode = false;
    }
}

} // namespace
} // namespace objects_test
