#pragma once
// A falling leaf (an ember in the Pit world) that sways from side to side and removes itself below the
// view; and the emitter that rooms place to drop leaves now and then.
#include "runtime/entity.h"

class leaf : public rt::Entity {
  public:
    bool down = false;       // sway direction: true drifts right
    bool canDestroy = false; // true 2 frames after creation
    void on_create() override;
    void on_alarm(int n) override;
};

class leaf_generator : public rt::Entity {
  public:
    void on_create() override;
    void on_alarm(int n) override;
};
