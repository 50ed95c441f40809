#pragma once
// Rocket hatches and their rockets. A timer button fires a hatch (user event 0, `fire_rocket_hatch`, at
// most once in 30 frames); the rocket flies right, carrying the hero like a platform, until it meets a
// `rocket_stop` marker, then flashes white for 36 frames and explodes.
#include "shared/moving_platform.h"

class rocket_hatch : public rt::Entity {
  public:
    enum : int { ev_fire_rocket_hatch = 0 };
    enum : int { al_ready = 0 };
    double button_number = 0; // level data: the timer-button group that fires it
    bool go = false;          // fired within the last 30 frames

    void fire_rocket_hatch();

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    rt::SpriteId rest_ = rt::no_sprite, shoot_ = rt::no_sprite;
};

// Its fin, a separate image that rides on it and flashes with it.
class rocket_fin : public rt::Entity {
  public:
    bool flash_white = false;
    void on_draw(rt::Canvas& c) override;
};

class rocket : public moving_platform {
  public:
    enum : int { al_explode = 0, al_flash = 1, al_smoke = 2 };
    rt::Ref<rocket_fin> fin;
    bool stopped = false;
    bool flash = false, flash_on = false, flash_white = false;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;
};
