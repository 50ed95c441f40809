#pragma once
// The death freeze: for 30 frames everything but itself, the white flashes and the camera stands still
// while the captured screen is drawn at the view; 3 frames in, eight puffs burst from the death point.
#include "runtime/world.h"

class death_pause : public rt::Entity {
  public:
    bool paused = true;
    rt::SurfaceId paused_surf = rt::no_surface; // the captured screen; none while no image was taken
    bool frozen = false; // the scene stands still (from the end of the frame this freeze was made in)

    void on_create() override;
    void on_alarm(int n) override;
    void on_frame_end() override;
    void on_draw(rt::Canvas& c) override;
};
