#pragma once
// Button-linked doors, solid to the hero's sideways motion. Opened by their button group, a door moves
// 128 px in 12 frames and slides back 36 frames later at move_speed x stencyladjust px per frame.
#include "runtime/world.h"

class danger_door : public rt::Entity {
  public:
    double move_speed = 4;    // level data, x stencyladjust
    double button_number = 0; // level data
};
class upside_danger_door : public danger_door {};
