// Level1 as a new player meets it, played headless from the first press to the sibling: the hero emerges,
// runs and jumps the level by a scripted player, reaches the sibling, the conversation is paged through,
// the dance plays and the next level is entered; the save file then holds highest_level 1.
#include "level/dialog_box.h"
#include "player/kibbet.h"
#include "runtime/ini.h"
#include "shared/baby.h"
#include "shared/console_modes.h"
#include "shared/platforms.h"
#include "shell/boot.h"
#include "shell/global.h"
#include "shell/global_controller.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

// A player who holds right and jumps where the ground ends or a step rises ahead, double-jumps when a
// jump would come down short, and pages through conversations. The input it gives depends only on the
// hero's state, so a run is the same every time.
class ScriptedPlayer {
  public:
    explicit ScriptedPlayer(rt::World& w) : w_(w) {}

    void before_frame(long frame) {
        rt::Input& in = w_.input();
        if (release_next_) {
            in.key_up(rt::Key::Space);
            release_next_ = false;
        }
        if (dialog_box* box = w_.first<dialog_box>()) {
            (void)box;
            in.key_up(rt::Key::Right);
            if (frame % 10 == 0) tap();
            return;
        }
        kibbet* hero = w_.first<kibbet>();
        if (!hero) return;
        if (!hero->has_entered && !hero->entrance_tween) {
            if (frame == 30) tap(); // the first press: the hero rises out of the ground
            return;
        }
        if (hero->has_hit_baby) {
            in.key_up(rt::Key::Right);
            return;
        }
        in.key_down(rt::Key::Right);
        if (hold_ > 0 && --hold_ == 0) in.key_up(rt::Key::Space);
        if (hold_ > 0) return;

        const rt::Box b = hero->box();
        const bool grounded = hero->on_ground || hero->on_platform;
        const double ahead = b.right + 14;
        const bool step_ahead = hero->solid_at(ahead, b.bottom - 8);
        const bool ground_ahead = hero->solid_at(ahead, b.bottom + 4) ||
                                  w_.point_meeting(ahead, b.bottom + 4, rt::type_of<platforms>());
        if (grounded && (step_ahead || !ground_ahead)) {
            press(16);
            return;
        }
        // Coming down with no ground close below the front: use the double jump.
        if (!grounded && hero->vspeed > 1 && hero->can_double_jump) {
            bool ground_near = false;
            for (int dy = 0; dy <= 40 && !ground_near; dy += 4)
                ground_near = hero->solid_at(b.right, b.bottom + dy) ||
                              w_.point_meeting(b.right, b.bottom + dy, rt::type_of<platforms>());
            if (!ground_near) press(16);
        }
    }

  private:
    void tap() {
        w_.input().key_down(rt::Key::Space);
        release_next_ = true;
    }
    void press(int frames) {
        w_.input().key_down(rt::Key::Space);
        hold_ = frames;
    }
    rt::World& w_;
    int hold_ = 0;
    bool release_next_ = false;
};

} // namespace

TEST(Level1Scenario, ANewPlayerRunsTheGardenToTheSiblingAndOnToLevel2) {
    auto w = test::make_world(7);
    global.mobile = false;
    global.console_mode = console_store;
    global.keyboard_mode = true;
    w->create<global_controller>(0, 0, 0); // alive since start-up in a real run
    ASSERT_TRUE(w->start_room("Level1")) << w->last_error();

    ScriptedPlayer player(*w);
    bool emerged = false, reached = false, talked = false, danced = false;
    long frame = 0;
    for (; frame < 9000 && w->room_name() == "Level1"; ++frame) {
        player.before_frame(frame);
        w->frame();
        if (kibbet* hero = w->first<kibbet>()) {
            emerged = emerged || hero->has_entered;
            reached = reached || hero->has_hit_baby;
            danced = danced || hero->baby_dance_go;
            ASSERT_FALSE(hero->dead) << "the hero died at x " << hero->x << " on frame " << frame;
        }
        talked = talked || w->count<dialog_box>() > 0;
    }
    EXPECT_TRUE(emerged);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(talked);
    EXPECT_TRUE(danced);
    ASSERT_EQ(w->room_name(), "Level2") << "still in Level1 after " << frame << " frames";
    EXPECT_EQ(global.highest_level, 1);

    w->run_frames(10); // the saves asked for are written
    rt::Bytes file;
    ASSERT_EQ(w->save_area().storage().read("kibbet4_save.sav", file), rt::ReadResult::Ok);
    std::string text(file.begin(), file.end());
    text = text.substr(0, text.find('\0'));
    EXPECT_EQ(rt::IniText::parse(text).read_real("save1", "highest_level", -1), 1);

    // Every image shown and every sound played along the way exists.
    std::string missing_sprites, undefined_sounds;
    for (const std::string& name : rt::sprites().missing())
        missing_sprites += name + "\n";
    load_game_assets(); // the sound bank, which the test world leaves out
    for (const std::string& name : w->audio().played())
        if (!game_sounds().has(name) && undefined_sounds.find(name + "\n") == std::string::npos)
            undefined_sounds += name + "\n";
    EXPECT_EQ(missing_sprites, "");
    EXPECT_EQ(undefined_sounds, "");
}
