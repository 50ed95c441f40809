#pragma once
// The first room's loading scene: fits the view, gives `global` its defaults, builds the sprite fonts,
// creates the marker file and the lists, asks for the save file 6 frames in (on the desktop build with no
// pad connected it then also turns the keyboard mode on), and plays the logo scene, after which it enters
// the title.
#include "shell/logo_scene.h"

class loading_scene_k4 : public logo_loading_scene {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    void keyboard_mode_without_pads();
};
