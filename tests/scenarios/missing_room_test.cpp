// A room change to a room the game does not hold: the change is refused with a log line naming the room,
// the cover that waited for it goes with the room left, and the game enters the title instead; with no
// title either the world gives up with exit code 1.
#include "frontend/pause_menu.h"
#include "player/kibbet.h"
#include "runtime/data_dir.h"
#include "runtime/log.h"
#include "runtime/room.h"
#include "shared/baby.h"
#include "shell/boot.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "shell/shell.h"
#include "shell/steam_global.h"
#include "shell/transitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// A requester that covers the screen and then changes room, as every requester does.
class missing_room_requester : public rt::Entity {
  public:
    void on_create() override {
        start_transition_out();
        alarm[0] = 72;
    }
    void on_alarm(int) override { rt::world().goto_room("NowhereRoom"); }
};
RT_TYPE(missing_room_requester, rt::Entity) {}

namespace {

// A booted world as the game makes it (the title is its fallback), with the global controller of
// start-up and the phone's touch controls off.
std::unique_ptr<rt::World> game_world() {
    BootOptions boot;
    auto w = make_game_world(std::move(boot));
    global.mobile = false;
    w->create<global_controller>(0, 0, 0);
    rt::debug_log().clear();
    return w;
}

bool cover_left(rt::World& w) {
    return w.count<transition_1_out>() + w.count<transition_2_out>() > 0;
}

// Frames until the room changes (at most `limit`).
void until_room_changes(rt::World& w, int limit) {
    const std::size_t rooms = w.room_history().size();
    for (int i = 0; i < limit && w.room_history().size() == rooms && !w.exit_requested(); ++i)
        w.frame();
}

void expect_refused_to_title(rt::World& w, const std::string& missing) {
    EXPECT_EQ(w.room_name(), "K4Title");
    EXPECT_TRUE(rt::debug_log().contains("room change to " + missing + " refused: room " + missing +
                                         ": no such room"));
    EXPECT_FALSE(cover_left(w));
    EXPECT_FALSE(w.exit_requested());
    EXPECT_EQ(w.exit_code(), 0);
}

// The hero of a level room, out of the ground and standing.
kibbet* emerged_hero(rt::World& w) {
    w.run_frames(30);
    w.input().key_down(rt::Key::Space);
    w.frame();
    w.input().key_up(rt::Key::Space);
    kibbet* k = w.first<kibbet>();
    for (int i = 0; i < 200 && k && !(k->has_entered && k->on_ground); ++i)
        w.frame();
    return k;
}

TEST(MissingRoom, TheDanceOfTheLastLevelHeldGoesToTheTitle) {
    auto w = game_world();
    // A level whose next level has no room: Level2's layout under the name of a level far ahead, in a
    // rooms folder that holds the title but not the level after it.
    rt::RoomData ahead = w->rooms().get("Level2");
    ahead.name = "Level48";
    const auto folder = std::filesystem::temp_directory_path() / "kibbet4_missing_next_level_test";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(rt::data_path("data/rooms/K4Title.json"), folder / "K4Title.json",
                               std::filesystem::copy_options::overwrite_existing);
    w->rooms().set_folder(folder.string());
    w->rooms().add(std::move(ahead));
    ASSERT_FALSE(w->rooms().exists("Level49"));
    ASSERT_TRUE(w->start_room("Level48")) << w->last_error();
    kibbet* k = emerged_hero(*w);
    ASSERT_TRUE(k && k->has_entered);
    k->baby = w->first<baby>();
    ASSERT_NE(k->baby.get(), nullptr);
    k->user_event(kibbet::ev_complete_level);
    until_room_changes(*w, 400);
    expect_refused_to_title(*w, "Level49");
}

TEST(MissingRoom, ThePauseMenusHomeWithoutTheMapGoesToTheTitle) {
    auto w = game_world();
    // A rooms folder that holds the level and the title but not the level's map.
    const auto folder = std::filesystem::temp_directory_path() / "kibbet4_missing_map_test";
    std::filesystem::create_directories(folder);
    for (const char* room : {"Level1", "K4Title"})
        std::filesystem::copy_file(rt::data_path(std::string("data/rooms/") + room + ".json"),
                                   folder / (std::string(room) + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    w->rooms().set_folder(folder.string());
    ASSERT_TRUE(w->start_room("Level1")) << w->last_error();
    ASSERT_FALSE(w->rooms().exists("MapGarden"));
    w->run_frames(30);
    w->input().key_down(rt::Key::Escape);
    w->frame();
    w->input().key_up(rt::Key::Escape);
    w->run_frames(40);
    pause_menu_inner* panel = w->first<pause_menu_inner>();
    ASSERT_NE(panel, nullptr);
    panel->choose(pausemenu::home);
    until_room_changes(*w, 300);
    expect_refused_to_title(*w, "MapGarden");
    EXPECT_FALSE(global.game_paused);
    // The pause's freeze is over: the entities that live across rooms are awake in the title.
    EXPECT_NE(w->first<steam_global>(), nullptr);
}

TEST(MissingRoom, ACoverWaitingForAMissingRoomIsLiftedByTheTitle) {
    auto w = game_world();
    w->rooms().add_json("Corridor", R"({"name":"Corridor","width":960,"height":540,"layers":[
        {"name":"Instances","type":"instances","depth":0,"instances":[
          {"type":"transitions","x":0,"y":0},{"type":"missing_room_requester","x":0,"y":0}]}]})");
    ASSERT_TRUE(w->start_room("Corridor")) << w->last_error();
    EXPECT_TRUE(cover_left(*w));
    until_room_changes(*w, 100);
    expect_refused_to_title(*w, "NowhereRoom");
    // The title reveals itself as on any entry.
    EXPECT_GT(w->count<transition_1_in>(), 0);
}

// Which title a refused change falls back on follows the game of the room being left (the rooms table),
// not `current_game`: an earlier game's room goes to the collection's title where the build holds one.
TEST(MissingRoom, AnEarlierGamesRoomFallsBackOnTheCollectionsTitleWhereItIsHeld) {
    const char* corridor = R"({"name":"%s","width":960,"height":540,"layers":[
        {"name":"Instances","type":"instances","depth":0,"instances":[{"type":"missing_room_requester","x":0,"y":0}]}]})";
    auto room_json = [&](const std::string& name) {
        std::string j = corridor;
        j.replace(j.find("%s"), 2, name);
        return j;
    };
    struct Case {
        const char* from;
        bool title_held;
        const char* expected;
    };
    for (const Case& c : {Case{"MapSea", true, "Title"}, Case{"MapSea", false, "K4Title"},
                          Case{"CutsceneTemple", true, "Title"}, Case{"MapGarden", true, "K4Title"},
                          Case{"Level3", true, "K4Title"}}) {
        SCOPED_TRACE(std::string(c.from) + (c.title_held ? " with Title" : ""));
        auto w = game_world();
        if (!c.title_held) {
            // A rooms folder that holds this game's title alone.
            const auto folder = std::filesystem::temp_directory_path() / "kibbet4_no_collection_title_test";
            std::filesystem::create_directories(folder);
            std::filesystem::copy_file(rt::data_path("data/rooms/K4Title.json"), folder / "K4Title.json",
                                       std::filesystem::copy_options::overwrite_existing);
            w->rooms().set_folder(folder.string());
        }
        w->rooms().add_json(c.from, room_json(c.from));
        if (c.title_held) w->rooms().add_json("Title", room_json("Title"));
        global.current_game = "kibbet3"; // this build's and the third game's value alike
        ASSERT_TRUE(w->start_room(c.from)) << w->last_error();
        until_room_changes(*w, 100);
        EXPECT_EQ(w->room_name(), c.expected);
        EXPECT_FALSE(w->exit_requested());
    }
}

TEST(MissingRoom, WithoutTheTitleTheWorldGivesUpWithExitCodeOne) {
    auto w = game_world();
    // A rooms folder that holds neither room.
    const auto empty = std::filesystem::temp_directory_path() / "kibbet4_missing_room_test";
    std::filesystem::create_directories(empty);
    w->rooms().set_folder(empty.string());
    w->rooms().add_json("Corridor", R"({"name":"Corridor","width":960,"height":540,"layers":[
        {"name":"Instances","type":"instances","depth":0,"instances":[
          {"type":"transitions","x":0,"y":0},{"type":"missing_room_requester","x":0,"y":0}]}]})");
    ASSERT_TRUE(w->start_room("Corridor")) << w->last_error();
    until_room_changes(*w, 100);
    EXPECT_TRUE(w->exit_requested());
    EXPECT_EQ(w->exit_code(), 1);
    EXPECT_EQ(w->exit_message(),
              "cannot enter room NowhereRoom, nor K4Title in its place: room K4Title: no such room");
    EXPECT_TRUE(
        rt::debug_log().contains("room change to NowhereRoom refused: room NowhereRoom: no such room"));
}

} // namespace
