#pragma once
// Boulders: heavy rocks a generator drops or throws, which fall onto tiles, walls and platforms, roll the
// way they were told with a trail of smoke, thump where they land, sink in quicksand and end in kill
// zones. With the zones that answer them, the stones that hop near a landing and the possums some rooms
// bring.
#include "runtime/world.h"
#include "shared/hazards.h"

class boulder_generator : public rt::Entity {
  public:
    // spawn_boulder: run by its own timer and by boss buttons of code 9.
    enum : int { ev_spawn_boulder = 0 };
    // Level data.
    double frequency = 6;    // seconds between boulders
    bool on_trigger = false; // spawns only on spawn_boulder, throwing each boulder up
    bool ground_go_left = false, ground_go_right = false;
    double ground_speed = 25; // speed units
    double slow_speed = 0;
    bool middle_bottom = false;

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};

// A member of the hazards: a hero it rolls into dies.
class boulder : public hazards {
  public:
    // Written by others: the generator hands over the roll fields; springs and flippers write hspeed and
    // vspeed; boulder_stop clears the roll and writes hspeed and x; the temple story scene its hspeed.
    // Handed over by the generator.
    bool ground_go_left = false, ground_go_right = false;
    double ground_speed = 20; // speed units
    double slow_speed = 0;
    bool middle_bottom = false; // floor probes 48 px inside its edges
    // Own state.
    double gravity_speed = 0; // the fall-speed cap
    bool on_ground = false;
    bool ground_check = false;
    bool no_puffs = false; // a thud was made within the last 18 frames
    bool on_screen = false;
    double turning_speed = 0;
    bool quicksand = false, sink = false;
    double quicksand_y = 0;
    rt::Ref<rt::Entity> picture, highlight, dents;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_destroy() override;
    void on_draw(rt::Canvas&) override {} // its pictures draw it

  private:
    bool solid_at(double px, double py) const;
    void fall();
    void roll();
    void land();
};

// The boulder's pictures.
class boulder_image : public rt::Entity {};
class boulder_highlight : public rt::Entity {};
class boulder_dents : public rt::Entity {};

class boulder_kill : public rt::Entity {
  public:
    void on_collision(rt::Entity& other) override;
};
class boulder_stop : public rt::Entity {
  public:
    bool left = false; // level data: stops boulders at or right of its line, else at or left of it
    void on_collision(rt::Entity& other) override;
};
class boulder_splash : public rt::Entity {
  public:
    bool boulder_check = false; // a boulder touched it in the last collision phase
    bool on_boulder = false;    // a contact is under way
    bool on_screen = false;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
};

class bounce_stones : public rt::Entity {
  public:
    // A hop, asked for by a boulder's landing after it wrote `distance`.
    enum : int { ev_hop = 0 };
    double start_y = 0;
    bool move = false;
    double distance = 1; // written by the boulder before a hop
    bool on_screen = false;
    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
};

class boulder_possums : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
};
