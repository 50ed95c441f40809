#include "objects/conveyors.h"

RT_TYPE(conveyor_left_area, rt::Entity) {
    t.sprite("conveyor_left_area");
}
RT_TYPE(conveyor_right_area, rt::Entity) {
    t.sprite("conveyor_right_area");
}
