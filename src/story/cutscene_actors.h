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

// What the story heroes of the four games share: ground and wall contact, gravity, the exclamation mark
// above the head and the snooze marks of a sleeper.
class story_hero : public rt::Entity {
  public:
    std::string roomname;
    bool snore = false;
    rt::Ref<rt::Entity> exclamation;
    bool no_gravity = true;
    bool no_collide = false;
    bool on_ground = false, ground_check = false;
    double gravity_speed = 48 * 0.1749993;

  protected:
    // Ground under the box's bottom corners or a wall the vertical speed runs into stops the hero and counts
    // as ground; true when a fall ended on ground this frame. Then on_ground takes this frame's finding.
    bool touch_ground();
    // Airborne the fall speeds up to gravity_speed; on the ground it stops.
    void fall();
    // The mark above the head ("" for the exclamation mark's own image), replacing any shown.
    void show_mark(const std::string& image);
    void remove_mark();
    // A snooze mark while the sleep sprite shows, the snore on every other mark from the first.
    void snooze(rt::SpriteId sleep_sprite);
};
RT_CODE_BASE(story_hero, rt::Entity);

class cutscene_kibbet_k4 : public story_hero {
  public:
    bool kj = false;
    bool sleep = false;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    void wake();
    void puzzle();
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

  protected:
    // Its bounce sounds only in the view.
    virtual bool bounce_heard() const;
};
