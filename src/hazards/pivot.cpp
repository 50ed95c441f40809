#include "hazards/pivot.h"

#include "hazards/swing.h"

#include <cmath>
#include <numbers>

namespace pivot {

namespace {
constexpr double two_pi = 2 * std::numbers::pi;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Keeps an angle in [0, 2 pi).
double wrapped(double a) {
    return a - two_pi * std::floor(a / two_pi);
}

void place(rt::Entity& piece, rotatee& r, const rt::Entity& pivot) {
    // One angle read once: its sine and cosine come from one call.
    const double a = r.rotate_direction, d = r.rotate_distance;
    const double c = std::cos(a), s = std::sin(a);
    const double left = centre_x(pivot) + d * c - piece.sprite_width() / 2;
    const double top = centre_y(pivot) + d * s - piece.sprite_height() / 2;
    r.set_rotate_actual(left, top);
    piece.x = left;
    piece.y = top;
}

// The swing's law: fast at the bottom, a tenth of that at the peak line (16 px below the swing's top),
// and a short pause with the direction turned round once the piece rises above that line.
void swing_step(rt::Entity& piece, rotatee& r, const rt::Entity& pivot) {
    if (r.pause) return;
    if (r.target_speed == 0) r.target_speed = r.rotate_speed;
    const double peak = pivot.y + 16;
    const double h = centre_y(piece) - peak;
    const double h0 = r.start_y - peak;
    // A piece made on the peak line has no height to measure by; it swings at the bottom's speed.
    const double height_share = std::fabs(h0) > 1e-9 ? h / h0 : 1;
    r.rotate_speed = r.target_speed * (0.1 + 0.9 * height_share) * 4;
    r.rotate_direction = wrapped(r.rotate_direction + radians(r.rotate_speed * 0.01));
    if (h < 0 && r.can_change_direction) {
        r.can_change_direction = false;
        r.pause = true;
        r.target_speed = -r.target_speed;
        piece.alarm[al_unpause] = 6;
        piece.alarm[al_unlock_reversal] = 60;
        return;
    }
    place(piece, r, pivot);
}
} // namespace

rotatee* rotatee_of(rt::Entity& e) {
    return dynamic_cast<rotatee*>(&e);
}

double centre_x(const rt::Entity& e) {
    return e.x + e.sprite_width() / 2;
}
double centre_y(const rt::Entity& e) {
    return e.y + e.sprite_height() / 2;
}

void note_made(rt::Entity& piece, rotatee& r) {
    r.start_y = centre_y(piece);
}

void attach(rt::Entity& piece, rotatee& r) {
    const rt::Entity* p = r.rotate_origin_actor.get();
    if (!p) return;
    r.rotate_distance_x = centre_x(piece) - centre_x(*p);
    r.rotate_distance_y = centre_y(piece) - centre_y(*p);
    r.rotate_distance = std::hypot(r.rotate_distance_x, r.rotate_distance_y);
    r.rotate_direction = wrapped(std::atan2(r.rotate_distance_y, r.rotate_distance_x));
}

void carry(rt::Entity& pivot, rt::Entity& piece, double rotate_speed) {
    if (rotatee* r = rotatee_of(piece)) {
        r->rotate_origin_actor = &pivot;
        r->rotate_speed = rotate_speed;
        r->set_rotator_object(true);
        piece.user_event(ev_attach_to_rotator);
    }
}

void step(rt::Entity& piece, rotatee& r) {
    const rt::Entity* p = r.rotate_origin_actor.get();
    if (!p) return;
    if (p->is<swing>()) {
        swing_step(piece, r, *p);
    } else {
        r.rotate_direction = wrapped(r.rotate_direction + radians(r.rotate_speed * r.step_seconds));
        place(piece, r, *p);
    }
}

bool alarm(rotatee& r, int n) {
    if (n == al_unpause) {
        r.pause = false;
        return true;
    }
    if (n == al_unlock_reversal) {
        r.can_change_direction = true;
        return true;
    }
    return false;
}

} // namespace pivot
