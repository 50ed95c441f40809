#pragma once
// The reference charging enemy: it strolls, notices the hero, shouts, hops and charges, skids round when
// the hero gets behind it and bounces off walls. It is itself a hazard, so touching a living one kills the
// hero; a defeated one (`dead`) no longer does. Springs and flippers throw it (they write its speeds).
// This is its public header, read by earlier folders; its behaviour is built in src/enemies/.
#include "shared/charger_fields.h"
#include "shared/hazards.h"

class sick_sundae : public charger_body<hazards> {
  protected:
    const charger_kind& kind() const override; // a `chase_maureen` has its own
};
