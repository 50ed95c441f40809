// The end of a level: the goal contact and the walk beside the goal, the level-complete records, the
// dance's timeline and the room that follows.
#include "player/kibbet.h"
#include "shell/global_controller.h"
#include "states_fixture.h"

#include "player/dummy_baby.h"
#include "shared/baby.h"
#include "shared/finished_mounts.h"
#include "shared/hurt_area.h"
#include "shell/transitions.h"

#include <algorithm>

namespace states_test {
namespace {

class Completion : public StatesTest {
  protected:
    // A level room with its controller (no start point: the test places the hero) and a transition
    // driver, and a hero standing at x = 144 on the floor whose top is y = 448.
    kibbet* level(const std::string& name, const std::string& more = "") {
        std::string inst = R"({"type":"stage_logic","x":32,"y":32},{"type":"transitions","x":0,"y":0})";
        if (!more.empty()) inst += "," + more;
        load(name, floor_rows(60, 15), inst);
        kibbet* k = emerged(128, 448);
        save_requested();
        return k;
    }
    bool covering() const { return w->count<transition_1_out>() > 0; }
};

TEST_F(Completion, DanceCoversAtOneSecondAndLeavesAtFourPointFour) {
    add_target_room("Level13");
    kibbet* k = level("Level12");
    k->user_event(kibbet::ev_complete_level);
    // The cover starts on the dance's 61st frame and the room changes after its 265th.
    int n = frames_until([&] { return covering(); });
    EXPECT_EQ(n, 61);
    n += frames_until([&] { return w->room_name() != "Level12"; });
    EXPECT_EQ(n, 265);
    EXPECT_EQ(w->room_name(), "Level13");
}

TEST_F(Completion, RecordsStarHighestLevelAndHardClearOnceAndAsksForASave) {
    kibbet* k = level("Level12");
    global.highest_level = 7;
    global.hard_mode = true;
    global.hard_list = {3};
    global.stars_list = {3};
    k->star_collected = true;
    k->user_event(kibbet::ev_complete_level);
    EXPECT_TRUE(save_requested());
    EXPECT_EQ(global.highest_level, 12);
    EXPECT_EQ(global.hard_list, (std::vector<double>{3, 12}));
    EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
    // A second call (a second goal event) records nothing more.
    k->user_event(kibbet::ev_complete_level);
    EXPECT_EQ(global.hard_list.size(), 2u);
    EXPECT_EQ(global.stars_list.size(), 2u);
}

TEST_F(Completion, StarCarriedPastACheckpointCountsAndLowerLevelsKeepTheHighest) {
    kibbet* k = level("Level12");
    global.highest_level = 20;
    global.star_collected = true; // carried before a death at the checkpoint
    global.hard_list = {12};
    global.hard_mode = true;
    k->user_event(kibbet::ev_complete_level);
    EXPECT_FALSE(global.star_collected);
    EXPECT_EQ(global.stars_list, (std::vector<double>{12}));
    EXPECT_EQ(global.highest_level, 20);
    EXPECT_EQ(global.hard_list, (std::vector<double>{12})); // already cleared in hard mode
}

// The earlier games' levels (above 50) raise no progress, so what is saved loads back whole.
TEST_F(Completion, ALevelAboveFiftyKeepsTheProgressThroughASaveAndALoad) {
    add_target_room("Level62");
    kibbet* k = level("Level61");
    global.highest_level = 12;
    global.hard_mode = true;
    global.hard_list = {3, 12};
    global.stars_list = {3, 12};
    k->star_collected = true;
    k->user_event(kibbet::ev_complete_level);
    EXPECT_EQ(global.highest_level, 12);
    EXPECT_EQ(global.hard_list, (std::vector<double>{3, 12}));
    EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
    w->run_frames(3); // the save is written
    global.highest_level = 0;
    global.hard_list.clear();
    global.stars_list.clear();
    controller->user_event(global_controller::request_load_event);
    w->run_frames(3);
    EXPECT_FALSE(controller->loading);
    EXPECT_EQ(global.highest_level, 12);
    EXPECT_EQ(global.hard_list, (std::vector<double>{3, 12}));
    EXPECT_EQ(global.stars_list, (std::vector<double>{3, 12}));
}

struct NextRoomCase {
    const char* level;
    bool possum;
    const char* next;
};
std::string name_of(const NextRoomCase& c) {
    return std::string(c.level) + (c.possum ? "Possum" : "") + "To" + c.next;
}
void PrintTo(const NextRoomCase& c, std::ostream* os) {
    *os << name_of(c);
}

class NextRoom : public Completion, public ::testing::WithParamInterface<NextRoomCase> {};

TEST_P(NextRoom, FollowsTheLevelNumberAndMode) {
    const NextRoomCase c = GetParam();
    add_target_room(c.next);
    global.possum_mode = c.possum;
    kibbet* k = level(c.level);
    global.checkpoint_passed = true;
    k->user_event(kibbet::ev_complete_level);
    frames(265);
    EXPECT_EQ(w->room_name(), c.next);
    EXPECT_FALSE(global.checkpoint_passed);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NextRoom,
    ::testing::Values(NextRoomCase{"Level1", false, "Level2"}, NextRoomCase{"Level10", false, "CutsceneYard"},
                      NextRoomCase{"Level10", true, "Level11"},
                      NextRoomCase{"Level20", false, "CutsceneFactory"},
                      NextRoomCase{"Level30", false, "CutsceneSky"},
                      NextRoomCase{"Level40", false, "CutscenePit"}, NextRoomCase{"Level40", true, "Level41"},
                      NextRoomCase{"Level49", false, "Level50"}, NextRoomCase{"Level50", false, "K4Ending"},
                      NextRoomCase{"Level50", true, "K4Ending"}),
    [](const auto& info) { return name_of(info.param); });

TEST_F(Completion, TheStarThatUnlocksPossumModeGoesThroughThePossumScreen) {
    add_target_room("PossumMessage");
    kibbet* k = level("Level12");
    global.stars_list.clear();
    for (int n = 3; n <= 60 && global.stars_list.size() < 42; ++n)
        if (n != 12 && n % 10 != 0 && n != 1 && n != 2) global.stars_list.push_back(n);
    k->star_collected = true;
    k->user_event(kibbet::ev_complete_level);
    EXPECT_TRUE(global.possum_mode_unlocked);
    EXPECT_TRUE(k->show_possum_message);
    frames(265);
    EXPECT_EQ(w->room_name(), "PossumMessage");
    EXPECT_EQ(global.current_level, "Level13");
}

TEST_F(Completion, TouchingTheGoalJumpsWalksBesideItAndStandsThere) {
    // A left-facing sibling: the hero stops 64 px left of its x + half its width.
    kibbet* k = level("Level12", R"({"type":"baby","x":400,"y":424,"data":{"left":true}})");
    baby* b = w->first<baby>();
    const double stop = b->x + b->sprite_width() / 2 - 64;
    hold(rt::Key::Right);
    frames_until([&] { return k->has_hit_baby; });
    EXPECT_TRUE(global.stage_clear);
    EXPECT_TRUE(k->exiting);
    EXPECT_LT(k->vspeed, 0); // the greeting jump
    EXPECT_TRUE(played("jump"));
    frames_until([&] { return k->exit_animation; });
    let_go(rt::Key::Right);
    EXPECT_TRUE(k->on_ground);
    EXPECT_LE(std::abs(k->x - stop), 4.0);
    EXPECT_EQ(b->alarm[0], 36); // it opens its conversation 36 frames later
    // Steering no longer moves the hero.
    hold(rt::Key::Left);
    const double x = k->x;
    frames(10);
    EXPECT_DOUBLE_EQ(k->x, x);
}

struct StopCase {
    const char* name;
    const char* room;
    bool left;
    double offset; // stop position minus the goal's x + half its width
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class GoalStop : public Completion, public ::testing::WithParamInterface<StopCase> {};

TEST_P(GoalStop, StopsBesideTheGoalOnItsFacingSide) {
    const StopCase c = GetParam();
    const std::string data = c.left ? "true" : "false";
    kibbet* k = level(c.room, R"({"type":"baby","x":200,"y":424,"data":{"left":)" + data + "}}");
    baby* b = w->first<baby>();
    k->x = b->x; // touching it
    frames(1);
    ASSERT_TRUE(k->has_hit_baby);
    EXPECT_DOUBLE_EQ(k->baby_x_pos, b->x + b->sprite_width() / 2 + c.offset);
}

INSTANTIATE_TEST_SUITE_P(Sides, GoalStop,
                         ::testing::Values(StopCase{"FacingLeft", "Level12", true, -64},
                                           StopCase{"FacingRight", "Level12", false, 64},
                                           StopCase{"TypeSixFacingRight", "Level8", false, 96}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Completion, GoalIgnoredWhileTheGameIsOver) {
    kibbet* k = level("Level12", R"({"type":"baby","x":200,"y":424})");
    global.gameover = true;
    k->x = w->first<baby>()->x;
    frames(1);
    EXPECT_FALSE(k->has_hit_baby);
    EXPECT_FALSE(global.stage_clear);
}

TEST_F(Completion, InLevel49TheLiquidSurfacesVanishAtTheGoal) {
    kibbet* k = level("Level49", R"({"type":"baby","x":200,"y":424},{"type":"hurt_area","x":600,"y":400})");
    ASSERT_EQ(w->count<hurt_area>(), 1);
    k->x = w->first<baby>()->x;
    frames(1);
    EXPECT_EQ(w->count<hurt_area>(), 0);
}

TEST_F(Completion, DanceHopsAroundTheGoalAndFliesOff) {
    kibbet* k = level("Level12", R"({"type":"baby","x":400,"y":424,"data":{"left":true}})");
    baby* b = w->first<baby>();
    hold(rt::Key::Right);
    frames_until([&] { return k->exit_animation; });
    let_go(rt::Key::Right);
    const double ground_y = k->y;
    k->user_event(kibbet::ev_complete_level);
    frames(31); // first hop, toward the goal on the right
    EXPECT_LT(k->vspeed, 0);
    EXPECT_GT(k->hspeed, 0);
    EXPECT_LT(b->hspeed, 0);
    frames(150 - 31); // after three hops and the crouch the hero rests at its height again
    EXPECT_NEAR(k->y, ground_y, 1.0);
    EXPECT_FALSE(k->fly_off_screen);
    frames(1); // the fly-off
    EXPECT_TRUE(k->fly_off_screen);
    EXPECT_DOUBLE_EQ(k->vspeed, -14);
    const double y = k->y;
    frames(10);
    EXPECT_DOUBLE_EQ(k->y, y - 140); // a constant rise, no gravity
    EXPECT_GT(w->count(rt::types().get("exit_star")), 0);
}

TEST_F(Completion, TheGoalsDanceImagesKeepItsStandingSizeAndOrigin) {
    // Otherwise the sibling would jump aside when the dance swaps its image.
    for (int type : {1, 2, 3, 4, 5, 6, 14, 16, 17, 18})
        for (const char* pose : {"jump", "crouch"})
            for (const char* side : {"left", "right"}) {
                const std::string name = "baby" + std::to_string(type) + "_" + pose + "_" + side;
                SCOPED_TRACE(name);
                const rt::SpriteId dance = rt::sprites().find(name);
                const rt::SpriteId stand = rt::sprites().find(goal::baby_sprite_name(type, side[0] == 'l'));
                ASSERT_NE(dance, rt::no_sprite);
                ASSERT_NE(stand, rt::no_sprite);
                const rt::Sprite &d = rt::sprites().get(dance), &s = rt::sprites().get(stand);
                EXPECT_EQ(d.width, s.width);
                EXPECT_EQ(d.height, s.height);
                EXPECT_EQ(d.xorigin, s.xorigin);
                EXPECT_EQ(d.yorigin, s.yorigin);
            }
}

TEST_F(Completion, TheBurglarHatEndsTheRideWithAHiddenGoalBesideTheHero) {
    kibbet* k = level("Level62", R"({"type":"burgurgular_done","x":400,"y":448},
                                    {"type":"burgurgular_hat_x","x":144,"y":360})");
    burgurgular_hat* hat = w->create_on_layer<burgurgular_hat>(k->x, k->y, "Instances");
    frames(1);
    ASSERT_TRUE(k->has_hit_baby);
    EXPECT_TRUE(global.stage_clear);
    EXPECT_EQ(hat->alarm[burgurgular_hat::al_burst_hat], 72);
    const double x = k->x;
    EXPECT_DOUBLE_EQ(k->baby_x_pos, x);
    frames(6);
    ASSERT_TRUE(k->dummy_baby);
    rt::Entity* goal = k->baby.get();
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->is<dummy_baby>());
    EXPECT_FALSE(goal->visible);
    EXPECT_DOUBLE_EQ(goal->x, x - 64);
    frames_until([&] { return k->exit_animation; }, 120);
    EXPECT_TRUE(k->exit_animation);
    EXPECT_NEAR(k->x, x, 4.0); // the walk ends where the hero stands
    // The hat bursts 72 frames after the contact and the finished burglar takes his hat.
    rt::Ref<burgurgular_hat> hat_link(hat); // the hat is freed once it bursts
    frames_until([&] { return !hat_link; }, 120);
    EXPECT_EQ(w->first<burgurgular_done>()->sprite_index, rt::sprites().find("burgurgular_done_idle_hat"));
}

} // namespace
} // namespace states_test
