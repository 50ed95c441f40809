#pragma once
// The pivots' side of carrying pieces: handing a piece over, its placement every frame (round a rotator at
// a constant angular speed, or on a swing's pendulum) and the pendulum's timers.
#include "runtime/world.h"
#include "shared/rotatee.h"

namespace pivot {

// The pendulum's timers on every piece: the pause after a reversal and the lock on the next one.
constexpr int al_unpause = 10;
constexpr int al_unlock_reversal = 11;
// attach_to_rotator: run by the pivot on each piece it made, after writing the pivot's fields.
constexpr int ev_attach_to_rotator = 4;

// The rotatee side of any piece a pivot can carry (null for other kinds).
rotatee* rotatee_of(rt::Entity& e);

// A piece's or a pivot's centre: its position plus half its image.
double centre_x(const rt::Entity& e);
double centre_y(const rt::Entity& e);

// Made by a pivot: notes the hanging place (the centre where it was made).
void note_made(rt::Entity& piece, rotatee& r);
// `attach_to_rotator` (user event 4): the offset from the pivot's centre, as distance and angle.
void attach(rt::Entity& piece, rotatee& r);
// The pivot hands a piece over: writes the pivot, its speed and the carried flag, then attaches it.
void carry(rt::Entity& pivot, rt::Entity& piece, double rotate_speed);
// The piece's step: placed round its pivot (or swung by a swing), with its horizontal movement published.
void step(rt::Entity& piece, rotatee& r);
// The pendulum's timers; true when n was one of them.
bool alarm(rotatee& r, int n);

} // namespace pivot
