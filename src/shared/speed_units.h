#pragma once
// The game's units of speed. A speed v as an entity's definition writes it moves v x speed_unit px per
// frame; a per-frame change a of a speed (gravity, acceleration) is a x speed_unit x step_unit.

inline constexpr double speed_unit = 0.1749993; // the value of `stencyladjust`
inline constexpr double step_unit = 1.666666;   // the value of `stepadjust`: hundredths of a second per frame
