#pragma once
// The hot-dog chase: a hot dog hovers in place until the hero passes its trigger, then swims after him,
// re-aiming every 18 frames and bouncing off the solid tiles, until the left-driving daikon runs it over
// and its body tumbles out of the view. Blocker markers stop its sideways swim; helper markers push it up.
// Touching the hot dog kills the hero; its body does not.
#include "enemies/enemy_toolkit.h"
#include "runtime/tween.h"

class chase_hotdog : public enemy_danger {
  public:
    enum : int {
        al_hover = 0, // the bob before the chase, one frame after creation and then every 30
        al_steer = 1  // the re-aim, every 18 frames from creation
    };
    bool chase = false;    // started: set by chase_hotdog_trigger
    double cool_angle = 0; // degrees its picture is turned by
    bool up = false;       // the bob is at its low end
    double hover_distance = 12;
    rt::SpriteId a_lswim = rt::no_sprite, a_rswim = rt::no_sprite;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;

  private:
    void steer();
    void bounce();
    void die();
    rt::TweenId hover = 0;
};

// Sets every hot dog chasing on the hero's first touch.
class chase_hotdog_trigger : public rt::Entity {
  public:
    bool done = false;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas&) override {} // unseen in play
};

// Markers without behaviour of their own, unseen in play: a blocker stops the hot dog's sideways swim, a
// helper pushes it up while it touches one.
class chase_hotdog_blocker : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};
class hotdog_helper_up : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};

// The run-over hot dog: a small hop, a fall, blinking from its 36th frame, gone below the view.
class chase_hotdog_dead : public rt::Entity {
  public:
    enum : int {
        al_flash = 0 // the blink, from 36 frames after creation every 3
    };
    double gravity_speed = 22; // speed units: the cap of its fall
    bool flash = false;        // blinking
    bool flash_on = false;     // hidden this blink
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_draw(rt::Canvas& c) override;
};
