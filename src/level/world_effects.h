#pragma once
// Placed props that change how a level looks without touching play.
#include "runtime/world.h"

// Redraws the level picture through a moving wave (the heat haze of the Pit world). The pause keeps it
// active in the Pit world so the haze keeps moving over the frozen picture.
class heat_shader : public rt::Entity {
  public:
    double poo = 0;        // phase of the waves
    double poo_speed = 20; // change of the phase per frame, -20..20
    bool up = true;        // the phase is rising

    void on_create() override;
    void on_step() override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;
};

// A backdrop that stays centred on the view.
class space_planets : public rt::Entity {
  public:
    void on_end_step() override;
};

// A crashed bus that smokes: a puff every 6 frames from a strip 256..296 px to its right.
class bus_crashed : public rt::Entity {
  public:
    void on_create() override;
    void on_alarm(int n) override;
};
