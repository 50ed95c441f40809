#pragma once
// The start cover: a black image kept centred on the view. 24 frames after its creation it asks the
// room's transition driver for the block reveal and removes itself 12 frames later (the world maps of
// the earlier games' snowy, forest, beach, cave and castle worlds keep theirs and remove it themselves).
#include "runtime/entity.h"

#include <string>

class black_overlay : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    void centre_on_view();
};

// Places a start cover on a layer ("FrontTop" at a level's start), scaled to reach 5 px past every edge
// of the view.
black_overlay* place_start_cover(const std::string& layer);
// Places a start cover at a depth (the world maps use -7 and remove it themselves).
black_overlay* place_start_cover_at_depth(double depth);
