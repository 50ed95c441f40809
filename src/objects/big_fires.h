#pragma once
// The big fire: the vertical twin of the side fire, a wall of flame that rises (or sweeps) along its path
// once a movement trigger starts it. The front `big_fire` carries the fire loop, the body
// `big_fire_bottom` is stretched to 480 px by a screen and a tile high, and the smoke `big_fire_smoke`
// breathes in height. Front and body are `hazards` (the side fire's kinds, with two-digit counts and
// x 0.9 in hard mode).
#include "hazards/side_fires.h"

PathOptions big_fire_path();

class big_fire : public side_fire {
  public:
    PathOptions path_options() const override { return big_fire_path(); }
};

class big_fire_bottom : public side_fire_left {
  public:
    PathOptions path_options() const override { return big_fire_path(); }
    void on_create() override;
};

class big_fire_smoke : public side_fire_smoke {
  public:
    PathOptions path_options() const override { return big_fire_path(); }
    void on_alarm(int n) override;
};
