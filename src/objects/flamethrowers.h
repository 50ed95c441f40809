#pragma once
// Flamethrowers: a fixed nozzle throwing flames at an aim point `flamethrower_target`, which lies
// 20 x `length` px ahead and, when the nozzle can turn, sweeps 32 x `length` px to and fro across the
// facing (a path of its own: "U5|D5" for a nozzle facing left or right). Each flame flies to where the aim
// point was when it was thrown (36 frames), rests, shrinks and goes at 48 frames; solid ground, walls,
// platforms and danger doors put it out, and a fan's updraft carries it up. Flames are `hazards`.
//   nozzle alarm 2  the next flame (every 30 / length frames)     alarm 5  on / off (toggle_time)
//   flame user event 0  put_out_flame     user event 1  launch_flame (run by the nozzle)
// A rotator may carry the nozzle or its aim point (user event 4, attach_to_rotator): the carried one
// circles the rotator's centre and leaves its own path and aim alone.
#include "hazards/path_runner.h"
#include "shared/hazards.h"
#include "shared/rotatee.h"

#include <string>

// A flamethrower piece that a rotator may carry: a path mover that keeps its carried flag with its path
// fields.
template <class Mover> class flame_piece : public Mover, public rotatee {
  public:
    double rotate_actual_x = 0, rotate_actual_y = 0;
    void set_rotator_object(bool on) override { this->rotator_object = on; }
    void set_rotate_actual(double left, double top) override {
        rotate_actual_x = left;
        rotate_actual_y = top;
    }
};

class flamethrower_target : public flame_piece<path_entity<path_category<rt::Entity>>> {
  public:
    PathOptions path_options() const override;
    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_step() override;
};

// A bare point: a flame's flight carrier, and its drift carrier.
class flame_target : public rt::Entity {
  public:
    rt::Ref<flamethrower_target> target;
};

class flamethrower_flame2 : public hazards {
  public:
    enum : int { ev_put_out_flame = 0, ev_launch_flame = 1 };
    enum : int { al_shrink = 0, al_gone = 1 };
    rt::Ref<flamethrower_target> target;
    rt::Ref<::flame_target> flame_target, wind; // its flight carrier and its drift carrier
    bool fan_check = false, on_fan = false;
    double fan_speed = 0;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_destroy() override;
};

// The nozzle carries the path fields, the runner state and a speed tracker as a path mover does, but never
// steps: its `path_string` is built at creation and handed to its aim point, and `delay` is added to the
// first on-period.
class flamethrower : public flame_piece<path_category<rt::Entity>> {
  public:
    enum : int { al_shoot = 2, al_toggle = 5 };
    // Level data (and the path fields of path_mover).
    std::string facing = "left"; // "left", "right", "up" or "down"
    double length = 5;           // a whole number from 1 to 99
    bool can_turn = true;
    double toggle_time = 0; // seconds on, then off; 0 keeps it on
    // State.
    rt::Ref<flamethrower_target> body;
    bool off = false;
    double shoot_frequency = 0; // seconds between flames
    bool sound_playing = false;
    int sound = -1;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_destroy() override;
};
