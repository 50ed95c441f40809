#pragma once
// The heart balloons of the second game's heart boss. `boss8_heart` rises as it was sent (or follows its
// path string); the hero bounces high on it once it shows its normal image, and it pops 6 steps after a
// touch or after meeting a ceiling or a wall. In a room with boss 8's key hole it takes its second look,
// and the key pops every heart at once. `boss8_small_heart` only rises, and is gone at the first ceiling.
// A heart released by a boss is removed once it has passed the room's top.
//   boss8_heart: alarm 0  the next path step      alarm 1  the pop
//                user event 1  pop_boss8_heart (the key of the key hole)
#include "objects/balloons.h"

class boss8_heart : public balloon_base {
  public:
    enum : int { al_path_step = 0, al_pop = 1 };
    enum : int { ev_pop_boss8_heart = 1 }; // the key, used in a room with boss 8's key hole
    // Released by a boss rather than placed or sent by a generator; written by boss8 (and the last boss
    // of the third game).
    bool released = false;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    // The hero's first touch on its normal image: the rumble, the flash, the pop sound, the pop 6 steps on.
    void touched();
    void pop_puffs();

  private:
    void start_pop(); // white, and the pop 6 steps later, once
};

class boss8_small_heart : public rt::Entity {
  public:
    bool released = false; // as the big heart's
    void on_step() override;
};

// A ceiling or a wall just ahead of a rising heart: a `walls` entity at its place moved by its vertical
// speed, or a solid tile of "Collisions" at its top moved by that speed, at its left edge or right edge - 1.
bool heart_meets_ceiling(const rt::Entity& heart);
