#pragma once
// The fixed launchers: springs, big springs, mushrooms and flippers. Touching one writes the toucher's
// speed; on the hero it also sets the bounce flags its own movement reads. Each launcher has a cooldown
// (`springing`): the first contact's effects (the hero's flags, rumble, sound, animation) run only while it
// is clear, and start it. A big bubble around the hero bursts on touching a spring or a flipper.
#include "runtime/world.h"

// Strictly inside the view rectangle (sounds of launches off screen stay quiet).
bool on_screen(const rt::Entity& e);

class launcher : public rt::Entity {
  public:
    bool springing = false; // the cooldown is running
};
RT_CODE_BASE(launcher, rt::Entity);

// Springs cool down when their springing animation has played to its last frame.
class spring_base : public launcher {
  public:
    void on_create() override;
    void on_step() override;
    void start_animation();

  protected:
    rt::SpriteId idle = rt::no_sprite, bouncing = rt::no_sprite;
};
RT_CODE_BASE(spring_base, launcher);

class spring : public spring_base {
  public:
    rt::Ref<rt::Entity> crate; // the crate that carries it (none: it stands on its own)
    void on_collision(rt::Entity& other) override;
    // The carrying crate is falling or being thrown: the hero is not launched at all.
    bool carrier_moving() const;
};

class big_spring : public spring_base {
  public:
    bool can_hit_big_boy = true; // launches huge crates (false on the one a huge crate carries)
    void on_collision(rt::Entity& other) override;
};

// Mushrooms cool down 12 frames after the first contact.
class mushroom : public launcher {
  public:
    enum : int { al_cool_down = 0 };
    void on_create() override;
    void on_alarm(int n) override;
    void start_bounce();

  protected:
    rt::SpriteId idle = rt::no_sprite, bouncing = rt::no_sprite;
};
RT_CODE_BASE(mushroom, launcher);

class mushroom_bottom : public mushroom {};
class tall_mushroom : public mushroom {};
class mushroom_left : public mushroom {};  // on a left wall: throws to the right
class mushroom_right : public mushroom {}; // on a right wall: throws to the left

// Flippers kick up and sideways: the left one to the right, the right one to the left.
class flippers : public launcher {
  public:
    enum : int { al_swing_back_left = 0, al_swing_back_right = 1, al_cool_down = 3 };
    double force = 0;       // launch speed, px per frame
    bool on_screen = false; // recomputed every step
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    bool kicks_right() const;
    // The kick: the cooldown starts and the paddle swings up 30 degrees, back 6 frames later.
    void kick();
    // Throws a target other than the hero: up by the force, sideways by half of it.
    void throw_target(rt::Entity& target);
};
class flipper_left : public flippers {};
class flipper_right : public flippers {};
// What stands under a flipper; no behaviour.
class flipper_left_blocker : public rt::Entity {};
class flipper_right_blocker : public rt::Entity {};
