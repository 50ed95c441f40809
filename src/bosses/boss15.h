#pragma once
// The third game's last boss: a dolphin at the helm of a walking submarine. It paces its floor from wall
// to wall, turning 32 px short of a wall, and at intervals set by its health stops, winds up and fires a
// torpedo ahead of it; the torpedo flies straight for 84 steps, then homes on the hero and, armed, on the
// boss itself. Only explosions hurt it. Every 90 steps it lets a heart balloon (now and then a bubble)
// rise behind it. Below four health it smokes and now and then turns toward the hero. Six hits beat it
// (eight in hard mode); it lands as its corpse, which shakes with small blasts for 150 steps, then bursts
// into 18 pieces and the key.
//   alarm 0  the ground grace (the frame's)     alarm 1  the flash ends      alarm 2  smoke, every 12 steps
//   alarm 3  `invincible` ends, 60 after a hit  alarm 4  the turn chance, every 60 steps (and 24 steps
//   into a hole)                               alarm 5  the drop into a hole (the frame's)
//   alarm 6, 7  the entry and the fight's start  alarm 8  the shot check   alarm 9  the launch, 36 later
//   alarm 10  the shot ends, 132 after the launch   alarm 11  a release, every 90 steps
#include "bosses/boss_corpse_k3.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"
#include "bosses/homing_shot.h"
#include "hazards/path_runner.h"

class boss15_mask;
class boss15_torpedo;

class boss15 : public boss_frame {
  public:
    enum : int {
        al_smoke = 2,
        al_invincible_end = 3,
        al_turn_chance = 4,
        al_shot_check = 8,
        al_launch = 9,
        al_shot_end = 10,
        al_release = 11
    };
    boss15();
    bool shooting = false;           // a shot is under way: it stands still
    bool invincible = false;         // no hit counts
    rt::Ref<boss15_torpedo> torpedo; // the last one fired
    rt::Ref<boss15_mask> mask;
    double left_shoot_boundary = 0, right_shoot_boundary = 0;
    struct Pictures {
        rt::SpriteId idle_left, idle_right, shoot_left, shoot_right, hurt_left, hurt_right;
        rt::SpriteId turn_to_right, turn_to_left; // the turn animations, left to right and right to left
    };
    Pictures pics{};

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_animation_end() override;

    bool walking() const;
    bool turning() const;

  protected:
    void on_fight_start() override;
    bool hit_guarded() const override { return invincible; }
    void hurt_reaction() override;
    void defeat() override;
    void on_recover() override;
    void boss_alarm(int n) override;

  private:
    void floor_line();
    void turn_at_walls();
    void walk();
    void turn_to(bool left);
    void check_shot();
    void launch();
    void release();
    void smoke();
    void turn_chance();
};

// A picture in front of the boss and its torpedoes (the hull's bow, which a torpedo leaves from behind):
// it follows the boss in the end step and shows its plain picture unless the boss shows a shoot picture.
class boss15_mask : public rt::Entity {
  public:
    rt::Ref<boss15> boss;
    rt::SpriteId plain = rt::no_sprite;
    void on_create() override;
    void on_end_step() override;
};

// The boss's torpedo: launched at 2.5 px a step, homing from 84 steps on, bursting on a tile, on the hero
// or, armed, on the boss. The corpse takes every torpedo out at once.
//   alarm 0  a slow puff behind it, every 12 steps      alarm 1  the torpedo look, 30 steps in
//   alarm 2  homing and arming, 84 steps in             alarm 3  the explosion, 6 after the burst
class boss15_torpedo : public homing_shot {
  protected:
    bool is_its_boss(const rt::Entity& other) const override;
    double trail_period() const override { return 12; }
    const std::string& trail_sprite() const override;
    const std::string& lit_sprite() const override;
};

// A floating mine a level may place on a path (the boss releases none): it springs against a wall or a
// ceiling ahead of it with the pop sound, and 6 steps later explodes as a torpedo does.
//   alarm 0  the next path step      alarm 1  the explosion      user event 0  detonate_boss15_mine
class boss15_mine : public rt::Entity, public path_mover {
  public:
    enum : int { al_path = 0, al_blast = 1 };
    enum : int { ev_detonate = 0 }; // run by the mine itself
    bool springing = false, dead = false, flash_white = false;

    static PathOptions options();
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;
};

// The corpse: every torpedo gone at its creation, eight small blasts 12 to 138 steps in, white again at
// 138, and at 150 the burst into 18 pieces and the key.
//   alarm 0  the flash ends   alarm 1  white again, 138 steps in   alarm 2  a blast, every 18 steps
//   alarm 3  the burst, 12 steps after the second flash
class boss15_dead : public k3_boss_corpse {
  public:
    enum : int { al_white_again = 1, al_blast = 2, al_burst_now = 3 };
    int blasts = 0;
    void on_create() override;
    void on_alarm(int n) override;

  protected:
    const rt::TypeInfo& gib_type() const override;
    int gib_count() const override { return 18; }

  private:
    void blast();
};

// The corpse's small blast: a picture that plays once and goes. Harmless, and no `explosion`.
class boss15_dead_explosion : public rt::Entity {
  public:
    void on_animation_end() override;
};

// A piece of the submarine: the frame's piece with a fall cap of 14 to 24 speed units and 1 to 2.5
// seconds of bouncing, splashing once in water.
class boss15_gibs : public boss_splash_gib {
  public:
    void on_create() override;
};
