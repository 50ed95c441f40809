#pragma once
// The crab: wanders, and burrows into the ground when the hero comes near (below 90 px), coming out
// again only once he is more than 280 px away.
#include "level/wanderer.h"

class crab : public wanderer {
  public:
    bool hiding = false; // a hide or an emergence is under way
    bool hidden = false; // under ground
    double start_y = 0;

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;

  protected:
    double step_period() const override { return 42; }
    void show_walk() override;
    void end_step_move() override;

  private:
    bool title_art() const;
};
