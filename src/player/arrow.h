#pragma once
// The start arrow that bobs above the hero waiting in the ground; the emergence removes it. Not drawn in
// possum mode.
#include "runtime/world.h"

class arrow : public rt::Entity {
  public:
    bool up = false;
    double hover_distance = 16;

    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
};
