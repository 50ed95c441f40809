#pragma once
// The barrel cannon: the hero flies into its sensor, is held, and is shot out along the barrel's image
// angle + 90 degrees (0 points up) with a jump press. The hero drives the hand-over (entry, squash, shot);
// the barrel offers:
//   user event 0  enable_barrel_turn   turning allowed again (at the shot)
//   user event 1  start_barrel_cannon  a touch_to_start barrel starts its path
//   alarm 0       squash_barrel_cannon spring back from the shot's squash, and flip back
// This is its public header, read by earlier folders; its behaviour is built in src/objects/.
#include "runtime/world.h"
#include "shared/path_mover.h"

#include <string>

class cannon_sensor;

class barrel_cannon : public rt::Entity, public path_mover {
  public:
    enum : int { ev_enable_barrel_turn = 0, ev_start_barrel_cannon = 1 };
    enum : int { al_squash_barrel_cannon = 0, al_run_path_step = 1, al_periodic_turn = 2 };
    // Level data.
    double turn_speed = 0;
    double starting_angle = 0;
    bool flip_on_enter = false;
    double flip_distance = 180;
    // The path fields are the mover's (`ease` defaults to true here).
    bool p_rotate = false;
    double p_rotate_delay = 0.8;
    double p_rotate_angle = 90;
    // Own state.
    bool can_turn = true;
    rt::Ref<cannon_sensor> sensor;
    rt::Ref<rt::Entity> light, arrow; // decorations that move and turn with it

    void squash(); // as it takes in or fires the hero
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
};

class barrel_cannon_light : public rt::Entity {};
class barrel_cannon_arrow : public rt::Entity {};

// The barrel's entry zone: the hero touching it is drawn into the barrel.
class cannon_sensor : public rt::Entity {
  public:
    rt::Ref<barrel_cannon> cannon;
    bool occupied = false;
};
