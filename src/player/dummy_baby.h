#pragma once
// The hidden goal of the hat ending: the hero walks to nothing and dances alone. It only marks a place.
#include "runtime/entity.h"

class dummy_baby : public rt::Entity {
  public:
    void on_create() override { visible = false; }
};
