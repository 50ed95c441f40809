#pragma once
// The flood: its surface (`rising_water`) and the body of water under it (`rising_water_bottom`), two path
// movers that a movement trigger or the big button starts (start_mover, user event 0), that rise together
// and stop for good at the end of their path. Both are `hazards`: the hero drowns on touching either.
#include "hazards/path_runner.h"
#include "shared/hazards.h"

class rising_water_base : public path_entity<path_category<hazards>> {
  public:
    PathOptions path_options() const override;
    void on_create() override;
};
RT_CODE_BASE(rising_water_base, hazards);

class rising_water : public rising_water_base {};
class rising_water_bottom : public rising_water_base {
  public:
    void on_create() override;
};
