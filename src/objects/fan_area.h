#pragma once
// Fans and their updrafts. A running fan blows a zone 250 px above itself; every `toggle_fan` (user
// event 0) switches it: off hands the zone over to fade out, on makes a new zone. The zone fades in by
// 0.025 every 6 frames up to 0.3; the hero is lifted only from alpha 0.15 on. User event 1 fades it out
// (0.05 every 6 frames) and removes it. A zone in view plays the fan loop unless it is silent.
#include "runtime/world.h"

class fan_area : public rt::Entity {
  public:
    enum : int { ev_fade_out = 1 };
    bool silent = false; // level data
    bool fade = false;
    bool sound_playing = false;
    rt::VoiceId sound = -1;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_destroy() override;
};

class fan : public rt::Entity {
  public:
    enum : int { ev_toggle_fan = 0 };
    enum : int { al_toggle = 0, al_blades = 1 };
    // Level data.
    bool fan_on = true;
    double button_number = 0;
    bool toggle = false; // switches itself every toggle_time seconds
    double toggle_time = 2;
    double delay = 0;       // seconds before the blades first follow the state
    bool boss = false;      // switched by the boss button
    bool silent = false;    // its zones play no sound
    rt::Ref<fan_area> zone; // its current zone

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void make_zone();
};
// A fan whose zones always sound; the scripted exit of the factory's last level switches these.
class fan2 : public fan {};
