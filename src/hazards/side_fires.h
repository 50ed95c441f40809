#pragma once
// A wall of flame that moves along a long path (three-digit counts): the front `side_fire`, which carries
// the fire's sound, the wide burning body `side_fire_left` and a breathing smoke layer `side_fire_smoke`.
// The front and the body are `hazards`; the smoke only shows.
#include "hazards/path_runner.h"
#include "shared/hazards.h"

PathOptions side_fire_path();

class side_fire : public path_entity<path_category<hazards>> {
  public:
    enum : int { al_fire_gain = 2 };
    rt::VoiceId fire_voice = -1;
    bool loop_checked = false;

    PathOptions path_options() const override { return side_fire_path(); }
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
};

class side_fire_left : public path_entity<path_category<hazards>> {
  public:
    PathOptions path_options() const override { return side_fire_path(); }
    void on_create() override;
};

class side_fire_smoke : public path_entity<path_category<rt::Entity>> {
  public:
    enum : int { al_pulse = 1 };
    bool in = true; // which way the next pulse goes

    PathOptions path_options() const override { return side_fire_path(); }
    void on_create() override;
    void on_alarm(int n) override;
};

// The fire loop's gain for a front d px from the hero: 1 touching, 0.5 at 250 px, silent from 500 px.
double fire_gain(double distance);
