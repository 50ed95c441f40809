#pragma once
// The second game's last boss: a flying fishbowl that drifts diagonally inside the box of the arena's
// four boundary markers and bounces off its sides. Every 84 steps, one time in three, it stops and spits
// two fish that bounce along the floor, with a spray of drops. Only a member of the hazards hurts it (the
// explosion of a rocket from the arena's hatches, which code-10 buttons fire), never its own fish; each hit
// sends it up and then faster on a new diagonal. Four hits (seven in hard mode) shatter it into drops,
// shards and the key, which falls to y 928.
//   alarm 1  the flash ends; alarm 2 the flying image after a turn; alarm 3 the shot timer (every 84)
//   alarm 4  the shoot image; alarm 5 the fish; alarm 8 the shot's end; alarm 9 the recovery
//   alarm 6  ready to talk, 42 steps after the entry; alarm 7 the fight starts
#include "bosses/boss_frame.h"
#include "shared/hazards.h"

class boss10 : public boss_frame {
  public:
    enum : int {
        al_turned = 2,
        al_shot_timer = 3,
        al_shoot_image = 4,
        al_fish = 5,
        al_shot_done = 8,
        al_recover = 9
    };
    boss10();
    // The box it drifts in, read once at creation from the four markers (the room's edges without them).
    double boundary_left = 0, boundary_right = 0, boundary_top = 0, boundary_bottom = 0;
    bool shoot = false; // a shot runs, 84 steps from its start
    double old_x_speed = 0, old_y_speed = 0;
    bool dead_on_ground = false; // the defeat ran
    struct Pictures {
        rt::SpriteId fly_left = rt::no_sprite, fly_right = rt::no_sprite;
        rt::SpriteId shoot_left = rt::no_sprite, shoot_right = rt::no_sprite;
        rt::SpriteId hurt_left = rt::no_sprite, hurt_right = rt::no_sprite;
        rt::SpriteId turn = rt::no_sprite;
    };
    Pictures pics;

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void on_animation_end() override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    void keep_in_box();
    void face_and_show();
    rt::SpriteId flying_image() const { return face_left ? pics.fly_left : pics.fly_right; }
    void spit_fish();
    void drop_key() const;
};

// A fish spat by the boss: it leaps to its image's side, bounces along the floor turning as it goes and
// splats against a wall or a solid side. Touching one kills the hero; the boss passes it over.
//   user event 0  the splat; user event 3  pop_boss10_fish, the same without a sound
class boss10_fish : public hazards {
  public:
    enum : int { ev_splat = 0, ev_pop = 3 };
    double gravity_speed = 48; // speed units
    bool dead = false;
    double turning_speed = 0;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;

  private:
    void splat(bool sound);
    rt::SpriteId left_fish = rt::no_sprite;
};

// The arena's rocket hatch: fire_fish_rocket_hatch (user event 0, from code-10 buttons) launches one fish
// rocket straight up, at most once in 30 steps.
//   alarm 0  ready again; alarm 1 the steam
class fish_rocket_hatch : public rt::Entity {
  public:
    enum : int { ev_fire_fish_rocket_hatch = 0, al_ready = 0, al_steam = 1 };
    bool go = false; // fired in the last 30 steps
    void on_user(int n) override;
    void on_alarm(int n) override;
};

// A rocket rising at 3.5 px a step with a trail of smoke, which explodes on touching the boss or a
// rocket stop; one that meets neither is removed once it has left the room by its top.
//   alarm 2  the next trail puff, every 6 steps
class fish_rocket : public rt::Entity {
  public:
    enum : int { al_trail = 2 };
    bool stopped = false; // it exploded
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;

  private:
    void explode();
};
