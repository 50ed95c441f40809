// The earlier games' panel maps: their themes by the music and hard-mode settings, the run's flags each
// game clears, the levels their panels start and the titles Home leads to, the first choice of a frame
// being the only one in the panel's k1 and k2 forms, the world switch within a game, the sea light, the
// snow and the fixed camera.
#include "front_fixture.h"
#include "frontend/light_frame.h"
#include "frontend/older_maps.h"
#include "frontend/overworld.h"
#include "shared/console_modes.h"
#include "shared/games.h"
#include "shared/rooms.h"
#include "shell/boot.h"
#include "shell/snow_flake.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Enters one panel map with the settings a test needs and keeps its panel. The settings are
// written after the base world exists and before start, because the room reads them as it is
// entered.
struct OlderMap : fronttest::World {
    light_frame* panel = nullptr;
    // `before` sets what the room is entered with (the world's creation resets `global`).
    explicit OlderMap(const std::string& room, double highest = 50, bool mobile = true,
                      const std::function<void()>& before = {}) {
        global.mobile = mobile;
        global.console_mode = mobile ? console_phone : console_store;
        global.highest_level = highest;
        global.start_overworld_music = true;
        w->input().pad_connect(0);
        w->set_fallback_rule([this](const std::string& from) { return fallback_room_from(*w, from); });
        // Runs after the defaults above, so a test can override any of them, and before start, so
        // the room's entry sees the result.
        if (before) before();
        EXPECT_TRUE(start(room));
        panel = w->first<light_frame>();
        EXPECT_NE(panel, nullptr);
    }
    bool playing(const std::string& name) { return w->audio().is_playing(name); }
    // Presses keys together for one frame.
    void press(std::initializer_list<rt::Key> keys) {
        // All the keys go down before the single frame, so the panel meets them in the same step.
        // They come up afterwards and are not held in later frames.
        for (rt::Key k : keys)
            w->input().key_down(k);
        w->frame();
        for (rt::Key k : keys)
            w->input().key_up(k);
    }
};

} // namespace

TEST(OlderMaps, ThemesStartEighteenFramesInByTheMusicAndHardModeSettings) {
    struct Case {
        const char* room;
        bool music_disabled, hard;
        const char* theme; // null: nothing starts
    };
    // With the music disabled MapForestMobile and MapSea stay silent, but MapSpace still starts
    // its theme, so the setting does not act alike in all the games.
    const Case cases[] = {
        {"MapForestMobile", false, false, "k1_overworld_theme"},
        {"MapJungle", false, true, "k1_overworld_theme"},
        {"MapOffice", false, false, "k2_overworld_theme"},
        {"MapForestMobile", true, false, nullptr},
        {"MapSea", true, false, nullptr},
        {"MapSpace", true, false, "k2_overworld_theme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        OlderMap m(c.room, 50, true, [&] {
            global.music_disabled = c.music_disabled;
            global.hard_mode = c.hard;
        });
        m.frames(17);
        EXPECT_FALSE(m.playing("hard_theme"));
        m.frames(1);
        if (!c.theme) {
            EXPECT_FALSE(m.playing("hard_theme"));
            continue;
        }
        // Both tracks start together and the gains choose the one heard: in hard mode the map's
        // theme runs at 0 and hard_theme at 1, otherwise the reverse.
        EXPECT_TRUE(m.playing(c.theme));
        EXPECT_TRUE(m.playing("hard_theme"));
        EXPECT_EQ(m.gain(c.theme), c.hard ? 0 : 1);
        EXPECT_EQ(m.gain("hard_theme"), c.hard ? 1 : 0);
    }
}

TEST(OlderMaps, EachGamesMapsClearOnlyTheirOwnBossesReadFlags) {
    auto all_read = [] {
        for (int b = 1; b <= 15; ++b)
            global.boss_dialog_read[b] = true;
    };
    // The meadow belongs to the second game and clears bosses 6 to 10: 5 and 11 stay true, 6 and
    // 10 become false.
    OlderMap m("MapMeadow", 50, true, all_read);
    for (int b = 1; b <= 15; ++b)
        EXPECT_EQ(global.boss_dialog_read[b], b < 6 || b > 10) << b;
    // The new world runs all_read again, so the flags cleared by the meadow are true once more
    // before the desert clears 11 to 15.
    OlderMap j("MapDesert", 50, true, all_read);
    for (int b = 1; b <= 15; ++b)
        EXPECT_EQ(global.boss_dialog_read[b], b < 11) << b;
}

TEST(OlderMaps, HomeLeadsToTheMapsOwnGamesTitle) {
    struct Case {
        const char *room, *title;
    };
    for (const Case& c : {Case{"MapCaveMobile", "K1Title"}, Case{"MapTemple", "K2Title"},
                          Case{"MapPort", "K3Title"}, Case{"MapGarden", "K4Title"}}) {
        SCOPED_TRACE(c.room);
        OlderMap m(c.room);
        m.frames(50);
        m.tap(rt::Key::Escape);
        m.frames_until_room_leaves(c.room);
        EXPECT_EQ(m->room_name(), c.title);
    }
}

TEST(OlderMaps, ThePanelsStartTheirGamesOwnLevelRooms) {
    // The offset is added to the panel's own level number: the first level of the second game is
    // 50 + 1, Level51.
    EXPECT_EQ(older_maps::level_room_offset(Game::first), 0);
    EXPECT_EQ(older_maps::level_room_offset(Game::second), 50);
    EXPECT_EQ(older_maps::level_room_offset(Game::third), 100);
    OlderMap m("MapForestMobile", 3);
    m.frames(50);
    m.tap(rt::Key::Enter);
    m.frames_until_room_leaves("MapForestMobile");
    EXPECT_EQ(m->room_name(), "Level1");
    // The second game's Level51 is not built: the change falls back to the collection title.
    OlderMap o("MapOffice", 3);
    o.frames(50);
    o.tap(rt::Key::Enter);
    o.frames_until_room_leaves("MapOffice");
    EXPECT_EQ(o->room_name(), "Title");
}

TEST(OlderMaps, TheFirstChoiceOfAFrameIsTheOnlyOneInThePanelsEarlierForms) {
    for (const char* room : {"MapForestMobile", "MapOffice", "MapJungle"}) {
        SCOPED_TRACE(room);
        // Possum mode is unlocked so that P would have something to toggle. Otherwise possum_mode
        // would stay false whichever key won.
        OlderMap m(room, 50, false, [] { global.possum_mode_unlocked = true; });
        m.frames(50);
        m.press({rt::Key::Enter, rt::Key::P, rt::Key::Escape, rt::Key::T});
        EXPECT_FALSE(global.possum_mode);
        EXPECT_FALSE(global.timer_mode);
        // Only the start is scheduled: the room that follows is a level, not the title.
        m.frames_until_room_leaves(room);
        // A not-equal check suits all the rooms: the start from MapOffice falls back to Title,
        // which still differs from K2Title, where Escape would lead.
        EXPECT_NE(m->room_name(), older_maps::title_of(game_of_room(room)));
    }
}

TEST(OlderMaps, TheWorldSwitchStaysWithinTheGame) {
    // Phone maps lead to phone maps and MapForest to MapBeach, so the two sets of the first game
    // never mix. The ends give an empty name: MapSpace does not run on into the third game.
    EXPECT_EQ(older_maps::neighbour_map("MapForestMobile", 1), "MapBeachMobile");
    EXPECT_EQ(older_maps::neighbour_map("MapForestMobile", -1), "");
    EXPECT_EQ(older_maps::neighbour_map("MapSpace", 1), "");
    EXPECT_EQ(older_maps::neighbour_map("MapSewer", -1), "MapDesert");
    EXPECT_EQ(older_maps::neighbour_map("MapForest", 1), "MapBeach");
    OlderMap m("MapMeadow", 50, false);
    m.frames(50);
    m.tap(rt::Key::Left); // tile 0: the previous world
    m.frames_until_room_leaves("MapMeadow");
    EXPECT_EQ(m->room_name(), "MapOffice");
}

TEST(OlderMaps, TheSeaLightFadesTheSeasSecondLayerBetweenFortyAndAHundredPercent) {
    OlderMap m("MapSea");
    // The extremes start at the opposite ends, so the first sample narrows both. A layer that kept
    // one alpha would give equal values and fail one of the checks.
    double low = 1, high = 0;
    m.frames(10);
    // The 200 samples must take in both ends of the fade, since each has to come within 0.01 of
    // its limit.
    for (int i = 0; i < 200; ++i) {
        m.frames(1);
        const double a = m->layer("Background_2")->data.alpha;
        low = std::min(low, a), high = std::max(high, a);
    }
    EXPECT_NEAR(low, 0.4, 0.01);
    EXPECT_NEAR(high, 1.0, 0.01);
}

TEST(OlderMaps, TheSnowMapShowsSixteenFlakesAtOnceAndMoreFromFrameEighteen) {
    OlderMap m("MapSnowMobile");
    // Counted before the test steps a frame, so these flakes come from the entry itself and not
    // from the later spawning.
    EXPECT_EQ(m->count<snow_flake>(), 16);
    m.frames(18);
    EXPECT_GE(m->count<snow_flake>(), 16 + 4);
}

TEST(OlderMaps, TheFixedCameraFollowsMovesAndComesBackToRestAfterAShake) {
    OlderMap m("MapOffice");
    auto* cam = m->create<overworld_camera_k2>(1000, 300, 0);
    m->tweens().x_to(*cam, 1200, 10, rt::Ease::Linear);
    // Two frames more than the ten of the tween, so the camera has arrived before its position is
    // compared exactly.
    m.frames(12);
    EXPECT_EQ(cam->real_x, 1200);
    // camerax is the left edge of the view, so it lies half a screen width left of the camera's
    // middle.
    EXPECT_EQ(global.camerax, 1200 - global.screen_width / 2);
    cam->shakeValue = 1.2;
    m.frames(14);
    // The value may step past zero instead of landing on it, hence the less-or-equal.
    EXPECT_LE(cam->shakeValue, 0);
    m.frames(2);
    // Exact values: the shake may leave no remainder in the position, which returns to the tween's
    // target in x and to the creation height in y.
    EXPECT_EQ(cam->x, 1200);
    EXPECT_EQ(cam->y, 300);
}

TEST(OlderMaps, OnThePhoneTheStarIconGoesBackToItsCornerEveryStep) {
    OlderMap m("MapForestMobile");
    auto* ctrl = m->first<overworld_k1_mobile>();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_TRUE(ctrl->star_count_star);
    // Moves the icon well away from its corner, so the single frame that follows has to write both
    // coordinates back.
    ctrl->star_count_star->screen_x = 300;
    ctrl->star_count_star->screen_y = 200;
    m.frames(1);
    EXPECT_EQ(ctrl->star_count_star->screen_x, 84);
    EXPECT_EQ(ctrl->star_count_star->screen_y, 24);
}
