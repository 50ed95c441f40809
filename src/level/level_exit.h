#pragma once
// The scripted exits of the two levels that do not end in a dance: the factory exit of Level30 and the
// sky exit of Level40. The goal sibling's closing conversation runs user event 0 of every exit of its room;
// the exit then walks the sneaky possum to its button, presses it, records the progress, covers the screen
// and enters the next world's scene (or, in possum mode, the next world's first level).
#include "runtime/entity.h"

namespace exits {
constexpr int ev_start_exit = 0;
// The level counts as cleared without a dance: `highest_level` rises to it, a hard-mode clear joins
// `hard_list`, and a save is asked for.
void record_level_progress(double level);
} // namespace exits

// The possum that sneaks to the exit's button; placed in the room.
class sneaky_possum : public rt::Entity {
  public:
    void on_create() override;
};

// The button the possum presses in Level40 (the sky exit).
class sneaky_possum_button : public rt::Entity {
  public:
    void on_create() override;
};

// The button the possum presses in Level30 (the factory exit).
class sneaky_possum_button2 : public rt::Entity {
  public:
    void on_create() override;
};

// Shared timeline of both exits: the possum's walk, the press, the progress, the cover and the room change.
class level_exit_base : public rt::Entity {
  public:
    bool started = false;
    void on_user(int n) override;
    void on_alarm(int n) override;

  protected:
    // Frames from the close of the conversation to each step.
    virtual double progress_frame() const = 0; // the press is always at 108
    virtual void press() = 0;                  // what the possum's press does
    virtual rt::Entity* target_button() const = 0;
    virtual const char* next_room(bool possum_mode) const = 0;
};
RT_CODE_BASE(level_exit_base, rt::Entity);

// Level30: the possum presses its button, every `fan2` switches, the fan's updraft lifts the sibling.
class factory_exit : public level_exit_base {
  protected:
    double progress_frame() const override { return 228; }
    void press() override;
    rt::Entity* target_button() const override;
    const char* next_room(bool possum_mode) const override { return possum_mode ? "Level31" : "CutsceneSky"; }
};

// Level40: the possum presses its button, every button of the level fires and every button block opens,
// one after another, and the sibling falls.
class sky_exit : public level_exit_base {
  protected:
    double progress_frame() const override { return 174; }
    void press() override;
    rt::Entity* target_button() const override;
    const char* next_room(bool possum_mode) const override { return possum_mode ? "Level41" : "CutscenePit"; }
};
