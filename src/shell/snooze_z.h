#pragma once
// A sleeper's Z: rises 24 px over 120 frames and removes itself after 54, before the rise completes.
#include "runtime/entity.h"

class snooze_z : public rt::Entity {
  public:
    void on_create() override;
    void on_alarm(int n) override;
};
