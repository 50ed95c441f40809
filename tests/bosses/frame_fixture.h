#pragma once
// Set-up of the boss tests: a tiny arena of tile rows, the global controller, the hero, and a fixture
// boss of the tests' own on the frame, whose settings a case chooses before placing it.
#include "bosses/boss_corpse_k4.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"
#include "level/dialog_box.h"
#include "player/hero.h"
#include "shared/speed_units.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/hero_room.h"
#include "support/room_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace boss_test {

// The settings the next fixture boss takes.
inline BossSettings next_settings;

// A 32 x 32 walker of the frame: its hits come from the room's hazards; its defeat leaves a fixture
// corpse at its position.
class frame_fixture_boss : public boss_frame {
  public:
    frame_fixture_boss() : boss_frame(next_settings) {}
    int hurt_reactions = 0;
    int recoveries = 0;
    bool guard = false;
    void on_collision(rt::Entity& other) override;

  protected:
    std::string dialog_text() const override { return "Who goes there?|Me."; }
    std::string possum_dialog_text() const override { return "Who goes there, old one?|Me."; }
    bool hit_guarded() const override { return guard; }
    void hurt_reaction() override {
        ++hurt_reactions;
        vspeed = -100 * speed_unit; // thrown up out of the pit
    }
    void on_recover() override { ++recoveries; }
    void defeat() override;
};

class frame_fixture_gib : public boss_gib {};

class frame_fixture_corpse : public k4_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override { return rt::type_of<frame_fixture_gib>(); }
    std::string burst_sound() const override { return "explosion"; }
    void key_point(double& kx, double& ky) const override {
        kx = x + 16 - 16;
        ky = y + 16 - 16;
    }
    void gib_point(double& gx, double& gy) override {
        gx = x + rt::world().random().irandom_range(0, 32);
        gy = y;
    }
};

class BossTest : public test::HeroRoomTest {
  protected:
    void SetUp() override {
        test::add_box_sprite("frame_fixture_boss", 32, 32);
        test::add_box_sprite("frame_fixture_spikes", 32, 32);
        test::add_box_sprite("frame_fixture_gib", 8, 8);
        test::ensure_hero_box();
        rt::types().finalize();
        HeroRoomTest::SetUp();
        next_settings = BossSettings{};
        next_settings.strict_talk = true;
        next_settings.health = 3;
        next_settings.hard_health = 4;
    }
    // Starts a room of tile rows ('#' solid) with the layers the game's rooms have.
    void load(const std::string& name, const std::vector<std::string>& rows, const std::string& placed = "") {
        HeroRoomTest::load(name, rows, placed);
        global.camerax = 0;
        global.cameray = 0;
    }
    // The hero standing on the floor whose top is at `floor_top`, at x; emerged unless told otherwise.
    kibbet* hero_at(double x, double floor_top, bool emerge = true) {
        if (emerge) return emerged_hero(x, floor_top - 29);
        kibbet* k = test::make_hero(*w, x, floor_top - 29);
        w->audio().clear_calls();
        return k;
    }
    // The emerged hero there as a plain entity, for a test that asks him only what the light header answers.
    rt::Entity* hero_entity_at(double x, double floor_top) { return as_entity(hero_at(x, floor_top)); }
    // A fixture boss standing on the floor whose top is at `floor_top` (its box's bottom row on the floor's
    // top row, as the frame's ground probe wants).
    frame_fixture_boss* boss_at(double x, double floor_top) {
        return w->create_on_layer<frame_fixture_boss>(x, floor_top - 31, "Instances");
    }
    // Pages through the open conversation; returns the frame on which it closed.
    long read_dialog() {
        for (int i = 0; i < 3000 && global.dialog_box_open; ++i) {
            if (i % 4 == 0)
                tap(rt::Key::Space);
            else
                w->frame();
        }
        EXPECT_FALSE(global.dialog_box_open);
        return w->frame_number();
    }
    int played(const std::string& name) const { return count_played(name); }
    int looped(const std::string& name) const {
        int n = 0;
        for (const auto& call : w->audio().calls())
            if (call.op == "loop" && call.name == name) ++n;
        return n;
    }
    template <class T> int count() const { return w->count<T>(); }
};

inline std::string placed(const std::string& type, double x, double y, const std::string& data = "{}") {
    return R"({"type":")" + type + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
           R"(,"data":)" + data + "}";
}

} // namespace boss_test
