#include "objects/conveyors.h"

RT_TYPE(conveyor_left_area, nullptr) {
    t.sprite("conveyor_left_area");
}
RT_TYPE(conveyor_right_area, nullptr) {
    t.sprite("conveyor_right_area");
}
