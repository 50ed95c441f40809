#pragma once
// The earlier games' loading scenes, entered from the three-game selection screen, and the generic one
// that leads to the test level. They reset `global` like the first room's scene (fonts and the chosen
// game stay), ask for the same save file and show the logo before entering their game's first room.
#include "shell/logo_scene.h"

#include <string>

class earlier_loading_scene : public logo_loading_scene {
  protected:
    // The resets shared by the three game scenes; the marker file comes first.
    void start_up(const std::string& marker);
    // Enters the next room and gives the bounce sound its gain back (the hopping Momato changes it).
    void leave(const std::string& room);
};
RT_CODE_BASE(earlier_loading_scene, logo_loading_scene);

// First game: the logo alone; load at frame 6, fade at frame 126, K1Intro at frame 150.
class loading_scene_k1 : public earlier_loading_scene {
  public:
    void on_create() override;
    void on_alarm(int n) override;
};

// Second game: the walking burglar uncovers the logo; the load is asked for at once.
class loading_scene_k2 : public earlier_loading_scene {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};

// Third game: the hopping Momato uncovers the logo; load at frame 6.
class loading_scene_k3 : public earlier_loading_scene {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};

// The generic scene: fonts and defaults only, then the test level 120 frames in.
class loading_scene : public earlier_loading_scene {
  public:
    void on_create() override;
    void on_alarm(int n) override;
};

// The walking burglar of the second game's logo scene.
class intro_burgurgular : public rt::Entity {
  public:
    bool step_played = false; // a footstep of the current half of the walk has sounded
    void on_create() override;
    void on_step() override;
};

// The hopping Momato of the third game's logo scene.
class intro_momato : public rt::Entity {
  public:
    double fall_limit = 0;
    double ground_line = 0;
    bool grounded = false; // landed and waiting for its next hop
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};
