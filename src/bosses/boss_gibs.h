#pragma once
// A piece of a burst boss: it flies up turning, bounces on the floor until its time is up, then splats on
// the next floor or on a wall ahead. Harmless to the hero.
//   alarm 0  times_up, 0.5 to 1.5 seconds after its creation
#include "runtime/names.h"
#include "runtime/world.h"

#include <string>

class boss_gib : public rt::Entity {
  public:
    enum : int { al_times_up = 0 };
    double turning_speed = 0; // written by its creator
    bool times_up = false;
    double gravity_speed = 48; // speed units: the cap of its fall, drawn at its creation
    bool splatted = false;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    // Four small puffs, the splat sound, and the gib is removed (once).
    void splat_gib();

  protected:
    // What sets a kind of piece apart: its sounds, and whether it turns as it flies.
    virtual const std::string& bounce_sound() const;
    virtual const std::string& splat_sound() const;
    virtual bool turns() const { return true; }
};
RT_CODE_BASE(boss_gib, rt::Entity);

// A piece that shows one image while it falls and another while it rises.
class boss_rise_fall_gib : public boss_gib {
  public:
    boss_rise_fall_gib(const rt::SpriteName& falling, const rt::SpriteName& rising)
        : falling_look(falling), rising_look(rising) {}
    void on_create() override;
    void on_step() override;

  private:
    const rt::SpriteName &falling_look, &rising_look;
    rt::SpriteId falling = rt::no_sprite, rising = rt::no_sprite;
};
RT_CODE_BASE(boss_rise_fall_gib, boss_gib);

// A piece that splashes at its first touch of water (`hurt_area`): the splash sound and three puffs rising
// from its bottom, straight up, up-left and up-right; it flies on.
class boss_splash_gib : public boss_gib {
  public:
    bool splashed = false;
    void on_collision(rt::Entity& other) override;
};
RT_CODE_BASE(boss_splash_gib, boss_gib);
