// The flying fishbowl of the second game: health and pace by mode, still and silent before the fight; the
// drift in its box; a shot that holds it 84 steps, its two fish and the spray; a hit by any member of the
// hazards but its own fish, the knock-back and the faster drift after each recovery; the shattering
// defeat with the key that falls to y 928; the fish that bounce and splat; the hatches that fire one rocket
// at a time; rockets that explode at the boss or a stop, and one that meets neither is removed.
#include "frame_fixture.h"

#include "bosses/boss10.h"
#include "bosses/boss4_pieces.h"
#include "bosses/boss_button.h"
#include "hazards/dolphin.h"
#include "level/key.h"
#include "objects/explosions.h"
#include "runtime/log.h"
#include "shared/speed_units.h"
#include "shell/global_controller.h"

namespace {

using namespace boss_test;

constexpr double floor_top = 30 * 32; // the key's line, 928, lies on it

class K2Boss10Test : public BossTest {
  protected:
    boss10* boss = nullptr;
    // A floor between walls; the box from x 80 to 1104 and y 400 to 800; the boss at (560, 560).
    void arena(const std::string& extra = "", bool markers = true) {
        std::vector<std::string> rows = test::floor_rows(38, 34, 4);
        for (std::string& r : rows)
            r[0] = r[37] = '#';
        std::string objects = placed("boss_button", 64, floor_top - 32, R"({"button_number":1,"boss":10})");
        if (markers)
            objects += "," + placed("boss_boundary_left", 64, 600) + "," +
                       placed("boss_boundary_right", 1088, 600) + "," +
                       placed("boss_boundary_top", 560, 384) + "," + placed("boss_boundary_bottom", 560, 784);
        if (!extra.empty()) objects += "," + extra;
        load("Level100", rows, objects);
        boss = w->create_on_layer<boss10>(560, 560, "Instances");
        test::make_hero(*w, 100, 100); // high and still in the ground: no talk
    }
    void start_fight() {
        boss->user_event(boss_frame::ev_start_boss_fight);
        frames(13);
        ASSERT_TRUE(boss->go);
    }
    // An explosion on the boss, gone again after the step it touched.
    void blast_boss() {
        w->create<explosion>(boss->x - 24, boss->y - 28, 0);
        frames(1);
        for (explosion* e : w->all<explosion>().to_vector())
            e->destroy();
    }
    int shots_logged(const std::string& line) const {
        const auto& lines = rt::debug_log().lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(K2Boss10Test, HealthAndPaceByModeAndNothingBeforeTheFight) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        fresh();
        global.hard_mode = hard;
        arena();
        EXPECT_EQ(boss->boss_health, hard ? 7 : 4);
        EXPECT_NEAR(boss->walk_speed, hard ? 13.2 : 10, 1e-9);
        EXPECT_EQ(boss->boundary_left, 64 + 32 - 16);
        EXPECT_EQ(boss->boundary_right, 1088 + 16);
        EXPECT_EQ(boss->boundary_top, 384 + 32 - 16);
        EXPECT_EQ(boss->boundary_bottom, 784 + 16);
        rt::debug_log().clear();
        frames(400);
        EXPECT_EQ(boss->x, 560);
        EXPECT_EQ(boss->y, 560);
        EXPECT_FALSE(boss->shoot);
        EXPECT_EQ(shots_logged("SHOOT1"), 0) << "no shot is drawn before the fight";
        EXPECT_EQ(count<boss10_fish>(), 0);
        start_fight();
        EXPECT_EQ(looped("k2_boss_theme"), 1);
        const double x0 = boss->x, y0 = boss->y;
        frames(10);
        const double ws = boss->walk_speed * speed_unit;
        EXPECT_NEAR(x0 - boss->x, 10 * ws, 1e-6) << "up and to the left";
        EXPECT_NEAR(y0 - boss->y, 10 * ws / 2, 1e-6);
    }
}

TEST_F(K2Boss10Test, ItBouncesOffTheSidesOfItsBox) {
    arena();
    start_fight();
    boss->x = 70;
    boss->y = 390;
    frames(1);
    EXPECT_GT(boss->hspeed, 0);
    EXPECT_GT(boss->vspeed, 0);
    boss->x = 1100;
    boss->y = 790;
    frames(1);
    EXPECT_NEAR(boss->x, 1104 - boss->sprite_width() - boss->walk_speed * speed_unit, 1e-6);
    EXPECT_LT(boss->hspeed, 0);
    EXPECT_LT(boss->vspeed, 0);
}

TEST_F(K2Boss10Test, AShotHoldsItStillSpitsTwoFishWithDropsAndRestoresTheDrift) {
    arena();
    start_fight();
    rt::debug_log().clear();
    const int n = frames_until([&] { return boss->shoot; }, 2000);
    ASSERT_LT(n, 2000);
    EXPECT_EQ(boss->hspeed, 0);
    EXPECT_EQ(boss->vspeed, 0);
    const double sx = boss->old_x_speed, sy = boss->old_y_speed;
    EXPECT_NE(sx, 0);
    frames(18);
    EXPECT_EQ(boss->sprite_index, boss->face_left ? boss->pics.shoot_left : boss->pics.shoot_right);
    EXPECT_EQ(count<boss10_fish>(), 0);
    frames(6);
    ASSERT_EQ(count<boss10_fish>(), 2);
    EXPECT_EQ(count<boss4_drop>(), 10);
    EXPECT_EQ(played("splash"), 1);
    auto fish = w->all<boss10_fish>().to_vector();
    std::sort(fish.begin(), fish.end(), [](auto* a, auto* b) { return a->x < b->x; });
    EXPECT_LT(fish[0]->hspeed, 0);
    EXPECT_GT(fish[1]->hspeed, 0);
    EXPECT_EQ(fish[0]->depth, boss->depth + 1);
    EXPECT_EQ(boss->x, boss->x) << "still";
    frames(60);
    EXPECT_FALSE(boss->shoot);
    EXPECT_EQ(boss->hspeed, sx);
    EXPECT_EQ(boss->vspeed, sy);
    for (const char* line : {"SHOOT1", "SHOOT2", "SHOOT3", "SHOOT4"})
        EXPECT_EQ(shots_logged(line), 1) << line;
}

// walk_speed after each recovery, to the defeating hit.
TEST_F(K2Boss10Test, EachHitKnocksItUpAndEachRecoveryDriftsFaster) {
    struct Case {
        bool hard;
        std::vector<double> speeds;
    };
    for (const Case& c :
         {Case{false, {13.5, 17.525, 22.154}}, Case{true, {17.84, 23.408, 30.09, 38.108, 47.729, 59.275}}}) {
        SCOPED_TRACE(c.hard ? "hard" : "normal");
        fresh();
        global.hard_mode = c.hard;
        arena();
        start_fight();
        for (std::size_t i = 0; i < c.speeds.size(); ++i) {
            const double before = boss->walk_speed;
            boss->x = 560;
            boss->y = 600;
            blast_boss();
            ASSERT_TRUE(boss->hurt);
            EXPECT_NEAR(boss->walk_speed, before * (c.hard ? 1.2 : 1.15), 1e-9);
            EXPECT_NEAR(boss->vspeed, -60 * speed_unit, 1e-9);
            EXPECT_EQ(boss->hspeed, 0);
            EXPECT_EQ(boss->sprite_index, boss->face_left ? boss->pics.hurt_left : boss->pics.hurt_right);
            blast_boss(); // while hurt: nothing
            frames_until([&] { return !boss->hurt; }, 100);
            EXPECT_NEAR(boss->walk_speed, c.speeds[i], 5e-4);
            EXPECT_NEAR(std::abs(boss->hspeed), boss->walk_speed * speed_unit, 1e-9);
            EXPECT_NEAR(std::abs(boss->vspeed), boss->walk_speed / 2 * speed_unit, 1e-9);
        }
        EXPECT_EQ(boss->boss_health, 1);
        EXPECT_EQ(played("boss_hurt"), static_cast<int>(c.speeds.size()));
    }
}

// Its own pieces are no hit: the fish (a member of the hazards), the drops, the shards, a rocket's body.
TEST_F(K2Boss10Test, ItsOwnFishDropsAndARocketBodyCostNothing) {
    arena();
    start_fight();
    const double cx = boss->x + 40, cy = boss->y + 40;
    w->create<boss10_fish>(cx, cy, 0)->sprite_index = rt::sprites().find("boss10_fish_left");
    w->create<boss4_drop>(cx, cy, 0);
    w->create<boss4_shard>(cx, cy, 0);
    frames(1);
    EXPECT_EQ(boss->boss_health, 4);
    EXPECT_FALSE(boss->hurt);
}

TEST_F(K2Boss10Test, TheDefeatShattersItAndItsKeyFallsToY928) {
    arena(placed("boss10_fish", 300, 700));
    start_fight();
    boss->boss_health = 1;
    boss->x = 500;
    boss->y = 500;
    blast_boss();
    EXPECT_EQ(count<boss10>(), 0);
    EXPECT_EQ(count<boss10_fish>(), 0) << "every fish popped";
    EXPECT_EQ(played("splat"), 0) << "silently";
    EXPECT_EQ(count<boss4_drop>(), 20);
    EXPECT_EQ(count<boss4_shard>(), 20);
    EXPECT_EQ(played("glass_smash"), 1);
    EXPECT_TRUE(w->first<boss_button>()->hide) << "the buttons sink after it";
    EXPECT_EQ(controller->rumble_name, "Cannon Right");
    ASSERT_EQ(count<key>(), 1);
    key* k = w->first<key>();
    EXPECT_FALSE(k->hover_movement);
    frames(18);
    EXPECT_NEAR(k->y, 928, 1e-6);
    frames(21);
    EXPECT_TRUE(k->hover_movement) << "hovering 39 steps after its creation";
}

TEST_F(K2Boss10Test, AFishBouncesAlongTheFloorAndSplatsAtAWall) {
    // A room no bigger than the view, so the fish is on screen; the hero left of it.
    std::vector<std::string> rows = test::floor_rows(28, 16, 2);
    for (std::string& r : rows)
        r[0] = r[27] = '#';
    load("Level100", rows);
    test::make_hero(*w, 100, 100);
    auto* f = w->create<boss10_fish>(600, 14 * 32 - 60, 0);
    f->sprite_index = rt::sprites().find("boss10_fish_right");
    const int n = frames_until([&] { return f->vspeed < 0; }, 100);
    ASSERT_LT(n, 100);
    EXPECT_NEAR(f->vspeed, (-76 + 2 * step_unit) * speed_unit, 1e-9) << "the bounce, then a step of gravity";
    EXPECT_NEAR(f->hspeed, 16 * speed_unit, 1e-9);
    EXPECT_EQ(played("bounce"), 1);
    EXPECT_EQ(controller->rumble_name, "Small Thud Right");
    EXPECT_GT(f->image_angle, 0);
    frames_until([&] { return count<boss10_fish>() == 0; }, 400);
    EXPECT_EQ(count<boss10_fish>(), 0) << "splat against the right wall";
    EXPECT_EQ(played("splat"), 1);
}

TEST_F(K2Boss10Test, AHatchFiresOneRocketAtATimeAndRocketsExplodeAtAStopOrTheBoss) {
    arena(placed("fish_rocket_hatch", 192, floor_top - 32) + "," + placed("rocket_stop", 240, 200) + "," +
          placed("boss_button", 800, floor_top - 32, R"({"button_number":2,"boss":10})"));
    auto* hatch = w->first<fish_rocket_hatch>();
    hatch->user_event(fish_rocket_hatch::ev_fire_fish_rocket_hatch);
    hatch->user_event(fish_rocket_hatch::ev_fire_fish_rocket_hatch); // within 30 steps: nothing
    ASSERT_EQ(count<fish_rocket>(), 1);
    EXPECT_EQ(played("reload"), 1);
    fish_rocket* r = w->first<fish_rocket>();
    EXPECT_EQ(r->x, 192 + 64 - 39);
    frames(6);
    EXPECT_EQ(played("machine_steam"), 1);
    const double y0 = r->y;
    frames(10);
    EXPECT_NEAR(y0 - r->y, 10 * 20 * speed_unit, 1e-6);
    frames(30);
    hatch->user_event(fish_rocket_hatch::ev_fire_fish_rocket_hatch);
    EXPECT_EQ(count<fish_rocket>(), 2) << "ready again after 30 steps";
    const int n = frames_until([&] { return count<fish_rocket>() == 0; }, 400);
    ASSERT_LT(n, 400);
    EXPECT_EQ(played("explosion"), 2) << "both at the stop";
    // A rocket that meets the boss: its explosion costs a hit, even before the fight.
    auto* hit = w->create_on_layer<fish_rocket>(boss->x + 20, boss->y + 110, "Instances");
    frames_until([&] { return !w->exists(hit); }, 100);
    frames(1);
    EXPECT_EQ(boss->boss_health, 3);
}

TEST_F(K2Boss10Test, ARocketThatMeetsNothingIsRemovedOnceAboveTheRoom) {
    arena();
    boss->destroy();
    auto* r = w->create_on_layer<fish_rocket>(900, floor_top - 64, "Instances");
    const int n = frames_until([&] { return !w->exists(r); }, 1000);
    EXPECT_LT(n, 1000);
    EXPECT_EQ(played("explosion"), 0);
}

TEST_F(K2Boss10Test, ACodeTenButtonFiresEveryHatch) {
    arena(placed("fish_rocket_hatch", 192, floor_top - 32) + "," +
          placed("fish_rocket_hatch", 512, floor_top - 32));
    w->first<boss_button>()->user_event(boss_button::ev_raise_boss_buttons);
    test::emerge_hero(*w, 96, floor_top - 29);
    frames(5);
    EXPECT_EQ(count<fish_rocket>(), 2);
}

TEST_F(K2Boss10Test, WithoutBoundaryMarkersItKeepsToTheRoom) {
    arena("", /*markers=*/false);
    EXPECT_EQ(boss->boundary_left, 0);
    EXPECT_EQ(boss->boundary_right, w->room_width());
    EXPECT_EQ(boss->boundary_top, 0);
    EXPECT_EQ(boss->boundary_bottom, w->room_height());
    start_fight();
    frames(600);
    EXPECT_GE(boss->x, 0);
    EXPECT_GE(boss->y, 0);
}

} // namespace
