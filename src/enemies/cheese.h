#pragma once
// A charger that runs away: it notices the hero, yelps and flees with its mark over its head, turns away
// again when he comes within reach on the side it runs toward, and bounces off walls back the way it came.
// It is a danger to the hero while it lives but no hazard, so other chargers and bosses never die on it;
// springs and flippers leave it alone.
#include "enemies/enemy_toolkit.h"
#include "shared/charger_fields.h"

class cheese : public charger_body<enemy_danger> {
  public:
    bool harmless() const override { return dead; }

  protected:
    const charger_kind& kind() const override;
};
