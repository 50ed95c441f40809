#pragma once
// The hero's motion in the game's units, as the rules give them, for the tests that check it. The values
// are made from shared/speed_units.h in units.cpp, so a test that reads them does not include that header.

namespace test::units {

extern const double sa;       // stencyladjust
extern const double st;       // stepadjust
extern const double run;      // 2.80 px per frame
extern const double grav;     // 0.583 px per frame per frame
extern const double air;      // 3.38 px per frame
extern const double jump;     // 8.05 px per frame
extern const double fall_cap; // 8.40 px per frame

} // namespace test::units
