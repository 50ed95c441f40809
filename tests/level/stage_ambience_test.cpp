// The worlds' and the earlier games' ambiences against the sound setting, at every way into a room: the
// level start, the hero's emergence, a load of the save, a room without a level and the pause toggle.
#include "frontend/pause_menu.h"
#include "player/kibbet.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "shell/save_file.h"
#include "shell/shell.h"
#include "stage_fixture.h"

#include <gtest/gtest.h>

using stage_test::usual_instances;

namespace {

// The loudness a looping ambience reaches: its voices' gain times the sound's own.
double heard(const rt::Audio& a, const std::string& name) {
    double loudest = 0;
    for (const auto& v : a.voices())
        if (v.name == name) loudest = std::max(loudest, v.gain * a.gain(name));
    return loudest;
}

void put_save(rt::World& w, bool sound_off) {
    auto& storage = static_cast<rt::MemoryStorage&>(w.save_area().storage());
    const std::string text = std::string("[save1]\nsound_disabled=") + (sound_off ? "1" : "0") + "\n";
    rt::Bytes b(text.begin(), text.end());
    b.push_back(0);
    storage.files[save_file_name] = b;
}

} // namespace

TEST(StageAmbience, LevelStartAndEmergencePlayTheWorldsAmbienceOnlyWithSoundOn) {
    for (bool off : {false, true}) {
        stage_test::World t;
        global.sound_disabled = off;
        // Gains left the other way by an earlier room must not decide.
        t->audio().set_gain("yard_ambience", off ? 1 : 0);
        t.add("Level12", usual_instances());
        ASSERT_TRUE(t.start("Level12"));
        EXPECT_TRUE(t->audio().is_playing("yard_ambience"));
        EXPECT_EQ(heard(t->audio(), "yard_ambience"), off ? 0.0 : 1.0) << "off " << off;
        // The emergence starts the ambience again with the theme.
        t->run_frames(30);
        t->input().key_down(rt::Key::Space);
        t->run_frames(90);
        ASSERT_TRUE(t->first<kibbet>()->has_entered);
        EXPECT_TRUE(t->audio().is_playing("yard_ambience"));
        EXPECT_EQ(heard(t->audio(), "yard_ambience"), off ? 0.0 : 1.0) << "off " << off;
    }
}

TEST(StageAmbience, ALoadFollowsTheSavedSettingForEveryGamesAmbience) {
    for (bool off : {false, true}) {
        stage_test::World t;
        t->audio().set_gain("garden_ambience", off ? 1 : 0);
        t->audio().set_gain("meadow_ambience", off ? 1 : 0);
        t.add("Level3", usual_instances());
        ASSERT_TRUE(t.start("Level3"));
        t->run_frames(3); // the level start's own save is written first
        put_save(*t.w, off);
        request_load();
        t->run_frames(3);
        EXPECT_EQ(global.sound_disabled, off);
        EXPECT_EQ(heard(t->audio(), "garden_ambience"), off ? 0.0 : 1.0) << "off " << off;
        for (const char* amb : {"pit_ambience", "jungle_ambience", "castle_ambience"})
            EXPECT_EQ(t->audio().gain(amb), off ? 0.0 : 1.0) << amb;
        // A story room after it (no stage controller) plays an earlier game's bed as the setting says.
        t->rooms().add_json("Story", R"({"name":"Story","width":960,"height":540,"layers":[]})");
        ASSERT_TRUE(t.start("Story"));
        t->audio().loop("meadow_ambience");
        EXPECT_EQ(heard(t->audio(), "meadow_ambience"), off ? 0.0 : 1.0) << "off " << off;
    }
}

TEST(StageAmbience, ThePauseTogglesSilenceAndBringBackTheRoomsAmbience) {
    stage_test::World t(/*draw=*/true); // the pause captures the frame
    global.mobile = false;
    t.add("Level23", usual_instances());
    ASSERT_TRUE(t.start("Level23"));
    t->frame();
    t->input().key_down(rt::Key::Escape);
    t->frame();
    t->input().key_up(rt::Key::Escape);
    t->run_frames(40);
    pause_menu_inner* panel = t->first<pause_menu_inner>();
    ASSERT_NE(panel, nullptr);
    for (bool off : {true, false}) {
        panel->choose(pausemenu::sound);
        t->run_frames(14);
        ASSERT_EQ(global.sound_disabled, off);
        EXPECT_TRUE(t->audio().is_playing("factory_ambience"));
        EXPECT_EQ(heard(t->audio(), "factory_ambience"), off ? 0.0 : 1.0) << "off " << off;
        EXPECT_EQ(t->audio().gain("sea_ambience"), off ? 0.0 : 1.0);
    }
}
