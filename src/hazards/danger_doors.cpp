#include "hazards/danger_doors.h"

RT_TYPE(danger_door, danger_door_base) {
    t.sprite("danger_door");
    t.field("move_speed", &danger_door_base::move_speed, 4.0);
    t.field("button_number", &danger_door_base::button_number, 0.0);
}
RT_TYPE(upside_danger_door, danger_door_base) {
    t.sprite("upside_danger_door");
    t.field("move_speed", &danger_door_base::move_speed, 4.0);
    t.field("button_number", &danger_door_base::button_number, 0.0);
}
