#pragma once
// Blocks and ceiling spikes that drop. At its creation each scans the cells below it, column by column,
// down to the ground (or quicksand) and fills them with sensors; the hero touching a sensor, or standing
// on it, starts a 60-frame shake (user event 0, `trigger_fall`) and then the drop onto that ground.
// The hero reads a block's box: it stops his rise from below and his sideways motion, and he lands on it
// as on a one-way platform. While falling a block kills a hero whose top lies below the block's y; a
// falling spike kills on any overlap and breaks on landing.
#include "runtime/world.h"
#include "shared/platforms.h"

#include <vector>

class falling_base : public platforms {
  public:
    enum : int { ev_trigger_fall = 0, ev_remove = 1 };
    enum : int { al_drop = 0, al_fall_over = 1, al_sink_puffs = 2 };
    std::vector<rt::Ref<rt::Entity>> sensor_list;
    int height = 0; // rows from its top down to its landing row
    bool shake = false, fall = false, done = false;
    bool set_path = false, rotator_object = false;

    void trigger_fall();

    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;
};
RT_CODE_BASE(falling_base, platforms);

class falling_blocks : public falling_base {
  public:
    bool on_quicksand = false;
    double quicksand_y = 0;
    bool sink = false;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    void drop();
    void land();
};

class falling_spike : public falling_base {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    void drop();
    void land();
};

// A sensor in the column below its block (or spike); touching it triggers the block.
class falling_block_sensor : public rt::Entity {
  public:
    rt::Ref<falling_base> block;
};
class falling_spike_sensor : public falling_block_sensor {};
