#pragma once
// The mouse: wanders within two tiles of its start, runs off for good when the hero comes near, hops and
// falls at a `mouse_fall` marker, vanishes at a `mouse_end` marker, splashes once into a liquid surface or
// rising water. A drip drop that touches it on screen sets `mutant`.
#include "level/wanderer.h"

// Markers without behaviour of their own.
class mouse_fall : public rt::Entity {};
class mouse_end : public rt::Entity {};

class mouse : public wanderer {
  public:
    // `fly` (running away), `moving`, `distance`, `right` (faces right), `fall` and `tween` come from the
    // wander.
    bool splash = false;
    bool mutant = false;
    bool no_fear = false; // level data: never runs away

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;

  protected:
    double step_period() const override { return 78; }
    void show_walk() override;
    void end_step_move() override;

  private:
    void show(const std::string& role); // "walk_left", "idle_right", ... (mutant twin when mutant)
    void make_splash();
};
