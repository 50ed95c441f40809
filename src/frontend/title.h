#pragma once
// The collection title of room `Title`. A stand-in: the front end fills in its screen; what exists now is
// the field that the global controller reads on Xbox (no sign-out is followed before a user may start).
#include "runtime/entity.h"

class title : public rt::Entity {
  public:
    bool xbox_can_start = false;
};
