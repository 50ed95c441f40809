#pragma once
// A falling snow flake. 60 frames after its creation it takes the level's wind (outside the snowy map and
// cutscene rooms) and keeps it; it removes itself once it has left the room below its top edge.
#include "runtime/entity.h"

#include <functional>
#include <optional>

class snow_flake : public rt::Entity {
  public:
    double speed_multiplier = 0.4;
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
};

// The level's wind for flakes: the stage controller installs a source that gives its `snow_speed`
// (nothing when no stage controller runs).
void set_snow_speed_source(std::function<std::optional<double>()> source);
std::optional<double> current_snow_speed();
