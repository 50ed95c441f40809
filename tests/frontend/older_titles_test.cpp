// The earlier games' titles: where a start leads by the shared save, the timings of the first game's jump
// and the second's pop, the backs (Escape, the exit button, the pad's back before, during and after the
// start), the refused touches, the theme that ignores the music setting, and the change-user line kept to
// the view.
#include "front_fixture.h"
#include "frontend/overworld.h"
#include "frontend/titles_earlier.h"
#include "runtime/log.h"
#include "shared/console_modes.h"
#include "shared/games.h"
#include "shell/boot.h"
#include "shell/effects.h"
#include "shell/transitions.h"

#include <gtest/gtest.h>

namespace {

struct Older : fronttest::World {
    title_earlier* t = nullptr;
    explicit Older(const std::string& room, bool mobile = true, int console_mode = console_phone) {
        global.mobile = mobile;
        global.console_mode = console_mode;
        w->input().pad_connect(0);
        // As the game's world: a change to a room not built yet falls back to the collection title.
        w->set_fallback_rule([this](const std::string& from) { return fallback_room_from(*w, from); });
        EXPECT_TRUE(start(room));
        if (room == "K1Title")
            t = w->first<title_k1>();
        else
            t = w->first<title_k2>(); // the third game's title is a kind of the second's
        EXPECT_NE(t, nullptr);
    }
    bool covering() { return w->count<transition_1_out>() + w->count<transition_2_out>() > 0; }
    // Frames until a cover shows (at most `limit`).
    int frames_until_cover(int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            w->frame();
            if (covering()) return i;
        }
        return -1;
    }
};

} // namespace

TEST(OlderTitles, AStartLeadsToTheMapOfTheLastLevelPlayedOrTheFirstStoryRoom) {
    struct Case {
        Game game;
        double last, highest;
        const char* room;
    };
    const Case cases[] = {
        {Game::first, 0, 0, "CutsceneIntro"},     {Game::first, 1, 0, "CutsceneIntro"},
        {Game::first, 1, 1, "MapForestMobile"},   {Game::first, 11, 11, "MapBeachMobile"},
        {Game::first, 25, 30, "MapSnowMobile"},   {Game::first, 31, 31, "MapCaveMobile"},
        {Game::first, 51, 51, "MapCastleMobile"}, {Game::second, 0, 0, "CutsceneOffice"},
        {Game::second, 1, 1, "MapOffice"},        {Game::second, 11, 11, "MapMeadow"},
        {Game::second, 21, 21, "MapSwamp"},       {Game::second, 40, 40, "MapTemple"},
        {Game::second, 60, 60, "MapSpace"},       {Game::third, 0, 0, "CutsceneKibbet3Intro"},
        {Game::third, 101, 101, "MapJungle"},     {Game::third, 112, 112, "MapDesert"},
        {Game::third, 121, 121, "MapSewer"},      {Game::third, 131, 131, "MapPort"},
        {Game::third, 141, 141, "MapSea"},        {Game::third, 160, 160, "MapSea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + std::to_string(c.last));
        EXPECT_EQ(older_titles::room_after_start(c.game, c.last, c.highest), c.room);
    }
}

TEST(OlderTitles, TheFirstGamesJumpCoversNinetyFramesAfterTheStartAndLeaves174After) {
    Older o("K1Title");
    global.last_stage_played = 12;
    global.highest_level = 12;
    o.frames(29);
    o.tap(rt::Key::Enter); // frame 30: input is live from the 30th frame's alarm
    ASSERT_TRUE(o.t->go);
    EXPECT_TRUE(o.played("pop"));
    auto* k1 = static_cast<title_k1*>(o.t);
    ASSERT_NE(k1->jumping_kibbet.get(), nullptr);
    EXPECT_EQ(o->count<puff>(), 2);
    EXPECT_EQ(o.frames_until_cover(), 90);
    EXPECT_EQ(o.frames_until_room_leaves("K1Title"), 84);
    EXPECT_EQ(o->room_name(), "MapBeachMobile");
    // The map takes the title's request for its theme.
    EXPECT_FALSE(global.start_overworld_music);
    EXPECT_NE(o->first<overworld_k1_mobile>(), nullptr);
}

TEST(OlderTitles, TheSecondGamesPopSpinsTheCoverSixFramesLaterAndLeaves126After) {
    Older o("K2Title");
    o.frames(35);
    o.tap(rt::Key::Enter);
    ASSERT_TRUE(o.t->go);
    EXPECT_TRUE(o.played("pop"));
    EXPECT_EQ(o.frames_until_cover(), 6);
    rt::debug_log().clear();
    EXPECT_EQ(o.frames_until_room_leaves("K2Title"), 120);
    EXPECT_EQ(o->room_name(), "CutsceneOffice") << "a new game enters the second game's first story room";
}

TEST(OlderTitles, EscapeAndTheExitButtonBackOutToTheTitleWithTheTitlesDelays) {
    struct Case {
        const char* room;
        bool escape;
        int frames_to_room;
    };
    for (const Case c : {Case{"K1Title", true, 90}, Case{"K2Title", true, 126}, Case{"K3Title", false, 126},
                         Case{"K1Title", false, 90}}) {
        SCOPED_TRACE(std::string(c.room) + (c.escape ? " escape" : " exit button"));
        Older o(c.room);
        if (c.escape) {
            o.frames(30);
            o.tap(rt::Key::Escape);
        } else {
            o.frames(3); // the exit button works in the first 30 frames too
            o.touch(*o.t->exit_button.get());
            EXPECT_TRUE(o.played("ui_click"));
        }
        EXPECT_TRUE(o.t->exit_to_title);
        EXPECT_EQ(o->count<jumping_kibbet>(), 0) << "no start show";
        EXPECT_EQ(o.frames_until_room_leaves(c.room), c.frames_to_room);
        EXPECT_EQ(o->room_name(), "Title");
    }
}

TEST(OlderTitles, ThePadsBackLeadsToTheTitleBeforeDuringAndAfterTheStart) {
    {
        // In the first 30 frames: only the flag, then the next start leads to Title.
        Older o("K2Title");
        o.frames(5);
        o.tap_pad(0, rt::PadButton::FaceRight);
        o.frames(1);
        EXPECT_TRUE(o.t->exit_to_title);
        EXPECT_FALSE(o.t->go);
        o.frames(30);
        o.tap(rt::Key::Enter);
        o.frames_until_room_leaves("K2Title");
        EXPECT_EQ(o->room_name(), "Title");
    }
    {
        // During the first game's jump: the show goes on, the room is Title.
        Older o("K1Title");
        global.last_stage_played = 30;
        global.highest_level = 30;
        o.frames(35);
        o.tap(rt::Key::Enter);
        o.frames(20);
        o.tap_pad(0, rt::PadButton::FaceRight);
        o.frames(1);
        EXPECT_NE(static_cast<title_k1*>(o.t)->jumping_kibbet.get(), nullptr);
        EXPECT_EQ(o.frames_until_room_leaves("K1Title"), 174 - 22);
        EXPECT_EQ(o->room_name(), "Title");
    }
    {
        // Escape after the start changes nothing.
        Older o("K2Title");
        o.frames(35);
        o.tap(rt::Key::Enter);
        o.tap(rt::Key::Escape);
        EXPECT_FALSE(o.t->exit_to_title);
    }
}

TEST(OlderTitles, ATouchInTheTopNinetyFourPixelsNeverStarts) {
    Older o("K1Title");
    o.frames(35);
    o.touch_view(400, 94);
    EXPECT_FALSE(o.t->go);
    o.touch_view(400, 95);
    EXPECT_TRUE(o.t->go);
}

TEST(OlderTitles, TheThemePlaysOnceWhateverTheMusicSetting) {
    for (const char* room : {"K1Title", "K2Title", "K3Title"}) {
        SCOPED_TRACE(room);
        global.music_disabled = true;
        Older o(room);
        const std::string theme = std::string("k") + room[1] + "_title_theme";
        EXPECT_TRUE(o->audio().is_playing(theme));
        global.music_disabled = false;
    }
}

TEST(OlderTitles, TheFirstGamesChangeUserLineKeepsToTheViewInARoomWiderThanTheView) {
    Older o("K1Title", false, console_xbox);
    o.frames(35);
    ASSERT_GT(o->room_width(), global.screen_width);
    o.tap_pad(0, rt::PadButton::FaceDown);
    o.frames(1);
    ASSERT_TRUE(o.t->xbox_can_start);
    EXPECT_TRUE(global.xbox_signed_in);
    EXPECT_NEAR(o.t->change_user_x() - global.camerax, std::round(global.screen_width / 2), 1);
    const double logo_h = o.t->logo->sprite_height();
    EXPECT_NEAR(o.t->change_user_y() - global.cameray, global.screen_height / 2 - 90 + logo_h, 1e-9);
}
