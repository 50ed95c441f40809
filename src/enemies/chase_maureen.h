#pragma once
// A sundae's charge in the heart boss's looks. Being a sundae, it is a hazard to the hero while it lives,
// springs and flippers throw it, and the chargers treat it as a friend.
#include "shared/sick_sundae.h"

class chase_maureen : public sick_sundae {
  protected:
    const charger_kind& kind() const override;
};
