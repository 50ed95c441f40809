// The front end as a player meets it, from the first frame by the input script front_end_run.txt (the
// same script the headless runner and the window take): logo, title, start, intro, Level1 played to its
// end, Level2 entered, the pause menu's Home back on the Garden map with tile 2 open, and the save file
// holding highest_level 1. The phone build and the desktop build play it alike.
#include "frontend/level_tiles.h"
#include "frontend/light_frame.h"
#include "frontend/overworld.h"
#include "runtime/data_dir.h"
#include "runtime/ini.h"
#include "shared/console_modes.h"
#include "shell/boot.h"
#include "shell/global.h"
#include "shell/start_up.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string read_script() {
    std::ifstream in(rt::data_path("tests/scenarios/front_end_run.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(FrontEndScenario, TitleIntroLevel1Level2PauseAndHomeToTheGardenMap) {
    for (int mode : {console_phone, console_store}) {
        SCOPED_TRACE(mode == console_phone ? "phone" : "desktop");
        test::Replay r;
        r.script = read_script();
        ASSERT_FALSE(r.script.empty());
        r.frames = 3700;
        r.setup = [mode](rt::World&) { set_build_console_mode(mode); };
        test::ReplayResult out = test::run_replay(r);
        set_build_console_mode(console_phone);
        ASSERT_TRUE(out.entered);
        const std::vector<std::string> rooms = {"K4LoadingScene", "K4Title", "CutsceneK4Intro",
                                                "CutsceneGarden", "Level1",  "Level2",
                                                "MapGarden"};
        EXPECT_EQ(out.rooms, rooms);
        rt::World& w = *out.world;
        EXPECT_EQ(global.console_mode, mode);
        // Drawn all the way: the title, the scenes, two levels, the pause and the map, and no draw handler
        // changed the world.
        EXPECT_TRUE(w.draw_faults().empty()) << w.draw_faults().front();

        light_frame* panel = w.first<light_frame>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->button_list[1]->art() == "locked", false) << "tile 2 is open";
        EXPECT_EQ(panel->button_list[2]->art(), "locked");
        EXPECT_EQ(panel->level_number, 2) << "the last level played is selected";
        EXPECT_EQ(w.first<overworld_k3>()->stars_string, "0/43");

        rt::Bytes file;
        ASSERT_EQ(w.save_area().storage().read("kibbet4_save.sav", file), rt::ReadResult::Ok);
        std::string text(file.begin(), file.end());
        text = text.substr(0, text.find('\0'));
        const rt::IniText ini = rt::IniText::parse(text);
        EXPECT_EQ(ini.read_real("save1", "highest_level", -1), 1);
        EXPECT_EQ(ini.read_real("save1", "last_stage_played", -1), 2);
        out.world.reset();
    }
}
