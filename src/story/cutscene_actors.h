#pragma once
// The actors of the story scenes and the ending, who play without input: their scene gives them an image
// and a speed and runs their events; they add gravity, ground contact and their small routines.
//
// `cutscene_kibbet_k4`, the dad or (with `kj`) the son: falls asleep (user event 0), wakes with a start
// (1), is puzzled (4). `cutscene_flyburg`, the flying burglar, bobbing and trailing smoke.
// `cutscene_momato_k4`, Momato bouncing along; in the ending with the son riding it.
#include "runtime/world.h"

#include <string>

namespace story {
constexpr int ev_fall_asleep = 0;
constexpr int ev_wake = 1;
constexpr int ev_puzzled = 4;
} // namespace story

class cutscene_kibbet_k4 : public rt::Entity {
  public:
    std::string roomname;
    bool kj = false;
    bool sleep = false;
    bool snore = false;
    rt::Ref<rt::Entity> exclamation;
    bool no_gravity = true;
    bool no_collide = false;
    bool on_ground = false, ground_check = false;
    double gravity_speed = 48 * 0.1749993;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    void wake();
    void puzzle();
    void show_mark(const std::string& image);
    void remove_mark();
};

class cutscene_flyburg : public rt::Entity {
  public:
    static constexpr double flyer_stop_x = 10720; // where it stops in the ending
    double start_y = 0;
    rt::Ref<rt::Entity> hov;
    bool stopped = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};

// The son riding the Momato in the ending: an image that its Momato places every end step.
class cutscene_momato_kibbet : public rt::Entity {};

class cutscene_momato_k4 : public rt::Entity {
  public:
    bool springing = false;
    double gravity_speed = 48 * 0.1749993;
    double jump_speed = 79 * 0.1749993;
    double ground_y = 546;
    rt::Ref<cutscene_momato_kibbet> dad;
    bool stop = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_end_step() override;
};
