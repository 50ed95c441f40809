#pragma once
// Ground that gives way or turns lethal: collapsing ground, the counterweight elevator, sinking blocks,
// hidden spikes and the fire that stands only in hard mode.
#include "runtime/world.h"
#include "shared/hazards.h"
#include "shared/moving_platform.h"
#include "shared/walls.h"

// Solid ground that shakes for 42 frames once stood on, flashes white for 6 and crumbles.
class collapsing_ground : public walls {
  public:
    enum : int { al_flash = 0, al_crumble = 1 };
    bool shake = false, flash_white = false;

    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
};

// A one-way platform hung from an elevator; `active` while the hero stands on it.
class elevator_platform : public moving_platform {
  public:
    bool active = false;
    rt::Ref<rt::Entity> clip;

    void on_create() override;
    void on_step() override;
};
class elevator_platform_clip : public rt::Entity {};
class elevator_rope : public rt::Entity {};

// The head of a counterweight elevator: the loaded platform sinks while the other rises as fast; unloaded,
// both stop and creep back to their rest height.
class elevator : public rt::Entity {
  public:
    enum : int { al_motion = 0, al_drift = 1 };
    double length = 140; // level data: px of rope travel
    rt::Ref<elevator_platform> left_platform, right_platform;
    rt::Ref<rt::Entity> left_rope, right_rope;
    bool left_is_active = false, right_is_active = false;
    double max_speed = 0, min_height = 0, max_height = 0, start_y = 0;
    bool behind_hero = false; // its depth follows the hero's, once the hero exists

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    rt::SpriteId stopped_ = rt::no_sprite, left_ = rt::no_sprite, right_ = rt::no_sprite;
    void motion_tick();
};

// A floating block that bobs like a floating crate and sinks under the hero, 25 px a second down to 32 px
// below its floating height, and rises back at 60 px a second when left.
class sinking_block : public moving_platform {
  public:
    double start_y = 0, target_y = 0;
    rt::Ref<rt::Entity> offset; // its bobbing offset
    bool sink = false;
    bool water_moving = false; // an outside switch: held at its target height while set

    void on_create() override;
    void on_step() override;

  private:
    double clock_ = 0, next_sink_ = 3; // the sinking tick, every 2.4 frames
};

// A spike that comes out (lethal) and goes back in, for ever, from `delay` + 0.1 seconds on.
class hidden_spike_hurt : public hazards {};
class hidden_spike : public rt::Entity {
  public:
    enum : int { al_start = 0 };
    double delay = 0; // level data, seconds
    rt::Ref<hidden_spike_hurt> hurt;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    rt::SpriteId in_ = rt::no_sprite, out_ = rt::no_sprite;
};

// A fire that exists only in hard mode.
class fire : public hazards {
  public:
    void on_create() override;
};
