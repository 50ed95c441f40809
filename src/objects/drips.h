#pragma once
// Drips: a generator on a ceiling that now and then grows a drop (`drop`), lets it wobble and lets it fall
// straight down at a steady speed. A drop splashes at a `drip_end` marker, and one that lands on a mouse
// while on screen turns the mouse into a mutant.
//   alarm 0  a drip chance, every 144 frames (one in two makes a drop when none hangs)
//   alarm 1  the hanging drop wobbles (120 frames after it grew)
//   alarm 2  the drop falls (138 frames after it grew)
#include "runtime/world.h"

class drop : public rt::Entity {
  public:
    void splash(bool on_mouse);

    void on_step() override;
    void on_collision(rt::Entity& other) override;
};

class drip_generator : public rt::Entity {
  public:
    enum : int { al_chance = 0, al_wobble = 1, al_release = 2 };
    double start_delay = 0; // seconds, drawn at creation: generators placed together drip out of step
    double delay = 2.4;     // seconds between chances
    rt::Ref<::drop> drop;   // the drop hanging from it, until it falls

    void on_create() override;
    void on_alarm(int n) override;
};

// Where drops splash; no behaviour of its own.
class drip_end : public rt::Entity {};
