// A room started by name (the game's and the runner's --room) comes after the same start-up as the
// game's own first room: the global controller, the fonts and the loaded save, so a level started that
// way plays with the saved settings and saves progress on top of what was saved.
#include "player/hero.h"
#include "runtime/ini.h"
#include "runtime/list_text.h"
#include "runtime/storage.h"
#include "shell/boot.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/save_file.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<rt::World> world_with_save(const std::string& text) {
    auto storage = std::make_unique<rt::MemoryStorage>();
    if (!text.empty()) {
        rt::Bytes b(text.begin(), text.end());
        b.push_back(0);
        storage->files[save_file_name] = b;
    }
    BootOptions boot;
    boot.storage = std::move(storage);
    return make_game_world(std::move(boot));
}

std::string saved_text(rt::World& w) {
    rt::Bytes file;
    if (w.save_area().storage().read(save_file_name, file) != rt::ReadResult::Ok) return "";
    return text_of_buffer(file);
}

TEST(NamedStart, ALevelStartedByNameLoadsTheSaveAndSavesOnTopOfIt) {
    auto w = world_with_save("[save1]\nhighest_level=7\nlast_stage_played=7\nsound_disabled=1\n"
                             "stars_list=" +
                             rt::list_write(std::vector<double>{3, 5}) + "\n");
    ASSERT_TRUE(enter_room_after_start_up(*w, "Level1")) << w->last_error();
    EXPECT_EQ(w->room_name(), "Level1");
    EXPECT_EQ(w->room_history().front(), "K4LoadingScene");
    // The start-up's own work: the controller that serves saves, the fonts, the loaded values.
    ASSERT_NE(find_global_controller(), nullptr);
    EXPECT_NE(global.cutscene_font_white, rt::no_font);
    EXPECT_EQ(global.current_game, "kibbet3");
    EXPECT_EQ(global.highest_level, 7);
    EXPECT_TRUE(global.sound_disabled);
    EXPECT_EQ(global.stars_list, (std::vector<double>{3, 5}));
    ASSERT_NE(world_hero(*w), nullptr);

    // The level start records the last level played and saves it with the loaded progress.
    w->run_frames(5);
    const rt::IniText saved = rt::IniText::parse(saved_text(*w));
    EXPECT_EQ(saved.read_real("save1", "last_stage_played", -1), 1);
    EXPECT_EQ(saved.read_real("save1", "highest_level", -1), 7);
    EXPECT_EQ(saved.read_real("save1", "sound_disabled", -1), 1);
}

TEST(NamedStart, WithNoSaveTheDefaultsHoldAndTheLevelSavesAFirstFile) {
    auto w = world_with_save("");
    ASSERT_TRUE(enter_room_after_start_up(*w, "Level2")) << w->last_error();
    EXPECT_EQ(global.highest_level, 0);
    w->run_frames(5);
    EXPECT_EQ(rt::IniText::parse(saved_text(*w)).read_real("save1", "last_stage_played", -1), 2);
}

// A room started by name plays under its own game (the rooms table), as the game select would start it:
// the loading scene leaves "kibbet3", which this game shares with the third.
TEST(NamedStart, ARoomStartedByNamePlaysUnderItsGame) {
    for (const auto& [room, game] : {std::pair{"K1Intro", "kibbet1"}, std::pair{"K2Title", "kibbet2"},
                                     std::pair{"K3Title", "kibbet3"}, std::pair{"MapGarden", "kibbet3"}}) {
        auto w = world_with_save("");
        ASSERT_TRUE(enter_room_after_start_up(*w, room)) << w->last_error();
        EXPECT_EQ(w->room_name(), room);
        EXPECT_EQ(global.current_game, game) << room;
    }
}

TEST(NamedStart, TheFirstRoomAndMissingRoomsAreEnteredAsBefore) {
    {
        auto w = world_with_save("");
        ASSERT_TRUE(enter_room_after_start_up(*w, first_room));
        EXPECT_EQ(w->room_history(), std::vector<std::string>{first_room});
    }
    auto w = world_with_save("");
    EXPECT_FALSE(enter_room_after_start_up(*w, "NoSuchRoom"));
    EXPECT_TRUE(w->room_history().empty()); // no start-up spent on it
    EXPECT_NE(w->last_error().find("NoSuchRoom"), std::string::npos);
}

} // namespace
