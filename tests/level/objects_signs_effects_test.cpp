// Tutorial signs and the world effects.
#include "level/help_signs.h"
#include "level/world_effects.h"
#include "objects_fixture.h"
#include "shared/console_modes.h"
#include "shell/global.h"
#include "shell/puff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// The unnamed namespace keeps this helper private to the file, so the other test file can have one
// of the same name. No sprite gives "", which matches no expected picture.
std::string sprite_name(const rt::Entity& e) {
    return e.sprite_index == rt::no_sprite ? "" : rt::sprites().get(e.sprite_index).name;
}

// Each case checks both signs twice, before and after help_signs_on_emerge(). The dark names hold
// before the call, the lit names one frame after it.
TEST(HelpSigns, DarkUntilTheEmergenceAndLitOnlyInTheFirstLevel) {
    struct Case {
        std::string room;
        bool mobile;
        int console_mode;
        bool keyboard;
        std::string dark1, dark2, lit1, lit2;
    };
    // Only the Level1 rows have lit names that differ from the dark ones. In the other rooms the
    // same name stands in both places, so the second check proves that the sign stays dark. Level2
    // shows that the _k3 ending does not depend on being lit.
    const std::vector<Case> cases = {
        {"Level1", true, console_phone, false, "help_sign_1_mob_off_k3", "help_sign_2_mob_off_k3",
         "help_sign_1_mob_k3", "help_sign_2_mob_k3"},
        {"Level2", true, console_phone, false, "help_sign_1_mob_off_k3", "help_sign_2_mob_off_k3",
         "help_sign_1_mob_off_k3", "help_sign_2_mob_off_k3"},
        {"Level5", true, console_phone, false, "help_sign_1_mob_off", "help_sign_2_mob_off",
         "help_sign_1_mob_off", "help_sign_2_mob_off"},
        // Sign 1 has no console pad picture: it keeps the one it had.
        {"Level1", false, console_xbox, false, "help_sign_1_off_k3", "help_sign_2_off_xb_k3",
         "help_sign_1_k3", "help_sign_2_xb_k3"},
        {"Level1", false, console_playstation, false, "help_sign_1_off_k3", "help_sign_2_off_ps_k3",
         "help_sign_1_k3", "help_sign_2_ps_k3"},
        {"Level1", false, console_store, true, "help_sign_1_keyboard_off_k3", "help_sign_2_keyboard_off_k3",
         "help_sign_1_keyboard_k3", "help_sign_2_keyboard_k3"},
        // A mode without a platform of its own (3) shows the plain pictures.
        {"Level1", false, 3, false, "help_sign_1_off_k3", "help_sign_2_off_k3", "help_sign_1_k3",
         "help_sign_2_k3"},
        {"Level7", false, 3, false, "help_sign_1_off", "help_sign_2_off", "help_sign_1_off",
         "help_sign_2_off"},
    };
    for (const Case& c : cases) {
        auto w = test::make_world();
        // The device settings are written after the world is made and before the room starts, so
        // the signs find them in place.
        global.mobile = c.mobile;
        global.console_mode = c.console_mode;
        global.keyboard_mode = c.keyboard;
        objects_test::add_room(
            *w, c.room, R"({"type":"help_sign_1","x":100,"y":100},{"type":"help_sign_2","x":300,"y":100})");
        ASSERT_TRUE(w->start_room(c.room));
        w->run_frames(2);
        const auto* s1 = w->first<help_sign_1>();
        const auto* s2 = w->first<help_sign_2>();
        const std::string label = c.room + " mode " + std::to_string(c.console_mode);
        EXPECT_EQ(sprite_name(*s1), c.dark1) << label;
        EXPECT_EQ(sprite_name(*s2), c.dark2) << label;
        // An ASSERT, because the next line dereferences the first overlay.
        ASSERT_EQ(w->count<help_sign_overlay>(), 2);
        // Smaller depths lie nearer the viewer, as with the fixture's layers (FrontTop at -100,
        // BackInstances at 50), so the overlay covers its sign.
        EXPECT_LT(w->first<help_sign_overlay>()->depth, s1->depth);

        help_signs_on_emerge();
        w->run_frames(1);
        EXPECT_EQ(sprite_name(*s1), c.lit1) << label;
        EXPECT_EQ(sprite_name(*s2), c.lit2) << label;
        // Expected in all the cases, including rooms whose signs stay dark.
        EXPECT_EQ(sprite_name(*w->first<help_sign_overlay>()), "help_sign_overlay_turn_on");
        w->run_frames(60); // the overlays play once and vanish
        EXPECT_EQ(w->count<help_sign_overlay>(), 0) << label;
    }
}

TEST(HelpSigns, LitDesktopSignsFollowTheInputDevice) {
    auto w = test::make_world();
    global.mobile = false;
    global.console_mode = console_store;
    global.keyboard_mode = true;
    objects_test::add_room(*w, "Level1", R"({"type":"help_sign_3","x":100,"y":100})");
    ASSERT_TRUE(w->start_room("Level1"));
    w->run_frames(1);
    auto* s = w->first<help_sign_3>();
    global.keyboard_mode = false; // before the emergence a change of device changes nothing
    w->run_frames(1);
    EXPECT_EQ(sprite_name(*s), "help_sign_3_keyboard_off_k3");
    help_signs_on_emerge();
    // The flag is set by the call itself; the picture follows in the next frame, once the sign has
    // looked at the input device.
    EXPECT_TRUE(s->go);
    w->run_frames(1);
    // With console_store and no keyboard the sign shows the _xb picture. Switching keyboard_mode
    // back has to change it again, so a lit sign must keep looking at the device and not choose
    // just once.
    EXPECT_EQ(sprite_name(*s), "help_sign_3_xb_k3");
    global.keyboard_mode = true;
    w->run_frames(1);
    EXPECT_EQ(sprite_name(*s), "help_sign_3_keyboard_k3");
}

TEST(WorldEffects, HeatHazePhaseSwingsBetweenItsOvershoots) {
    auto w = test::make_world();
    objects_test::add_room(*w, "Level45", R"({"type":"heat_shader","x":0,"y":0})");
    ASSERT_TRUE(w->start_room("Level45"));
    auto* h = w->first<heat_shader>();
    double top = 0, bottom = 1e9;
    // At the top speed of 20 a frame, a way of 50000 takes 2500 frames. Two such ways and 200
    // spare frames let the phase pass both turning points.
    for (int f = 0; f < 2500 * 2 + 200; ++f) {
        w->frame();
        top = std::max(top, h->poo);
        // The low point is taken only while the phase falls, or late in the run. Otherwise the
        // values at the start, before the first rise, could pass for the minimum.
        if (!h->up || f > 2600) bottom = std::min(bottom, h->poo);
    }
    EXPECT_DOUBLE_EQ(top, 50190);
    EXPECT_DOUBLE_EQ(bottom, -190);
    EXPECT_GE(h->poo_speed, -20);
    EXPECT_LE(h->poo_speed, 20);
}

TEST(WorldEffects, HeatHazeBendsTheDrawnPictureAndMovesWithItsPhase) {
    // Two frames ten apart of a room whose own picture stands still, without and with the haze.
    std::vector<rt::Image> plain, hazed;
    // The run without haze is the control: its two pictures must be equal, so a difference between
    // the hazed ones can come only from the haze and not from something moving in the room.
    for (bool haze : {false, true}) {
        auto w = test::make_world(1, true);
        std::string inst =
            R"({"type":"locked_block","x":100,"y":100},{"type":"locked_block","x":400,"y":300})";
        if (haze) inst += R"(,{"type":"heat_shader","x":0,"y":0})";
        objects_test::add_room(*w, "Level45", inst);
        ASSERT_TRUE(w->start_room("Level45"));
        auto& shots = haze ? hazed : plain;
        w->run_frames(30);
        // The picture is stored by value, so it outlives the world that is destroyed at the end of
        // the pass.
        shots.push_back(w->screen());
        w->run_frames(10);
        shots.push_back(w->screen());
        w.reset();
    }
    // Compared first, and as an ASSERT, because pictures of different sizes would differ whatever
    // the haze did.
    ASSERT_EQ(plain[0].pixels.size(), hazed[0].pixels.size());
    EXPECT_EQ(plain[0].pixels, plain[1].pixels);
    EXPECT_NE(plain[0].pixels, hazed[0].pixels);
    EXPECT_NE(hazed[0].pixels, hazed[1].pixels);
}

TEST(WorldEffects, CrashedBusSmokesFromAStripToItsRight) {
    auto w = test::make_world();
    objects_test::add_room(*w, "T", R"({"type":"bus_crashed","x":100,"y":200})");
    ASSERT_TRUE(w->start_room("T"));
    std::set<int> seen;
    std::vector<long> frames;
    for (int f = 1; f <= 18 + 6 * 10; ++f) {
        w->frame();
        for (puff* p : w->all<puff>()) {
            // insert() reports false for an id already seen, so each puff is recorded once, in the
            // frame in which it first appears.
            if (!seen.insert(p->id()).second) continue;
            frames.push_back(f);
            // The start position is checked and not the current one, so a puff's drift cannot
            // affect the result. For a bus at x 100 the strip runs from 356 to 396.
            EXPECT_GE(p->xstart, 100 + 256);
            EXPECT_LE(p->xstart, 100 + 296);
            EXPECT_DOUBLE_EQ(p->ystart, 200 + 44);
            EXPECT_EQ(sprite_name(*p), "puff_smoke2");
        }
    }
    // Puffs come in frames 18, 24, 30 and so on up to 78, which makes 1 + 10 = 11 in the 78 frames
    // run.
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames.front(), 18);
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i] - frames[i - 1], 6);
}

TEST(WorldEffects, PlanetsStayCentredOnTheView) {
    auto w = test::make_world();
    objects_test::add_room(*w, "T", R"({"type":"space_planets","x":0,"y":0})");
    ASSERT_TRUE(w->start_room("T"));
    // The camera moves after the start, so the planets must follow it and not just take their
    // place once. Different x and y offsets would reveal swapped axes.
    global.camerax = 320;
    global.cameray = 64;
    w->run_frames(1);
    auto* p = w->first<space_planets>();
    EXPECT_DOUBLE_EQ(p->x, 320 + global.screen_width / 2);
    EXPECT_DOUBLE_EQ(p->y, 64 + global.screen_height / 2);
}

} // namespace
