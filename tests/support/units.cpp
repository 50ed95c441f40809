#include "support/units.h"

#include "shared/speed_units.h"

namespace test::units {

// Constant expressions, so they are set before any test's own values made from them.
constexpr double sa = speed_unit;    // stencyladjust
constexpr double st = step_unit;     // stepadjust
constexpr double run = 16 * sa;      // 2.80 px per frame
constexpr double grav = 2 * sa * st; // 0.583 px per frame per frame
constexpr double air = run + grav;   // 3.38 px per frame
constexpr double jump = 46 * sa;     // 8.05 px per frame
constexpr double fall_cap = 48 * sa; // 8.40 px per frame

} // namespace test::units
