#pragma once
// The reference charging enemy: it strolls, notices the hero, shouts, hops and charges, skids round when
// the hero gets behind it and bounces off walls. It is itself a hazard, so touching a living one kills the
// hero; a defeated one (`dead`) no longer does. Springs and flippers throw it (they write its speeds).
// This is its public header, read by earlier folders; its behaviour is built in src/enemies/.
#include "shared/categories.h"
#include "shared/charger_fields.h"

struct charger_kind;

class sick_sundae : public hazards, public charger_fields {
  public:
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;

  protected:
    // How this member differs from the template's defaults (a `chase_maureen` has its own).
    virtual const charger_kind& kind() const;
};
