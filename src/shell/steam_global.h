#pragma once
// Calls the desktop store service's per-frame update in the store build (console_store).
#include "runtime/entity.h"

class steam_global : public rt::Entity {
  public:
    void on_step() override;
    void on_draw(rt::Canvas&) override {}
};
