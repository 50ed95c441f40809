#pragma once
// The first room's loading scene: fits the view, gives `global` its defaults, builds the sprite fonts,
// creates the marker file and the lists, asks for the save file 6 frames in, and plays the logo scene,
// after which it enters the title.
#include "runtime/entity.h"
#include "runtime/world.h"

class loading_scene_k4 : public rt::Entity {
  public:
    rt::Ref<rt::Entity> logo;
    rt::Ref<rt::Entity> dude; // the flyer
    bool exit_go = false;     // the exit timers have been armed

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};
