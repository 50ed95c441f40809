#pragma once
// A strip whose top is its y; things sink into it by their own rules. At its creation it lays its
// companion `quicksand_area_hurt` along itself (built with the level objects).
#include "runtime/entity.h"

class quicksand_area : public rt::Entity {
  public:
    int hurt = 0; // the companion's id
    void on_create() override;
};
