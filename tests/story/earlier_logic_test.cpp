// The earlier games' story-room controllers: one machine with the fourth game's, told apart by the rooms
// each holds, the banners' offset and images, the depth and the background-layer rules.
#include "shared/games.h"
#include "story/cutscene_logic_k4.h"
#include "story_fixture.h"

namespace {

using storytest::StoryTest;

// Builds the instance list for a controller whose type is known only as text, so that one table
// can go through several classes.
std::string logic_json(const std::string& type) {
    return R"({"type":")" + type + R"(","x":0,"y":0})";
}

class EarlierLogic : public StoryTest {
  protected:
    // Adds the rooms a scene may lead to before loading it. T and the type's name must agree,
    // since the object is made by name but looked up by class; otherwise nothing is found.
    template <class T> T* start(const std::string& room, const std::string& type) {
        add_room("Level1");
        add_room("Level21");
        add_room("Level121");
        add_room("CutsceneForest");
        load(room, logic_json(type));
        return w->first<T>();
    }
    // A missing banner gives an empty name, so a comparison fails instead of reading through null.
    std::string image(const rt::Entity* e) const { return e ? rt::sprites().get(e->sprite_index).name : ""; }
};

TEST_F(EarlierLogic, EachGamesControllerShowsItsTitleInItsOwnPlaceAndColours) {
    struct Case {
        const char* room;
        const char* type;
        double offset;            // of the banners above their bands' middles
        const char *left, *right; // banner images
        double depth;             // the first two games' controllers keep their layer's
    };
    // The same room looks different under another controller. The forest has plain banners 21 px
    // above the bands' middles in the first game, but green ones at 11 px when the third game's
    // controller shows it.
    const Case cases[] = {
        {"CutsceneForest", "cutscene_logic_k1", 21, "cutscene_title_left", "cutscene_title_right", 100},
        {"CutsceneSnow", "cutscene_logic_k1", 21, "cutscene_title_left_k1_blue",
         "cutscene_title_right_k1_blue", 100},
        {"CutsceneForest", "cutscene_logic_k3", 11, "cutscene_title_left_k1_green",
         "cutscene_title_right_k1_green", -4},
        {"CutsceneOffice", "cutscene_logic_k2", 11, "cutscene_title_left", "cutscene_title_right", 100},
        {"CutsceneOffice", "cutscene_logic_k3", 11, "cutscene_title_left_k2_blue",
         "cutscene_title_right_k2_blue", -4},
        {"CutsceneSewer", "cutscene_logic_k3", 11, "cutscene_title_left_k1_grey",
         "cutscene_title_right_k3_grey", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.type);
        w = test::make_world();
        SetUp();
        load(c.room, logic_json(c.type));
        // The class changes from case to case, so the object is found by its type's name and
        // handled through the base class the controllers share.
        auto* logic = static_cast<cutscene_logic*>(w->all(*rt::types().find(c.type)).first());
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->depth, c.depth);
        frames(54);
        ASSERT_TRUE(logic->title_left && logic->title_right);
        const double h = global.screen_height;
        // With h = 540 the middle of the top band is 51.57 below the view's top, so the first
        // game's banner is at 30.57 and the others' at 40.57.
        EXPECT_NEAR(logic->title_left->y, global.cameray + 0.191 * h / 2 - c.offset, 1e-6);
        EXPECT_EQ(image(logic->title_left.get()), c.left);
        EXPECT_EQ(image(logic->title_right.get()), c.right);
    }
}

TEST_F(EarlierLogic, TheTablesLeadEachRoomOnAndHoldOnlyTheirGamesRooms) {
    using G = BossGame;
    EXPECT_STREQ(story::scene_room("CutsceneIntro", G::first)->next_room, "CutsceneForest");
    EXPECT_STREQ(story::scene_room("CutsceneCastle", G::first)->right_text, "KASTELO FORTRESS");
    // The game is part of the lookup: a room's name alone does not settle its row, and a room that
    // belongs to another game gives null.
    EXPECT_STREQ(story::scene_room("CutsceneSpace", G::second)->next_room, "Level91");
    EXPECT_STREQ(story::scene_room("CutsceneSea", G::third)->next_room, "Level141");
    EXPECT_STREQ(story::scene_room("CutsceneCastle", G::third)->next_room, "Level41");
    EXPECT_EQ(story::scene_room("CutsceneOffice", G::first), nullptr);
    EXPECT_EQ(story::scene_room("CutsceneIntro", G::second), nullptr);
    EXPECT_EQ(story::scene_room("CutsceneGarden", G::third), nullptr);
    EXPECT_EQ(story::scene_room("CutsceneForest", G::fourth), nullptr);
}

TEST_F(EarlierLogic, TheThirdGamesControllerInAnOlderRoomEndsItOnlyThroughTheSkip) {
    auto* logic = start<cutscene_logic_k3>("CutsceneIntro", "cutscene_logic_k3");
    // Addressed to the first game's controller type, which this room does not hold. The third
    // game's controller must not react, and 100 frames are more than the 54 in which a finish
    // would have changed the room.
    w->user_event_all<cutscene_logic_k1>(story::ev_finish_cutscene); // the intro's story object
    frames(100);
    EXPECT_FALSE(logic->finished);
    EXPECT_EQ(w->room_name(), "CutsceneIntro");
    frames(1);
    tap(rt::Key::Enter);
    frames(6);
    tap(rt::Key::Enter);
    // The usual 54 frames, counted from the second press: the skip works here just as in the
    // controller's own rooms.
    EXPECT_EQ(frames_until([&] { return w->room_name() == "CutsceneForest"; }, 60), 54);
}

TEST_F(EarlierLogic, BackgroundLayersFollowTheCameraByTheRulesOfTheControllersGames) {
    const std::string layers = R"(,"layers":[)";
    struct Case {
        const char* room;
        const char* type;
        const char* layer;
        bool moved;
        double x_factor, y_from_top; // x = f camerax; y = cameray + y_from_top
    };
    const double h = 540;
    // The rows that stay put pair a controller with a later game's room: the office under the
    // first game's, the sea under the second's. The cave moves under both, so a later controller
    // still applies an earlier game's rule. For the office under the second game's, y is cameray +
    // 540 - 280, or 260 below the view's top.
    const Case cases[] = {
        {"CutsceneCave", "cutscene_logic_k1", "Background", true, 0.6, h / 2 - 436},
        {"CutsceneOffice", "cutscene_logic_k1", "Background_1", false, 0, 0},
        {"CutsceneOffice", "cutscene_logic_k2", "Background_1", true, 0.6, h - 280},
        {"CutsceneCave", "cutscene_logic_k2", "Background", true, 0.6, h / 2 - 436},
        {"CutsceneSea", "cutscene_logic_k2", "Background_1", false, 0, 0},
        {"CutsceneSea", "cutscene_logic_k3", "Background_1", true, 0.8, h - 590},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.type);
        w = test::make_world();
        SetUp();
        std::string json = storytest::room_json(c.room, logic_json(c.type), 2560, 1200);
        // The searched text is 10 characters long, so the new layer goes in right behind the
        // opening bracket. Its trailing comma parts it from the layer that was already first.
        json.insert(json.find("\"layers\":[") + 10,
                    std::string(R"({"name":")") + c.layer +
                        R"(","type":"instances","depth":500,"instances":[]},)");
        w->rooms().add_json(c.room, json);
        ASSERT_TRUE(w->start_room(c.room));
        frames(2);
        rt::Layer* l = w->layer(c.layer);
        ASSERT_NE(l, nullptr);
        // A layer without a rule must keep the y of 0 it was made with; the formula below does not
        // apply to it.
        if (!c.moved) {
            EXPECT_EQ(l->data.y, 0);
            continue;
        }
        EXPECT_NEAR(l->data.x, c.x_factor * global.camerax, 1e-9);
        EXPECT_NEAR(l->data.y, global.cameray + c.y_from_top, 1e-9);
    }
}

} // namespace
