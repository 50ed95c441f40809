/*
 * Raises a flag on the hero, conveyor_left_check or conveyor_right_check, when it touches the
 * matching zone. The handlers move nothing themselves, and a hero touching both zones gets both
 * flags, which the hero's own step has to settle.
 */
#include "objects/conveyors.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"

RT_TYPE(conveyor_left_area, rt::Entity) {
    t.sprite("conveyor_left_area");
}
RT_TYPE(conveyor_right_area, rt::Entity) {
    t.sprite("conveyor_right_area");
}

// --- the hero's contacts: the step turns them into the carry
// ------------------------------------------------

namespace {
void touch_conveyor_left(kibbet& k, rt::Entity&) {
    k.conveyor_left_check = true;
}
void touch_conveyor_right(kibbet& k, rt::Entity&) {
    k.conveyor_right_check = true;
}
const kibbet_contact contact_conveyor_left = kibbet_contact::with<conveyor_left_area>(&touch_conveyor_left);
const kibbet_contact contact_conveyor_right =
    kibbet_contact::with<conveyor_right_area>(&touch_conveyor_right);
} // namespace
