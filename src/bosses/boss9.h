#pragma once
// The second game's fourth boss: a bucket of fried legs that hops to and fro along its floor line between
// two turn markers. 42 steps after each landing it hops again, or one time in five stands and throws two
// big legs, one to each side. Only a boulder hurts it (the arena's code-9 buttons release them); four hits
// (six in hard mode) beat it, and its spinning corpse rolls to the boulder sink and leaves the key there.
//   alarm 0  the standing image after a turn; alarm 2 the flash ends; alarm 3 the next decision
//   alarm 4  the take-off, 6 steps after the hop command; alarm 5 the throw; alarm 6 the throw's end
//   alarm 7  the fight starts; alarm 8 ready to talk, 42 steps after the entry
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"
#include "enemies/ledge_walkers.h"

class boss9 : public boss_frame {
  public:
    enum : int {
        ev_hop = 1,
        ev_throw = 2,
        al_standing = 0,
        al_decide = 3,
        al_take_off = 4,
        al_throw = 5,
        al_throw_done = 6
    };
    boss9();
    bool no_thud = true; // the fight's first landing is silent
    double adjust_x = 0; // where the next landing slides it, after a turn
    bool adjust_position = false;
    bool shoot = false; // a throw is under way
    struct Pictures {
        rt::SpriteId stand_left = rt::no_sprite, stand_right = rt::no_sprite;
        rt::SpriteId jump_left = rt::no_sprite, jump_right = rt::no_sprite;
        rt::SpriteId land_left = rt::no_sprite, land_right = rt::no_sprite;
        rt::SpriteId throw_left = rt::no_sprite, throw_right = rt::no_sprite;
        rt::SpriteId hurt_left = rt::no_sprite, hurt_right = rt::no_sprite;
        rt::SpriteId turn = rt::no_sprite;
    };
    Pictures pics;

    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_animation_end() override;

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    void show(rt::SpriteId left, rt::SpriteId right);
    void land();
    void hop();
    void start_throw();
    void throw_legs();
    void release_possums();
    void turn_at(const rt::Entity& marker, bool to_left);
};

// A thrown big leg: the chicken leg's arc and splat, falling the same in every world.
class big_chicken_leg : public chicken_leg {
  public:
    void on_create() override;

  protected:
    void fall() override;
};

// The corpse: white for 6 steps and spinning all along, it rolls along the boss's floor line to the
// room's first boulder sink, drops there and leaves a resting key at y 832. With no sink in the room, or
// past the room's bottom without meeting one, it leaves the key where it fell all the same.
//   alarm 0  the flash ends
class boss9_dead : public rt::Entity {
  public:
    enum : int { al_flash = 0 };
    bool dead = false; // the key was dropped
    bool flash_white = true;
    double starting_y = 0; // the boss's floor line, given by the boss
    double x_target = 0;
    double gravity_speed = 48; // px per step
    double turning_speed = 400;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;

  private:
    void leave_key(double kx, double ky);
};

// A small leg of the burst bucket: the right leg while it falls, the left one while it rises.
class boss9_gibs : public boss_rise_fall_gib {
  public:
    boss9_gibs();
};
