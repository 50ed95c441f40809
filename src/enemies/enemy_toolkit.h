#pragma once
// What every enemy and its shots share, and the bosses after them: probes of the "Collisions" tiles at
// single pixels of a box, stepping a pixel at a time up to contact, the bounce of a falling piece, the
// quicksand sink, the splat, the rumble chosen by the hero's side and the removal of what has left the room.
#include "runtime/world.h"

#include <functional>
#include <string>

// Touching one kills the hero through his hurtbox, as a hazard does. Enemies and their shots belong here
// and not to `hazards`, so a charger that meets a walker, or a boss meeting its own shot, is not hurt.
class enemy_danger : public rt::Entity {
  public:
    // A defeated enemy that no longer hurts.
    virtual bool harmless() const { return false; }
};

namespace enemy {

// The room's collision tile layer, taken at creation (null in a room without one: nothing is solid).
rt::Layer* collision_layer();
// Whether the pixel holds a solid tile (any non-zero tile; outside the map reads as solid).
bool solid(const rt::Layer* tiles, double px, double py);

// A solid tile under the box's bottom-left or bottom-right corner, `reach` px below its bottom. A reach
// longer than a tile is probed at every tile on the way as well, so a fast fall never skips a floor.
bool floor_below(const rt::Layer* tiles, const rt::Box& b, double reach);
// The same above: a solid tile over the box's top-left or top-right corner, `reach` px above its top.
bool ceiling_above(const rt::Layer* tiles, const rt::Box& b, double reach);
// A solid tile at the leading edge (right when `dx` > 0, else left) moved by `dx`, at the box's top or
// bottom.
bool tile_ahead(const rt::Layer* tiles, const rt::Box& b, double dx);

// Moves the entity one pixel at a time by (sx, sy) (each -1, 0 or 1) until `blocked` holds for the next
// pixel or `limit` pixels have been moved; returns the pixels moved.
int step_to_contact(rt::Entity& e, int sx, int sy, int limit, const std::function<bool()>& blocked);

// The direction from one point to another in degrees, counter-clockwise with y growing downward.
double direction_to(double x1, double y1, double x2, double y2);

// Strictly inside the view rectangle: sounds, vibrations and shakes of enemies happen only then.
bool on_screen(const rt::Entity& e);
// Plays "<name> Left" when the hero is right of the source, else "<name> Right"; nothing without a hero.
void sided_rumble(const std::string& name, const rt::Entity& source);

// The bounce of a falling piece: falling onto a solid tile under a bottom corner (ceil(vspeed) + 1 px
// below), its vertical speed becomes `bounce` (speed units). Returns whether it bounced.
bool tile_bounce(rt::Entity& e, const rt::Layer* tiles, double bounce);
// Gravity: the vertical speed grows by `accel` acceleration units, capped at `cap` speed units.
void fall(rt::Entity& e, double accel, double cap);

// Four small puffs out of the middle of the piece (16 px diagonally over 18 frames), the sound (when it
// is on screen, unless `only_on_screen` is false; none when `sound` is empty), and the piece removed.
void splat(rt::Entity& e, const std::string& sound, bool only_on_screen = true);

// Removes a piece that has left the room for good: past either side or below the bottom by `margin` px
// (pieces thrown up come down again, so above the room is no reason). Returns whether it was removed.
bool remove_if_out_of_room(rt::Entity& e, double margin = 64);

// Sinking in quicksand: a touch records the toucher's y; the next step turns it into the sink, which lasts
// as long as the touches do.
struct QuicksandSink {
    bool check = false; // touched a quicksand area since the last step
    bool in = false;    // sinking
    double y = 0;       // the toucher's y at the touch
    void touch(const rt::Entity& self) {
        check = true;
        y = self.y;
    }
    // Once a step: whether the sink began this step. The check is cleared.
    bool settle() {
        const bool began = check && !in;
        in = check;
        check = false;
        return began;
    }
};

} // namespace enemy

// The mark over an enemy that notices the hero; its creator removes it.
class exclamation : public rt::Entity {};
